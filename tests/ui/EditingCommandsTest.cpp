// The host list editing commands through the real window: the host edit dialog answered by
// script, the real clipboard (one process under the offscreen platform), and every message
// of the commands. Hosts live on loopback addresses, so the checks the commands start never
// leave the machine.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/base/Address.h"
#include "res/CommandIds.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/ui/UiTest.h"
#include "ui/dialogs/HostEditDlg.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/window/NudgerDlgTestAccess.h"

namespace {

// n hosts h0 .. h<n-1> at 127.0.0.<i+1>, MAX_HOST_NUM as given.
std::string LoopbackHosts(int n, int maxHosts = 100) {
    std::string text = "[SETTING]\nINIT_REFRESH=0\nMAX_HOST_NUM=" + std::to_string(maxHosts) + "\n";
    for (int i = 0; i < n; ++i) {
        const std::string number = std::to_string(i);
        text += "[HOST_" + number + "]\nHOST_NAME=h" + number + "\nCOMMENT=c" + number +
                "\nIP_ADDR=127.0.0." + std::to_string(i + 1) +
                "\nNET_MASK=255.0.0.0\nMAC_ADDR=00:00:00:00:00:" + (i < 16 ? "0" : "") +
                QString::number(i, 16).toUpper().toStdString() + "\n";
    }
    return text;
}

using NameList = std::vector<std::string>;

class Editing : public DlgTest {
  protected:
    // Host names of the array, which must match the rows' column 1.
    std::vector<std::string> Names() const {
        // Reads the names from a snapshot of the host array, then checks that the list view has
        // the same count and the same text in column 1 of each row. A mismatch is reported, but
        // the array's names are still returned.
        std::vector<std::string> names;
        for (const tHostInfo& host : Inside(*dlg).Hosts().Snapshot()) {
            names.emplace_back(host.szHostName);
        }
        const HostListView& list = dlg->HostList();
        EXPECT_EQ(list.RowCount(), static_cast<int>(names.size()));
        // Both bounds are checked, so a row count larger than the array cannot index past names.
        for (int row = 0; row < list.RowCount() && row < static_cast<int>(names.size()); ++row) {
            EXPECT_EQ(list.Rows().Text(row, 1).toStdString(), names[static_cast<size_t>(row)]);
        }
        return names;
    }
    std::vector<int> Selected() const { return dlg->HostList().SelectedRows(); }
    // Clears the selection first, so the rows given become the whole selection.
    void Select(std::initializer_list<int> rows) {
        dlg->HostList().clearSelection();
        for (int row : rows) {
            dlg->HostList().SetSelected(row, true);
        }
    }
    // The texts of every message box answered so far, in the order they were shown. The list grows
    // across commands within one test.
    std::vector<QString> Texts() const {
        std::vector<QString> texts;
        for (const auto& message : answers.Messages()) {
            texts.push_back(message.text);
        }
        return texts;
    }
    // The host edit dialog: checks the texts it opens with, types new ones and presses OK
    // (or Cancel when name is empty).
    void AnswerEdit(std::vector<std::string> expectOpen, std::string name = {}, std::string ip = {},
                    std::string mac = {}) {
        // The handler runs later, when the command opens its dialog, after AnswerEdit has
        // returned. For that reason the arguments are captured by value.
        answers.AnswerDialog([=](QDialog& shown) {
            auto* edit = dynamic_cast<CHostEditDlg*>(&shown);
            EXPECT_NE(edit, nullptr);
            auto* nameEdit = shown.findChild<QLineEdit*>("edit1006");
            auto* comment = shown.findChild<QLineEdit*>("edit1007");
            auto* address = shown.findChild<IpAddressEdit*>("ip1002");
            auto* mask = shown.findChild<IpAddressEdit*>("ip1003");
            auto* macEdit = shown.findChild<QLineEdit*>("edit1000");
            // If any control is missing, the handler answers Rejected, so the command sees a
            // cancel instead of acting on half a dialog.
            if (nameEdit == nullptr || address == nullptr || macEdit == nullptr ||
                comment == nullptr || mask == nullptr) {
                ADD_FAILURE() << "host edit controls missing";
                return static_cast<int>(QDialog::Rejected);
            }
            // The mask is compared as text only when all four of its fields are filled (GetAddress
            // returns 4). Otherwise it reads as "".
            std::uint32_t maskValue = 0;
            const std::string shownMask =
                mask->GetAddress(maskValue) == 4 ? NET_FormatIPv4(maskValue) : "";
            // expectOpen lists the name, comment, mask and MAC in that order. The address is not
            // compared.
            EXPECT_EQ((std::vector<std::string>{nameEdit->text().toStdString(),
                                                comment->text().toStdString(), shownMask,
                                                macEdit->text().toStdString()}),
                      expectOpen);
            // An empty name means Cancel: button2 is clicked, and the dialog's own result is
            // returned to the command.
            if (name.empty()) {
                shown.findChild<QPushButton*>("button2")->click();
                return shown.result();
            }
            // Only the name, address and MAC are typed. The comment and mask stay as the dialog
            // opened with them, which is why an edited host keeps comment c1.
            nameEdit->setText(QString::fromStdString(name));
            address->SetAddress(NET_ParseIPv4(ip));
            macEdit->setText(QString::fromStdString(mac));
            shown.findChild<QPushButton*>("button1")->click();
            return shown.result();
        });
    }
    // Queues one OK answer per message box the next command is expected to show. The answers must
    // be queued before the command runs.
    void Ok(int times = 1) {
        for (int i = 0; i < times; ++i) {
            answers.AnswerMessage(MsgAnswer::Ok);
        }
    }
};

TEST_F(Editing, AppendAddsAtTheEndUpToTheLimitWithTheCurrentNetmask) {
    // Two hosts under a limit of 3, so exactly one append succeeds. With no current host yet, the
    // dialog opens with mask 255.255.255.0.
    Start(LoopbackHosts(2, 3));
    AnswerEdit({"", "", "255.255.255.0", ""}, "new", "127.0.0.9", "00:11:22:33:44:55");
    dlg->RunCommand(res::ID_APPEND);
    EXPECT_EQ(Names(), (NameList{"h0", "h1", "new"}));
    const tHostInfo added = *Inside(*dlg).Hosts().At(2);
    EXPECT_EQ(std::string(added.szIpAddr), "127.0.0.9");
    EXPECT_EQ(std::string(added.szMacAddr), "00:11:22:33:44:55");
    EXPECT_EQ(Inside(*dlg).CurIpAddr(), "127.0.0.9");
    // Probed at once: the mark shows what the check found.
    EXPECT_EQ(dlg->HostList().Rows().StateImage(2), added.bActive != 0 ? 2 : 1);

    // At the limit: message 126, no dialog.
    Ok();
    // No AnswerEdit is queued for this call, so it shows only the limit message and opens no
    // dialog.
    dlg->RunCommand(res::ID_APPEND);
    EXPECT_EQ(Texts(), std::vector<QString>{res::String(res::IDS_MAX_HOSTS_EXCEEDED)});
    EXPECT_EQ(Names().size(), 3u);
}

// A sweep appends to the array while the host dialog is open; its hosts have no rows until
// it ends. The limit counts the array: the new host is refused rather than kept past the
// limit, where the next start would drop it.
TEST_F(Editing, AppendAndInsertCountTheHostsASweepAddedMeanwhile) {
    const QString full = res::String(res::IDS_MAX_HOSTS_EXCEEDED);
    // Each pass starts a fresh window and ends with Close and reset, so the next Start begins from
    // the same two hosts.
    for (const int command : {res::ID_APPEND, res::ID_INSERT}) {
        SCOPED_TRACE(command);
        Start(LoopbackHosts(2, 3));
        // Inside the open dialog, the handler adds a third host straight to the array through
        // AppendUnique, which fills the limit of 3 before OK is pressed.
        answers.AnswerDialog([&](QDialog& shown) {
            tHostInfo swept{};
            CopyField(swept.szHostName, sizeof swept.szHostName, "swept");
            CopyField(swept.szIpAddr, sizeof swept.szIpAddr, "127.0.0.7");
            EXPECT_EQ(Inside(*dlg).Hosts().AppendUnique(swept, 3), HostArray::AppendResult::Added);
            shown.findChild<QLineEdit*>("edit1006")->setText("new");
            shown.findChild<IpAddressEdit*>("ip1002")->SetAddress(NET_ParseIPv4("127.0.0.9"));
            shown.findChild<QPushButton*>("button1")->click();
            return shown.result();
        });
        // answers is shared across both passes, so the message count is measured from its value
        // before this pass.
        const std::size_t shownBefore = Texts().size();
        Ok();
        dlg->RunCommand(command);
        ASSERT_EQ(Texts().size(), shownBefore + 1);
        EXPECT_EQ(Texts().back(), full);
        // The array holds the swept host at index 2, and "new" was refused.
        ASSERT_EQ(Inside(*dlg).Hosts().Count(), 3);
        EXPECT_STREQ(Inside(*dlg).Hosts().At(2)->szHostName, "swept");
        // With the array full, the next one refuses before the dialog.
        Ok();
        dlg->RunCommand(command);
        ASSERT_EQ(Texts().size(), shownBefore + 2);
        EXPECT_EQ(Texts().back(), full);
        EXPECT_EQ(Inside(*dlg).Hosts().Count(), 3);
        Close();
        dlg.reset();
    }
}

TEST_F(Editing, AppendAfterACancelledEditOffersThatHostsNetmask) {
    Start(LoopbackHosts(2));
    Select({1});
    AnswerEdit({"h1", "c1", "255.0.0.0", "00:00:00:00:00:01"});  // Cancel
    dlg->RunCommand(res::ID_EDIT);
    EXPECT_EQ(Inside(*dlg).CurHostName(), "h1");
    AnswerEdit({"", "", "255.0.0.0", ""});  // Cancel
    dlg->RunCommand(res::ID_APPEND);
    EXPECT_EQ(Names(), (NameList{"h0", "h1"}));
}

TEST_F(Editing, InsertTakesThePlaceOfTheSelectedHostWhichStaysSelected) {
    Start(LoopbackHosts(3));
    Select({0});
    AnswerEdit({"", "", "255.255.255.0", ""}, "first", "127.0.0.9", "00:11:22:33:44:55");
    // The new host takes index 0, so the selection follows h0 to row 1.
    dlg->RunCommand(res::ID_INSERT);
    EXPECT_EQ(Names(), (NameList{"first", "h0", "h1", "h2"}));
    EXPECT_EQ(Selected(), std::vector<int>{1});

    dlg->HostList().clearSelection();
    // With nothing selected, insert puts the host at the end of the list.
    AnswerEdit({"", "", "255.255.255.0", ""}, "last", "127.0.0.8", "00:11:22:33:44:56");
    dlg->RunCommand(res::ID_INSERT);
    EXPECT_EQ(Names().back(), "last");
}

// Precondition messages: the list, the selection and the current fields stay as they were.
TEST_F(Editing, PreconditionMessagesOfEveryCommand) {
    struct Case {
        int command;
        std::vector<int> selected;
        int hosts;
        int maxHosts;
        int message;
    };
    const Case cases[] = {
        {res::ID_INSERT, {0, 1}, 3, 3, res::IDS_SELECT_ONLY_ONE},  // before the full list
        {res::ID_INSERT, {0}, 3, 3, res::IDS_MAX_HOSTS_EXCEEDED},
        {res::ID_EDIT, {0, 1}, 3, 100, res::IDS_SELECT_ONLY_ONE},
        {res::ID_EDIT, {}, 3, 100, res::IDS_SELECT_HOST},
        {res::ID_REMOVE, {}, 3, 100, res::IDS_SELECT_HOST},
        {res::ID_EDIT_CUT, {}, 3, 100, res::IDS_SELECT_HOST},
        {res::ID_EDIT_COPY, {}, 3, 100, res::IDS_SELECT_HOST},
        {res::ID_MOVE_UP, {}, 3, 100, res::IDS_SELECT_HOST},
        {res::ID_MOVE_DOWN, {1, 2}, 3, 100, res::IDS_SELECT_ONLY_ONE},
        {res::ID_MOVE_UP, {1, 2}, 3, 100, res::IDS_SELECT_ONLY_ONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case has its own script, so its single message and its leftover answers are checked
        // per case.
        ScriptedAnswers script;
        script.AnswerMessage(MsgAnswer::Ok);
        Start(LoopbackHosts(c.hosts, c.maxHosts));
        dlg->HostList().clearSelection();
        for (int row : c.selected) {
            dlg->HostList().SetSelected(row, true);
        }
        // "current" is a marker: a precondition message must leave the current fields unchanged.
        Inside(*dlg).CurHostName() = "current";
        dlg->RunCommand(c.command);
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].text, res::String(c.message));
        EXPECT_EQ(Names(), (NameList{"h0", "h1", "h2"}));
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Inside(*dlg).CurHostName(), "current");
        Close();
        dlg.reset();
        EXPECT_THAT(script.Problems(), ::testing::IsEmpty());
    }
}

