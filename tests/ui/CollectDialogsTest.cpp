// The two host-collection dialogs through their real widgets: the range dialog's fields,
// timeout check and results; the progress dialog's texts and bar, its Stop reaching the main
// window, and its self-deletion.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Address.h"
#include "tests/ui/DialogsTest.h"
#include "tests/ui/UiTest.h"
#include "ui/dialogs/CollectHostDlg.h"
#include "ui/dialogs/CollectProcDlg.h"
#include "ui/kit/DialogUnits.h"
#include "ui/kit/IpAddressEdit.h"
#include "ui/kit/MonitorEvent.h"
#include "ui/kit/ScriptedAnswers.h"

namespace {

// Parses dotted-quad text into the 32-bit value that the dialogs' address fields and members hold.
std::uint32_t Address(const char* text) {
    return NET_ParseIPv4(text);
}

// Every control placed where its template puts it, in dialog units of the dialog's font.
void ExpectTemplateGeometry(const QWidget& dialog, int cx, int cy,
                            const std::vector<const char*>& names) {
    // The dialog's size must equal the template's cx by cy, converted through DialogUnits from the
    // dialog's own font. Each named control must lie wholly inside the client rectangle, and no
    // two may overlap. Pairs are taken with i < j, so each pair is checked once. An ASSERT failure
    // here returns only from this helper, so the calling test goes on.
    const DialogUnits units(dialog.font());
    EXPECT_EQ(dialog.size(), units.Size(cx, cy));
    const QRect client = dialog.rect();
    std::vector<QWidget*> controls;
    for (const char* name : names) {
        QWidget* control = Control<QWidget>(dialog, name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(client.contains(control->geometry())) << name;
        controls.push_back(control);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << names[i] << " overlaps " << names[j];
        }
    }
}

// ---------------------------------------------------------------------------------------
// Range dialog (141)

class CollectHostDlgTest : public DialogTest {
  protected:
    // The proposal for a local address of 192.168.1.20.
    void Preset() {
        // The network's addresses without its network and broadcast ends, .1 to .254 of the /24,
        // with the timeout at 10 ms.
        dlg.m_dwStartAddress = Address("192.168.1.1");
        dlg.m_dwEndAddress = Address("192.168.1.254");
        dlg.m_dwNetmask = Address("255.255.255.0");
        dlg.m_uTimeout = 10;
    }
    IpAddressEdit& StartIp() { return *Control<IpAddressEdit>(dlg, "ip1023"); }
    IpAddressEdit& EndIp() { return *Control<IpAddressEdit>(dlg, "ip1003"); }
    IpAddressEdit& Netmask() { return *Control<IpAddressEdit>(dlg, "ip1024"); }
    QLineEdit& Timeout() { return *Control<QLineEdit>(dlg, "edit1004"); }
    QPushButton& StartButton() { return *Control<QPushButton>(dlg, "button1"); }
    QPushButton& CancelButton() { return *Control<QPushButton>(dlg, "button2"); }

