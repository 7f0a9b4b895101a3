#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/MessageKinds.h"

class QAction;
class QDialog;
class QMenu;

// Answers for message boxes, modal dialogs and pop-up menus, given in advance, in the order
// the program will ask. While an object of this class lives, nothing modal is shown and
// nothing blocks: each box, dialog or menu takes the next answer. A box that finds no answer
// of its kind is recorded as a problem and gets the harmless default (OK, No, Rejected, no
// menu item); answers left over at the end are problems too. Tests check Problems().
class ScriptedAnswers {
  public:
    struct Message {
        QString title;
        QString text;
        MsgButtons buttons;
    };
    using DialogAnswer = std::function<int(QDialog&)>;
    using MenuAnswer = std::function<QAction*(QMenu&)>;

    ScriptedAnswers();
    ~ScriptedAnswers();
    ScriptedAnswers(const ScriptedAnswers&) = delete;
    ScriptedAnswers& operator=(const ScriptedAnswers&) = delete;

    // The next message box is answered so.
    void AnswerMessage(MsgAnswer answer);
    // The next modal dialog is shown (not modally) and handed to answer, which may fill its
    // fields; its return value is the dialog's result code.
    void AnswerDialog(DialogAnswer answer);
    // The next pop-up menu is handed to answer, which returns the chosen action (it then fires
    // as a click on it would) or nullptr.
    void AnswerMenu(MenuAnswer answer);

    // From now on a box, dialog or menu that finds no answer of its kind gets the harmless
    // default without counting as a problem (for tests that only watch routing).
    void DismissUnscripted() { dismissUnscripted_ = true; }

    // Every message box shown so far, in order.
    const std::vector<Message>& Messages() const { return messages_; }
    // Unanswered boxes, answers of the wrong kind and answers not used up.
    std::vector<std::string> Problems() const;

    // The one active script, or nullptr (used by the message box and the modal runner).
    static ScriptedAnswers* Active();
    MsgAnswer TakeMessage(const Message& message);
    int TakeDialog(QDialog& dialog);
    QAction* TakeMenu(QMenu& menu);

  private:
    enum class Kind { Message, Dialog, Menu };
    struct Answer {
        Kind kind;
        MsgAnswer message = MsgAnswer::Ok;
        DialogAnswer dialog;
        MenuAnswer menu;
    };
    bool TakeFront(Kind kind, Answer& out, const QString& what);

    std::deque<Answer> answers_;
    std::vector<Message> messages_;
    std::vector<std::string> problems_;
    ScriptedAnswers* previous_ = nullptr;
    bool dismissUnscripted_ = false;
};
