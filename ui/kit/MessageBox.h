#pragma once

#include <QString>
#include <memory>

#include "ui/kit/MessageKinds.h"

class QMessageBox;
class QWidget;

// Every message box of the program goes through here: titled with the program name, with an
// OK button or Yes and No. Under a ScriptedAnswers (tests) no box is shown; the next
// scripted answer is taken instead.

MsgAnswer NudgerMessageBox(QWidget* parent, const QString& text,
                           MsgButtons buttons = MsgButtons::Ok);
// The same with a caption of its own instead of the program name.
MsgAnswer NudgerMessageBox(QWidget* parent, const QString& text, MsgButtons buttons,
                           const QString& caption);

// The box NudgerMessageBox shows, built but not run, so that its real buttons can be seen.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const QString& text,
                                            MsgButtons buttons, const QString& caption);

// The program name: the executable's file name without its extension.
QString ProgramTitle();
