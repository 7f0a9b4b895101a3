// The scripted answers that stand in for the user in tests: they must catch a box nobody
// answered and an answer nobody used.
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/ui/UiTest.h"
#include "tests/ui/UnansweredModalGuard.h"
#include "ui/kit/MessageBox.h"
#include "ui/kit/ModalRunner.h"

namespace {

class Script : public ::testing::Test {
  protected:
    void SetUp() override { TestApp(); }
};

TEST_F(Script, AnswersAreTakenInOrderAndRecorded) {
    ScriptedAnswers script;
    script.AnswerMessage(MsgAnswer::Yes);
    script.AnswerDialog([](QDialog& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        return QDialog::Accepted;
    });
    script.AnswerMessage(MsgAnswer::Ok);
    EXPECT_EQ(NudgerMessageBox(nullptr, "Sure?", MsgButtons::YesNo), MsgAnswer::Yes);
    QDialog dialog;
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(NudgerMessageBox(nullptr, "Done"), MsgAnswer::Ok);
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].text, "Sure?");
    EXPECT_EQ(script.Messages()[0].title, "Nudger");
    EXPECT_EQ(script.Messages()[1].buttons, MsgButtons::Ok);
    EXPECT_TRUE(script.Problems().empty());
}

TEST_F(Script, UnansweredBoxesGetTheHarmlessAnswerAndAreProblems) {
    ScriptedAnswers script;
    EXPECT_EQ(NudgerMessageBox(nullptr, "Delete?", MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(NudgerMessageBox(nullptr, "Note"), MsgAnswer::Ok);
    QDialog dialog;
    EXPECT_EQ(RunModal(dialog), QDialog::Rejected);
    QMenu menu;
    menu.addAction("x");
    EXPECT_EQ(RunPopupMenu(menu, QPoint()), nullptr);
    EXPECT_EQ(script.Problems().size(), 4u);
}

TEST_F(Script, LeftoverWrongKindAndUnfitAnswersAreProblems) {
    ScriptedAnswers script;
    script.AnswerDialog([](QDialog&) { return QDialog::Accepted; });
    EXPECT_EQ(NudgerMessageBox(nullptr, "Message first"), MsgAnswer::Ok);
    script.AnswerMessage(MsgAnswer::Ok);      // given to a Yes/No question below
    EXPECT_EQ(script.Problems().size(), 3u);  // wrong kind, and two answers not used yet
    QDialog dialog;
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
    NudgerMessageBox(nullptr, "Question", MsgButtons::YesNo);
    EXPECT_EQ(script.Problems().size(), 2u);  // wrong kind, unfit answer
    script.AnswerMessage(MsgAnswer::No);
    EXPECT_EQ(script.Problems().size(), 3u);  // and one left over
}

TEST_F(Script, AChosenMenuItemFires) {
    ScriptedAnswers script;
    QMenu menu;
    QAction* item = menu.addAction("item");
    int fired = 0;
    QObject::connect(item, &QAction::triggered, [&] { ++fired; });
    script.AnswerMenu([item](QMenu&) { return item; });
    EXPECT_EQ(RunPopupMenu(menu, QPoint()), item);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(script.Problems().empty());
}

}  // namespace

namespace {

// Without a script nothing modal may wait for an answer that cannot come: the test process
// ends with the box's text instead of hanging.
TEST(ScriptDeathTest, UnscriptedBoxInATestEndsTheProcess) {
    TestApp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(NudgerMessageBox(nullptr, "Is anybody there?"), "Is anybody there\\?");
    QDialog dialog;
    dialog.setObjectName("lonelyDialog");
    EXPECT_DEATH(RunModal(dialog), "lonelyDialog");
}

// Only tests refuse: the program itself, on whatever platform, shows the box and takes the
// user's answer (here given by a timer once the box is up).
TEST(ScriptAbsent, TheProgramShowsBoxesAndDialogsOnAnyPlatform) {
    TestApp();
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    const UnansweredModalGuard::Allowed allowed;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Sure?");
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(NudgerMessageBox(nullptr, "Sure?", MsgButtons::YesNo), MsgAnswer::Yes);

    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&dialog] {
        EXPECT_TRUE(dialog.isModal());
        dialog.accept();
    });
    EXPECT_EQ(RunModal(dialog), QDialog::Accepted);
}

}  // namespace
