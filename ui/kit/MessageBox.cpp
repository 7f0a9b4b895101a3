/*
 * Builds and runs the program's message boxes. The caption defaults to the application name. While
 * a ScriptedAnswers is active, the box is never built and its answer is taken from the script.
 */
#include "ui/kit/MessageBox.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "ui/kit/ScriptedAnswers.h"

QString ProgramTitle() {
    return QCoreApplication::applicationName();
}

MsgAnswer NudgerMessageBox(QWidget* parent, const QString& text, MsgButtons buttons) {
    return NudgerMessageBox(parent, text, buttons, ProgramTitle());
}

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text,
                                            MsgButtons buttons, const QString& caption) {
    // Yes/No boxes show the question icon; OK boxes show a warning icon.
    const bool question = buttons == MsgButtons::YesNo;
    auto box = std::make_unique<QMessageBox>(
        question ? QMessageBox::Question : QMessageBox::Warning, caption, text,
        question ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, parent);
    box->setObjectName("nudgerMessageBox");
    return box;
}

MsgAnswer NudgerMessageBox(QWidget* parent, const QString& text, MsgButtons buttons,
                           const QString& caption) {
    if (ScriptedAnswers* script = ScriptedAnswers::Active()) {
        return script->TakeMessage({caption, text, buttons});
    }
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(parent, text, buttons, caption);
    const int result = box->exec();
    // An OK box answers Ok however it was closed; for Yes/No, any result other than Yes counts as
    // No.
    if (buttons == MsgButtons::Ok) {
        return MsgAnswer::Ok;
    }
    return result == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}