TEST_F(Editing, EditReplacesTheTextsAndRechecksTheHost) {
    Start(LoopbackHosts(2));
    // Marks host 1 active before the edit. Afterwards the state image must match the flag the edit
    // left.
    Inside(*dlg).Hosts().SetActiveAt(1, 1);
    Select({1});
    AnswerEdit({"h1", "c1", "255.0.0.0", "00:00:00:00:00:01"}, "renamed", "127.0.0.7",
               "00:AA:BB:CC:DD:EE");
    dlg->RunCommand(res::ID_EDIT);
    EXPECT_EQ(Names(), (NameList{"h0", "renamed"}));
    const tHostInfo edited = *Inside(*dlg).Hosts().At(1);
    EXPECT_EQ(std::string(edited.szIpAddr), "127.0.0.7");
    EXPECT_EQ(std::string(edited.szComment), "c1");
    // Column 5 shows the MAC typed in the dialog.
    EXPECT_EQ(dlg->HostList().Rows().Text(1, 5), "00:AA:BB:CC:DD:EE");
    EXPECT_EQ(Inside(*dlg).CurHostName(), "renamed");
    EXPECT_EQ(dlg->HostList().Rows().StateImage(1), edited.bActive != 0 ? 2 : 1);
    // EditHost refuses rows that do not exist, without a dialog.
    EXPECT_FALSE(dlg->EditHost(2));
    EXPECT_FALSE(dlg->EditHost(-1));
}