    CCollectHostDlg dlg;
};

TEST_F(CollectHostDlgTest, TemplateSizeTextsAndTabOrder) {
    EXPECT_EQ(dlg.windowTitle(), "Collect Hosts");
    ExpectTemplateGeometry(
        dlg, 273, 132,
        {"button1", "button2", "labelStartIp", "ip1023", "labelDescription", "labelEndIp", "ip1003",
         "labelRangeSign", "labelTimeout", "edit1004", "labelMsec", "ip1024", "labelNetmask"});
    struct Label {
        const char* name;
        const char* text;
        Qt::Alignment horizontal;
    };
    const Label labels[] = {
        {"labelStartIp", "Start IP Address:", Qt::AlignHCenter},
        {"labelDescription",
         "Finds running hosts by sending an ICMP echo request to each address below.",
         Qt::AlignLeft},
        {"labelEndIp", "End IP Address:", Qt::AlignHCenter},
        {"labelRangeSign", "～", Qt::AlignHCenter},
        {"labelTimeout", "ICMP reply timeout:", Qt::AlignRight},
        {"labelMsec", "ms", Qt::AlignLeft},
        {"labelNetmask", "Netmask:", Qt::AlignRight},
    };
    for (const Label& label : labels) {
        QLabel* control = Control<QLabel>(dlg, label.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text(), QString::fromUtf8(label.text)) << label.name;
        // Only the horizontal alignment bits are compared, so a label's vertical alignment does
        // not affect the test.
        EXPECT_EQ(control->alignment() & Qt::AlignHorizontal_Mask, label.horizontal) << label.name;
    }
    EXPECT_EQ(StartButton().text(), "Start");
    EXPECT_TRUE(StartButton().isDefault());
    EXPECT_EQ(CancelButton().text(), "Cancel");
    EXPECT_EQ(Timeout().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The range sign stands between the two address controls.
    const QRect sign = Control<QLabel>(dlg, "labelRangeSign")->geometry();
    // GE and LE let the sign touch the address controls' edges but not overlap them.
    EXPECT_GE(sign.left(), StartIp().geometry().right());
    EXPECT_LE(sign.right(), EndIp().geometry().left());

    Preset();
    ShowActive(dlg);
    EXPECT_EQ(FocusedControl(dlg), "button1");
    // Focus opens on Start, the default button. Tab then walks Cancel, the start address, the end
    // address, the timeout and the netmask, and returns to Start, a cycle of six.
    const QStringList order = {"button2", "ip1023", "ip1003", "edit1004", "ip1024", "button1"};
    for (const QString& next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(FocusedControl(dlg), next);
    }
}

TEST_F(CollectHostDlgTest, OpensWithTheProposedRange) {
    Preset();
    ShowActive(dlg);
    EXPECT_EQ(IpText(StartIp()), "192.168.1.1");
    EXPECT_EQ(IpText(EndIp()), "192.168.1.254");
    EXPECT_EQ(IpText(Netmask()), "255.255.255.0");
    EXPECT_EQ(Timeout().text(), "10");
}

TEST_F(CollectHostDlgTest, TimeoutCheckOnStart) {
    struct Case {
        const char* text;
        bool taken;
        std::uint32_t value;
    };
    // Surrounding whitespace and leading zeros are accepted, up to 4294967295, the largest 32-bit
    // unsigned value. One more, a sign, a unit, an inner space, full-width digits or an empty
    // field each bring the message.
    const Case cases[] = {
        {"10", true, 10},
        {"0", true, 0},
        {"  250\t", true, 250},
        {"007", true, 7},
        {"4294967295", true, 4294967295u},
        {"4294967296", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-1", false, 0},
        {"+5", false, 0},
        {"12ms", false, 0},
        {"1 2", false, 0},
        {"１２", false, 0},  // full-width digits are no number here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh dialog for each case, preset with timeout 77, so that a refused case can be
        // recognised by the timeout left unchanged.
        CCollectHostDlg one;
        one.m_dwStartAddress = Address("10.1.2.3");
        one.m_dwEndAddress = Address("10.1.2.9");
        one.m_dwNetmask = Address("255.0.0.0");
        one.m_uTimeout = 77;
        ShowActive(one);
        auto* timeout = Control<QLineEdit>(one, "edit1004");
        // Pasted text goes in as it is; only typing is held to digits.
        timeout->setText(QString::fromUtf8(c.text));
        if (!c.taken) {
            // The scripted OK answers the message box that a refused value opens.
            answers.AnswerMessage(MsgAnswer::Ok);
        }
        const std::size_t shown = answers.Messages().size();
        Control<QPushButton>(one, "button1")->click();
        if (c.taken) {
            EXPECT_EQ(one.result(), QDialog::Accepted);
            EXPECT_FALSE(one.isVisible());
            EXPECT_EQ(one.m_uTimeout, c.value);
            EXPECT_EQ(one.m_dwEndAddress, Address("10.1.2.9"));
            EXPECT_EQ(answers.Messages().size(), shown);
        } else {
            ASSERT_EQ(answers.Messages().size(), shown + 1);
            EXPECT_EQ(answers.Messages().back().text, "Enter a whole number.");
            EXPECT_EQ(answers.Messages().back().buttons, MsgButtons::Ok);
            EXPECT_TRUE(one.isVisible());
            EXPECT_EQ(FocusedControl(one), "edit1004");
            // After a refusal the dialog stays open with the timeout field focused and all its
            // text selected, ready to be typed over.
            EXPECT_EQ(timeout->selectedText(), timeout->text());
            EXPECT_EQ(one.m_uTimeout, 77u);  // nothing taken
            // The dialog is still open after a refusal, so it is closed here before the next case.
            one.reject();
        }
    }
}

TEST_F(CollectHostDlgTest, TypingTheTimeoutTakesDigitsOnly) {
    Preset();
    ShowActive(dlg);
    Timeout().setFocus();
    Timeout().selectAll();
    // Characters other than digits are dropped as they are typed, so "1a-2 5" leaves "125".
    QTest::keyClicks(&Timeout(), "1a-2 5");
    EXPECT_EQ(Timeout().text(), "125");
}

TEST_F(CollectHostDlgTest, StartTakesTheAddressesAsShownWithBlankFieldsAsZero) {
    Preset();
    ShowActive(dlg);
    // The user reverses the range, empties a field of the end and the whole netmask.
    StartIp().SetAddress(Address("192.168.1.200"));
    EndIp().SetAddress(Address("192.168.1.100"));
    EndIp().Field(3)->clear();
    Netmask().ClearAddress();
    Timeout().setText("0");
    StartButton().click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // No order is imposed here: the command exchanges a reversed range.
    EXPECT_EQ(dlg.m_dwStartAddress, Address("192.168.1.200"));
    EXPECT_EQ(dlg.m_dwEndAddress, Address("192.168.1.0"));
    EXPECT_EQ(dlg.m_dwNetmask, 0u);
    EXPECT_EQ(dlg.m_uTimeout, 0u);
    EXPECT_THAT(MessageTexts(), ::testing::IsEmpty());
}

TEST_F(CollectHostDlgTest, EnterInTheTimeoutStarts) {
    Preset();
    ShowActive(dlg);
    Timeout().setFocus();
    Timeout().setText("300");
    // Return in the timeout field triggers the default button, Start, and the dialog accepts with
    // the typed 300.
    QTest::keyClick(&Timeout(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_uTimeout, 300u);
}

TEST_F(CollectHostDlgTest, CancelEscapeAndCloseBoxTakeNothing) {
    const std::vector<std::pair<const char*, std::function<void(CCollectHostDlg&)>>> ways = {
        {"Cancel", [](CCollectHostDlg& d) { Control<QPushButton>(d, "button2")->click(); }},
        {"Escape",
         [](CCollectHostDlg&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](CCollectHostDlg& d) { d.close(); }},
    };
    // Each way of closing discards the edited start address and the invalid timeout "abc" alike.
    // None brings the whole-number message, because the timeout is checked only on Start.
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        CCollectHostDlg one;
        one.m_dwStartAddress = Address("192.168.1.1");
        one.m_dwEndAddress = Address("192.168.1.254");
        one.m_dwNetmask = Address("255.255.255.0");
        one.m_uTimeout = 10;
        ShowActive(one);
        Control<IpAddressEdit>(one, "ip1023")->SetAddress(Address("10.0.0.1"));
        Control<QLineEdit>(one, "edit1004")->setText("abc");
        close(one);
        EXPECT_EQ(one.result(), QDialog::Rejected);
        EXPECT_FALSE(one.isVisible());
        EXPECT_EQ(one.m_dwStartAddress, Address("192.168.1.1"));
        EXPECT_EQ(one.m_uTimeout, 10u);
    }
    EXPECT_THAT(MessageTexts(), ::testing::IsEmpty());
}

// As the collect command runs it: through the modal runner, answered by script, reopened
// with the values it took.
TEST_F(CollectHostDlgTest, RunsThroughTheModalRunnerAndReopensWithItsValues) {
    Preset();
    // The first click is refused because "x" is not a number, and the dialog stays open while the
    // queued OK answers the message. The second click, with 25 and the new end address, is
    // accepted. The callback's return value becomes DoModal's result.
    answers.AnswerDialog([](QDialog& shown) {
        auto& d = static_cast<CCollectHostDlg&>(shown);
        auto* timeout = Control<QLineEdit>(d, "edit1004");
        timeout->setText("x");
        Control<QPushButton>(d, "button1")->click();  // refused: the prompt below
        EXPECT_TRUE(d.isVisible());
        timeout->setText("25");
        Control<IpAddressEdit>(d, "ip1003")->SetAddress(Address("192.168.1.50"));
        Control<QPushButton>(d, "button1")->click();
        return d.result();
    });
    answers.AnswerMessage(MsgAnswer::Ok);
    EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_dwStartAddress, Address("192.168.1.1"));
    EXPECT_EQ(dlg.m_dwEndAddress, Address("192.168.1.50"));
    EXPECT_EQ(dlg.m_dwNetmask, Address("255.255.255.0"));
    EXPECT_EQ(dlg.m_uTimeout, 25u);
    EXPECT_THAT(MessageTexts(), ::testing::ElementsAre("Enter a whole number."));

    answers.AnswerDialog([](QDialog& shown) {
        EXPECT_EQ(IpText(*Control<IpAddressEdit>(shown, "ip1003")), "192.168.1.50");
        EXPECT_EQ(Control<QLineEdit>(shown, "edit1004")->text(), "25");
        Control<QPushButton>(shown, "button2")->click();
        return shown.result();
    });
    EXPECT_EQ(dlg.DoModal(), QDialog::Rejected);
}

// ---------------------------------------------------------------------------------------
// Progress dialog (142)

// The main window as the progress dialog sees it: it records each WM_COLLECT_STOP it takes.
class StopTarget : public QWidget {
  public:
    // How many stop events have reached this window so far.
    int stops = 0;

  protected:
    // Consumes and counts each WM_COLLECT_STOP event, and passes every other event to QWidget.
    bool event(QEvent* event) override {
        if (event->type() == WM_COLLECT_STOP::EventType()) {
            ++stops;
            return true;
        }
        return QWidget::event(event);
    }
};

class CollectProcDlgTest : public DialogTest {
  protected:
    // The owner is shown and made active first, so the dialog has a window to centre over. The
    // dialog is the owner's child, and the QPointer turns null once Qt deletes it.
    CollectProcDlgTest() {
        owner = std::make_unique<StopTarget>();
        owner->setGeometry(200, 150, 600, 400);
        owner->show();
        owner->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(owner.get()));
        dlg = new CCollectProcDlg(owner.get());
    }
    ~CollectProcDlgTest() override {
        // Deleting the owner also deletes the dialog if it still exists. Pending deferred
        // deletions are then run so that none outlive the test.
        owner.reset();  // its child, the dialog, goes with it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the deletions that closing has queued.
    static void RunDeferredDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QProgressBar& Bar() { return *Control<QProgressBar>(*dlg, "progress1025"); }
    QLabel& AddressLabel() { return *Control<QLabel>(*dlg, "label1024"); }
    QLabel& CountLabel() { return *Control<QLabel>(*dlg, "label1026"); }

    std::unique_ptr<StopTarget> owner;
    QPointer<CCollectProcDlg> dlg;
};

TEST_F(CollectProcDlgTest, TemplateSizeTextsAndStart) {
    EXPECT_EQ(dlg->windowTitle(), "Collecting Hosts");
    EXPECT_FALSE(dlg->isModal());
    ExpectTemplateGeometry(
        *dlg, 228, 89,
        {"button2", "labelProgress", "label1024", "progress1025", "labelChecking", "label1026"});
    EXPECT_EQ(Control<QPushButton>(*dlg, "button2")->text(), "Stop");
    EXPECT_EQ(Control<QLabel>(*dlg, "labelProgress")->text(), "Progress:");
    EXPECT_EQ(Control<QLabel>(*dlg, "labelChecking")->text(), "Checking:");
    // The template's texts, until the dialog opens.
    EXPECT_EQ(AddressLabel().text(), "000.000.000.000");
    EXPECT_EQ(CountLabel().text(), "Hosts found");

    // For .1 to .254 the range is 254 addresses, so the bar's maximum becomes 254.
    dlg->SetSweepRange(Address("192.168.1.1"), Address("192.168.1.254"));
    ShowActive(*dlg);
    EXPECT_EQ(AddressLabel().text(), "");
    EXPECT_EQ(CountLabel().text(), "Hosts found: 0");
    EXPECT_EQ(Bar().minimum(), 0);
    EXPECT_EQ(Bar().maximum(), 254);
    EXPECT_EQ(Bar().value(), 0);
    EXPECT_EQ(FocusedControl(*dlg), "button2");
    // Centred over the main window.
    const QPoint offset = dlg->frameGeometry().center() - owner->frameGeometry().center();
    // A tolerance of one pixel allows for the halving of odd sizes when the dialog is centred.
    EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
}

TEST_F(CollectProcDlgTest, ShowsTheAddressAndCountItIsGiven) {
    dlg->SetSweepRange(Address("192.168.1.1"), Address("192.168.1.254"));
    ShowActive(*dlg);
    // The bar's position is the probed address minus the start: .10 minus .1 gives 9.
    dlg->SetAddress(Address("192.168.1.10"));
    EXPECT_EQ(AddressLabel().text(), "192.168.1.10");
    EXPECT_EQ(Bar().value(), 9);
    dlg->SetCount(1);
    EXPECT_EQ(CountLabel().text(), "Hosts found: 1");
    dlg->SetCount(3);
    EXPECT_EQ(CountLabel().text(), "Hosts found: 3");
    // At the last address the bar stands one step short of its range.
    dlg->SetAddress(Address("192.168.1.254"));
    EXPECT_EQ(AddressLabel().text(), "192.168.1.254");
    EXPECT_EQ(Bar().value(), 253);
    EXPECT_EQ(Bar().maximum(), 254);
    EXPECT_EQ(dlg->AddressText(), "192.168.1.254");
    EXPECT_EQ(dlg->CountText(), "Hosts found: 3");
}

TEST_F(CollectProcDlgTest, BarRangeForEveryRangeSize) {
    struct Case {
        const char* start;
        const char* end;
        const char* probed;
        std::uint64_t range;
        std::uint64_t position;
    };
    const Case cases[] = {
        {"192.168.1.100", "192.168.1.200", "192.168.1.100", 101, 0},
        {"192.168.1.100", "192.168.1.200", "192.168.1.200", 101, 100},
        {"10.0.0.7", "10.0.0.7", "10.0.0.7", 1, 0},
        {"10.0.0.1", "10.255.255.254", "10.128.0.0", 16777214, 0x7FFFFF},
        {"255.255.255.250", "255.255.255.255", "255.255.255.255", 6, 5},
        // The whole address space: 2^32 steps, which a 32-bit count would wrap to none.
        {"0.0.0.0", "255.255.255.255", "128.0.0.0", 0x100000000ull, 0x80000000ull},
        {"0.0.0.0", "255.255.255.255", "255.255.255.255", 0x100000000ull, 0xFFFFFFFFull},
    };
    ShowActive(*dlg);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.end + " at " + c.probed);
        dlg->SetSweepRange(Address(c.start), Address(c.end));
        dlg->SetAddress(Address(c.probed));
        EXPECT_EQ(dlg->Range(), c.range);
        EXPECT_EQ(dlg->Position(), c.position);
        EXPECT_EQ(AddressLabel().text(), c.probed);
        ASSERT_GT(Bar().maximum(), 0);
        EXPECT_EQ(Bar().minimum(), 0);
        // The bar shows the same share of its range, to within one of its steps.
        const double shown = static_cast<double>(Bar().value()) / Bar().maximum();
        const double expected = static_cast<double>(c.position) / static_cast<double>(c.range);
        EXPECT_NEAR(shown, expected, 1.0 / Bar().maximum());
        // 0x7FFFFFFF is the largest int, and so the largest bar maximum that can equal the range
        // exactly.
        if (c.range <= 0x7FFFFFFF) {
            EXPECT_EQ(static_cast<std::uint64_t>(Bar().maximum()), c.range);
            EXPECT_EQ(static_cast<std::uint64_t>(Bar().value()), c.position);
        }
    }
}

