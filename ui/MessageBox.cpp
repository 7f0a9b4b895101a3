/*
 * Shows the program's message boxes: while a ScriptedAnswers script is active the answer comes
 * from it and no dialog appears; otherwise a modal QMessageBox runs, with a question icon for
 * Yes/No or a warning icon for Ok.
 */
#include "ui/MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "ui/ScriptedAnswers.h"

QString ProgramTitle() {
    return QCoreApplication::applicationName();
}

MsgAnswer NudgerMessageBox(QWidget* parent, const QString& text, MsgButtons buttons) {
    return NudgerMessageBox(parent, text, buttons, ProgramTitle());
}

MsgAnswer NudgerMessageBox(QWidget* parent, const QString& text, MsgButtons buttons,
                           const QString& caption) {
    if (ScriptedAnswers* script = ScriptedAnswers::Active()) {
        return script->TakeMessage({caption, text, buttons});
    }
    ScriptedAnswers::RefuseUnanswerable("message box", text);
    QMessageBox box(
        buttons == MsgButtons::YesNo ? QMessageBox::Question : QMessageBox::Warning, caption, text,
        buttons == MsgButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
        parent);
    box.setObjectName("nudgerMessageBox");
    const int result = box.exec();
    // An Ok box has one answer however it was closed, so the exec result is ignored.
    if (buttons == MsgButtons::Ok) {
        return MsgAnswer::Ok;
    }
    return result == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}