TEST_F(Editing, DoubleClickOutsideTheMarkColumnEdits) {
    Start(LoopbackHosts(2));
    AnswerEdit({"h0", "c0", "255.0.0.0", "00:00:00:00:00:00"});  // Cancel
    HostListView& list = dlg->HostList();
    // Double-clicks the centre of row 0's cell in column 2, which opens the edit dialog for h0.
    // The cancelled dialog still leaves h0's comment as the current one.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                       list.visualRect(list.Rows().index(0, 2)).center());
    EXPECT_EQ(Inside(*dlg).CurComment(), "c0");
}

TEST_F(Editing, RemoveAsksOnceForSeveralAndNamesTheHostForOne) {
    Start(LoopbackHosts(5));
    // One row: "h1(127.0.0.2) " + 119; No keeps it, Yes removes it.
    Select({1});
    // A single row gets the named question with Yes and No buttons. No keeps the host, and the
    // same question is asked again for the Yes.
    answers.AnswerMessage(MsgAnswer::No);
    dlg->RunCommand(res::ID_REMOVE);
    EXPECT_EQ(Names().size(), 5u);
    answers.AnswerMessage(MsgAnswer::Yes);
    dlg->RunCommand(res::ID_REMOVE);
    EXPECT_EQ(Names(), (NameList{"h0", "h2", "h3", "h4"}));
    const QString question = QStringLiteral("h1(127.0.0.2) will be removed. Are you sure?");
    EXPECT_EQ(Texts(), (std::vector<QString>{question, question}));
    EXPECT_EQ(answers.Messages()[0].buttons, MsgButtons::YesNo);

    // Several rows: 139 once; No removes nothing, Yes removes all of them.
    Inside(*dlg).Hosts().SetActiveAt(3, 1);
    dlg->UpdateActiveMarks(3);
    Select({0, 1, 2});
    answers.AnswerMessage(MsgAnswer::No);
    dlg->RunCommand(res::ID_REMOVE);
    EXPECT_EQ(Names().size(), 4u);
    answers.AnswerMessage(MsgAnswer::Yes);
    dlg->RunCommand(res::ID_REMOVE);
    EXPECT_EQ(Names(), (NameList{"h4"}));
    // Two named questions and two multi-row questions. Index 2 is the first multi-row question.
    EXPECT_EQ(answers.Messages().size(), 4u);
    EXPECT_EQ(answers.Messages()[2].text, res::String(res::IDS_CONFIRM_REMOVE_SELECTED));
}