// The stop count is read right after each action, so each action sends its stop synchronously.
// Escape, close() and a raw close event all count as stops, and none of them closes the dialog.
TEST_F(CollectProcDlgTest, StopEscapeAndCloseBoxReachTheMainWindowAndKeepTheDialog) {
    dlg->SetSweepRange(Address("10.0.0.1"), Address("10.0.0.254"));
    ShowActive(*dlg);
    // Each is handled by the main window before the dialog goes on.
    Control<QPushButton>(*dlg, "button2")->click();
    EXPECT_EQ(owner->stops, 1);
    Control<QPushButton>(*dlg, "button2")->click();  // a second Stop is sent too; the sweep
    EXPECT_EQ(owner->stops, 2);                      // ends once all the same
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(owner->stops, 3);
    dlg->close();  // the close box
    EXPECT_EQ(owner->stops, 4);
    QCloseEvent closeBox;
    QCoreApplication::sendEvent(dlg.data(), &closeBox);
    // The dialog ignores the close event, and that is why it stays visible afterwards.
    EXPECT_FALSE(closeBox.isAccepted());
    EXPECT_EQ(owner->stops, 5);
    // Enter does nothing, wherever the focus is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(dlg.data(), Qt::Key_Enter);
    EXPECT_EQ(owner->stops, 5);

    // Even after queued deletions have run, the dialog still exists, and its result is 0 because
    // neither accept nor reject was called.
    RunDeferredDeletes();
    ASSERT_FALSE(dlg.isNull());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), 0);
}

