/*
 * Test double that answers message boxes, dialogs and menus from one queue, in the order they were
 * scripted. Each Take method pulls the front answer only if it is of the asked kind. Otherwise it
 * records a problem and returns a fallback, and the queued answer stays for a later request of its
 * kind. Instances stack through previous_: the newest one is active, so they must be destroyed in
 * reverse order of creation. Problems reports recorded problems and every answer left unused.
 */
#include "ui/kit/ScriptedAnswers.h"

#include <QDialog>
#include <QMenu>

#include "ui/kit/CommandMenu.h"

namespace {
ScriptedAnswers* g_active = nullptr;

// Takes the Kind as an int: 0 is a message box, 1 is a dialog, and anything else is a menu.
const char* KindName(int kind) {
    switch (kind) {
        case 0:
            return "message box";
        case 1:
            return "dialog";
        default:
            return "menu";
    }
}
}  // namespace

ScriptedAnswers::ScriptedAnswers() : previous_(g_active) {
    g_active = this;
}

ScriptedAnswers::~ScriptedAnswers() {
    g_active = previous_;
}

ScriptedAnswers* ScriptedAnswers::Active() {
    return g_active;
}

void ScriptedAnswers::AnswerMessage(MsgAnswer answer) {
    answers_.push_back(Answer{Kind::Message, answer, {}, {}});
}

void ScriptedAnswers::AnswerDialog(DialogAnswer answer) {
    answers_.push_back(Answer{Kind::Dialog, MsgAnswer::Ok, std::move(answer), {}});
}

void ScriptedAnswers::AnswerMenu(MenuAnswer answer) {
    answers_.push_back(Answer{Kind::Menu, MsgAnswer::Ok, {}, std::move(answer)});
}

std::vector<std::string> ScriptedAnswers::Problems() const {
    std::vector<std::string> all = problems_;
    for (const Answer& a : answers_) {
        all.push_back(std::string("answer for a ") + KindName(static_cast<int>(a.kind)) +
                      " was never used");
    }
    return all;
}

bool ScriptedAnswers::TakeFront(Kind kind, Answer& out, const QString& what) {
    // While dismissUnscripted_ is set, a missing or mismatched answer gives the fallback quietly
    // instead of being recorded.
    if (answers_.empty() || answers_.front().kind != kind) {
        if (dismissUnscripted_) {
            return false;
        }
        std::string problem = std::string("unanswered ") + KindName(static_cast<int>(kind)) + ": " +
                              what.toStdString();
        if (!answers_.empty()) {
            problem += std::string(" (next answer is for a ") +
                       KindName(static_cast<int>(answers_.front().kind)) + ")";
        }
        problems_.push_back(problem);
        return false;
    }
    out = std::move(answers_.front());
    answers_.pop_front();
    return true;
}

MsgAnswer ScriptedAnswers::TakeMessage(const Message& message) {
    // Every message is kept, answered or not, so a test can check what was shown.
    messages_.push_back(message);
    Answer answer;
    if (!TakeFront(Kind::Message, answer, message.text)) {
        // Fallback: No for a question, Ok otherwise.
        return message.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
    }
    // A Yes/No box needs Yes or No, and an OK box needs Ok; a mismatch is recorded, but the
    // scripted answer is still returned.
    const bool fits = message.buttons == MsgButtons::YesNo ? answer.message != MsgAnswer::Ok
                                                           : answer.message == MsgAnswer::Ok;
    if (!fits) {
        problems_.push_back("answer does not fit the buttons of: " + message.text.toStdString());
    }
    return answer.message;
}

int ScriptedAnswers::TakeDialog(QDialog& dialog) {
    Answer answer;
    // The problem names the dialog by object name, or by its title when the object name is empty.
    const QString what = dialog.objectName().isEmpty() ? dialog.windowTitle() : dialog.objectName();
    if (!TakeFront(Kind::Dialog, answer, what)) {
        return QDialog::Rejected;
    }
    // The dialog lives as the user would see it, only not modal, while the answer works on it.
    dialog.show();
    const int result = answer.dialog(dialog);
    dialog.hide();
    // Storing the answer's code lets code that reads dialog.result() see the same value RunModal
    // returns.
    dialog.setResult(result);
    return result;
}

QAction* ScriptedAnswers::TakeMenu(QMenu& menu) {
    Answer answer;
    if (!TakeFront(Kind::Menu, answer, menu.objectName())) {
        return nullptr;
    }
    // A chosen item fires as a click on it would: not while the menu holds it disabled.
    QAction* chosen = answer.menu(menu);
    // The chosen action is returned even when it is disabled and not triggered.
    if (IsMenuItemEnabled(menu, chosen)) {
        chosen->trigger();
    }
    return chosen;
}