TEST_F(Editing, CopyCutAndPasteThroughTheClipboard) {
    Start(LoopbackHosts(4));
    // Copy: the lines on the clipboard, nothing selected, nothing changed.
    Select({1, 3});
    dlg->RunCommand(res::ID_EDIT_COPY);
    // Copy writes one line per selected host as name,comment,ip,mask,mac, joined by "\n" with no
    // newline after the last line.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "h1,c1,127.0.0.2,255.0.0.0,00:00:00:00:00:01\n"
              "h3,c3,127.0.0.4,255.0.0.0,00:00:00:00:00:03");
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(Names().size(), 4u);

    // Cut: gone, nothing selected; Paste with no selection puts them back at the end.
    Select({0, 2});
    dlg->RunCommand(res::ID_EDIT_CUT);
    EXPECT_EQ(Names(), (NameList{"h1", "h3"}));
    EXPECT_TRUE(Selected().empty());
    dlg->RunCommand(res::ID_EDIT_PASTE);
    EXPECT_EQ(Names(), (NameList{"h1", "h3", "h0", "h2"}));
    // Pasted hosts become the selection: rows 2 and 3 at the end of the list.
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));

    // Paste before the selected row.
    Select({1});
    dlg->RunCommand(res::ID_EDIT_PASTE);
    // Inserted before row 1 (h3), so the pasted h0 and h2 occupy rows 1 and 2 and are selected.
    EXPECT_EQ(Names(), (NameList{"h1", "h0", "h2", "h3", "h0", "h2"}));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(answers.Messages().empty());
}