TEST_F(CollectProcDlgTest, DestroyWindowClosesAndDeletesItWithoutAStop) {
    dlg->SetSweepRange(Address("10.0.0.1"), Address("10.0.0.254"));
    ShowActive(*dlg);
    dlg->SetAddress(Address("10.0.0.3"));
    // DestroyWindow hides the dialog and queues its deletion. The QPointer stays non-null until
    // the deferred deletions run, and no stop reaches the owner.
    dlg->DestroyWindow();
    ASSERT_FALSE(dlg.isNull());
    EXPECT_FALSE(dlg->isVisible());
    dlg->DestroyWindow();  // a second close is harmless
    RunDeferredDeletes();
    EXPECT_TRUE(dlg.isNull());
    EXPECT_EQ(owner->stops, 0);
    EXPECT_TRUE(owner->isVisible());
}

TEST_F(CollectProcDlgTest, ANeverShownDialogIsDeletedToo) {
    // Deletion is queued even for a dialog that was never shown.
    dlg->DestroyWindow();
    RunDeferredDeletes();
    EXPECT_TRUE(dlg.isNull());
}

TEST_F(CollectProcDlgTest, GoesWithTheMainWindow) {
    ShowActive(*dlg);
    // Deleting the owner deletes its child dialog at once, so the QPointer is null without running
    // any events.
    owner.reset();
    EXPECT_TRUE(dlg.isNull());
}

}  // namespace
