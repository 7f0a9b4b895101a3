/*
 * Sends each modal dialog and pop-up menu either to the active ScriptedAnswers or to Qt's own
 * exec.
 */
#include "ui/kit/ModalRunner.h"

#include <QDialog>
#include <QMenu>

#include "ui/kit/ScriptedAnswers.h"

int RunModal(QDialog& dialog) {
    if (ScriptedAnswers* script = ScriptedAnswers::Active()) {
        return script->TakeDialog(dialog);
    }
    return dialog.exec();
}

QAction* RunPopupMenu(QMenu& menu, const QPoint& screenPos) {
    if (ScriptedAnswers* script = ScriptedAnswers::Active()) {
        return script->TakeMenu(menu);
    }
    return menu.exec(screenPos);
}