TEST_F(Editing, PasteMessagesAndTheHostLimit) {
    struct Case {
        const char* name;
        QString clipboard;
        int maxHosts;
        std::vector<int> messages;
        NameList names;
        std::vector<int> selected;
    };
    const QString line = QStringLiteral("p%1,,127.0.0.%1,255.0.0.0,00:00:00:00:01:0%1");
    const Case cases[] = {
        {"no text", QString(), 100, {res::IDS_NO_PASTE_DATA}, {"h0", "h1"}, {}},
        {"empty text", QStringLiteral(""), 100, {}, {"h0", "h1"}, {}},
        {"second record malformed",
         line.arg(1) + "\nbroken\n" + line.arg(3),
         100,
         {res::IDS_PASTE_FORMAT_ERROR},
         {"h0", "h1", "p1"},
         {2}},
        {"more than the limit",
         line.arg(1) + "\n" + line.arg(2) + "\n" + line.arg(3),
         4,
         {res::IDS_MAX_HOSTS_EXCEEDED},
         {"h0", "h1", "p1", "p2"},
         {2, 3}},
        {"full list", line.arg(1), 2, {res::IDS_MAX_HOSTS_EXCEEDED}, {"h0", "h1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswers script;
        for (size_t i = 0; i < c.messages.size(); ++i) {
            script.AnswerMessage(MsgAnswer::Ok);
        }
        Start(LoopbackHosts(2, c.maxHosts));
        // No pass runs: the one the paste asks for at its end would mark the loopback hosts
        // at once; what is checked below is the flag the paste itself leaves.
        dlg->StopStatusWorker();
        // Null and empty are set apart: clear() for the first case, setText("") for the empty one.
        if (c.clipboard.isNull()) {
            QApplication::clipboard()->clear();
        } else {
            QApplication::clipboard()->setText(c.clipboard);
        }
        dlg->RunCommand(res::ID_EDIT_PASTE);
        std::vector<QString> expected;
        for (int id : c.messages) {
            expected.push_back(res::String(id));
        }
        std::vector<QString> shown;
        for (const auto& message : script.Messages()) {
            shown.push_back(message.text);
        }
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(Selected(), c.selected);
        // value_or lets cases with no host at index 2 compare a default record instead of reading
        // an empty optional.
        EXPECT_EQ(Inside(*dlg).Hosts().At(2).value_or(MakeHostInfo()).bActive, 0);
        Close();
        dlg.reset();
        EXPECT_THAT(script.Problems(), ::testing::IsEmpty());
    }
}

TEST_F(Editing, SelectAllAndTheMoves) {
    Start(LoopbackHosts(3));
    dlg->RunCommand(res::ID_EDIT_SELECT_ALL);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));

    Select({1});
    // One move up from row 1 swaps h0 and h1, and the selection follows the moved host to row 0.
    dlg->RunCommand(res::ID_MOVE_UP);
    EXPECT_EQ(Names(), (NameList{"h1", "h0", "h2"}));
    EXPECT_EQ(Selected(), std::vector<int>{0});
    // At the top: nothing happens and nothing is said.
    dlg->RunCommand(res::ID_MOVE_UP);
    EXPECT_EQ(Names(), (NameList{"h1", "h0", "h2"}));

    // The first move down restores h0, h1, h2. The second carries h1 to the bottom at row 2.
    dlg->RunCommand(res::ID_MOVE_DOWN);
    dlg->RunCommand(res::ID_MOVE_DOWN);
    EXPECT_EQ(Names(), (NameList{"h0", "h2", "h1"}));
    EXPECT_EQ(Selected(), std::vector<int>{2});
    // At the bottom the command does nothing and, as at the top, shows no message.
    dlg->RunCommand(res::ID_MOVE_DOWN);
    EXPECT_EQ(Names(), (NameList{"h0", "h2", "h1"}));
    EXPECT_TRUE(answers.Messages().empty());
    // Moving keeps the record whole.
    EXPECT_EQ(std::string(Inside(*dlg).Hosts().At(2)->szIpAddr), "127.0.0.2");
}

}  // namespace
