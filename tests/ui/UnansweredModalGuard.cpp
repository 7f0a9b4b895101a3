/*
 * Stops the test process when a modal dialog, modal message box or pop-up menu is shown with
 * nobody to answer it. An application-wide event filter looks only at Show events. Each live
 * Allowed object raises a shared counter, and while that counter is above zero nothing is stopped.
 * The filter always returns false, so the Show event itself goes on as usual.
 */
#include "tests/ui/UnansweredModalGuard.h"

#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>

#include "ui/kit/ScriptedAnswers.h"

namespace {
int g_allowed = 0;
}  // namespace

UnansweredModalGuard::Allowed::Allowed() {
    // This is a count and not a flag, so nested Allowed objects stack and modals stay allowed
    // until the last one is destroyed.
    ++g_allowed;
}

UnansweredModalGuard::Allowed::~Allowed() {
    --g_allowed;
}

bool UnansweredModalGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || g_allowed > 0)
        return false;
    // A script shows its dialogs without modality while an answer works on them.
    if (const auto* box = qobject_cast<const QMessageBox*>(watched); box && box->isModal()) {
        // The message box is tested first because a QMessageBox is also a QDialog; the else-if
        // order is what reports its text and not its object name.
        qFatal("message box shown with nobody to answer it: %s", qUtf8Printable(box->text()));
    } else if (const auto* dialog = qobject_cast<const QDialog*>(watched);
               dialog && dialog->isModal()) {
        qFatal("modal dialog shown with nobody to answer it: %s",
               qUtf8Printable(dialog->objectName()));
    } else if (const auto* menu = qobject_cast<const QMenu*>(watched);
               menu && !ScriptedAnswers::Active()) {
        // Menus are not modal, so they are judged by whether a script is active at all.
        qFatal("pop-up menu shown with nobody to answer it: %s",
               qUtf8Printable(menu->objectName()));
    }
    return false;
}
