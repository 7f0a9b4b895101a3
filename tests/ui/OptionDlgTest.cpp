// The options dialog: the twelve options in and out, the number checks with their prompts,
// the text-mark controls and the colour swatches with the colour picker.
#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include "res/Resources.h"
#include "res/StringIds.h"
#include "tests/ui/DialogsTest.h"
#include "ui/kit/ColorSwatch.h"
#include "ui/dialogs/OptionDlg.h"

namespace {

// The prompt for any text that is not, apart from surrounding spaces, a run of ASCII digits. In
// the table below it covers the empty field, letters, a minus sign, an inner space and digits of
// another script, while " 300 " and "0300" still pass.
const char* const kPositive = "Enter a whole number.";

// The prompt of a number out of its range names the field by its label.
QString Range(const char* field, int min, int max) {
    // For example, Range(kPort, 0, 65535) gives "Destination port must be a whole number from 0 to
    // 65535.". The bounds passed here must match the ones the dialog enforces, since the tests
    // compare the whole text.
    return QStringLiteral("%1 must be a whole number from %2 to %3.").arg(field).arg(min).arg(max);
}
// The labels the range prompts name, one per checked number field: the timeout for edit1003, the
// port for edit1002, the maximum hosts for edit1004, the refresh interval for edit1005 and the
// follow time for editWakeFollow.
const char* const kTimeout = "ICMP reply timeout";
const char* const kPort = "Destination port";
const char* const kMaxHosts = "Maximum number of hosts";
const char* const kInterval = "Auto refresh interval";
const char* const kWakeFollow = "Follow a woken host for";

// The pixels a line edit has for its text.
int TextRoom(const QLineEdit& edit) {
    // The frame option is filled from the edit itself, so the style measures the same frame the
    // edit paints.
    QStyleOptionFrame frame;
    frame.initFrom(&edit);
    frame.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &edit);
    // The contents rectangle is what remains inside the frame. The edit's text margins and the
    // fixed two pixels on each side are then taken off, so a 100-pixel contents width with no
    // margins leaves 96 pixels for text.
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2;  // Qt's own margin
}

// Every test opens a dialog through Open before using the lookup helpers, which all search the
// dialog currently held in dlg by object name.
class OptionDialog : public DialogTest {
  protected:
    // Replacing dlg destroys any dialog a previous Open left behind, so a test may open several in
    // turn. The default argument shows the dialog with Options{} values.
    COptionDlg& Open(const Options& options = Options{}) {
        dlg = std::make_unique<COptionDlg>(options);
        ShowActive(*dlg);
        return *dlg;
    }
    QLineEdit* E(const char* name) { return Edit(*dlg, name); }
    QCheckBox* Check(const char* name) { return Control<QCheckBox>(*dlg, name); }
    QRadioButton* Radio(const char* name) { return Control<QRadioButton>(*dlg, name); }
    ColorSwatch* Swatch(const char* name) { return Control<ColorSwatch>(*dlg, name); }
    // Clicking button1 is the OK path. The press counts as accepted only when the dialog has also
    // closed, since a refused field leaves it open after a prompt answered from the script.
    bool PressOk() {
        Button(*dlg, "button1")->click();
        return !dlg->isVisible() && dlg->result() == QDialog::Accepted;
    }
    // The flags come in the order TextMarkControls lists them, so the tests compare them against
    // six-element vectors of all false or all true.
    std::vector<bool> TextMarkEnabled() {
        std::vector<bool> enabled;
        for (QWidget* control : dlg->TextMarkControls()) {
            enabled.push_back(control->isEnabled());
        }
        return enabled;
    }
    // The colour a swatch shows at its centre and on its frame.
    static std::pair<QColor, QColor> Shown(ColorSwatch& swatch) {
        const QImage image = swatch.grab().toImage();
        return {image.pixelColor(image.width() / 2, image.height() / 2), image.pixelColor(0, 0)};
    }

    std::unique_ptr<COptionDlg> dlg;
};

// One fixed set, used both to fill the dialog and, through equality, to show that nothing changed.
// Fields the dialog has no control for, such as LIST_ROW_HEIGHT or ACTIVE_IMG_MASK_COLOR, show
// that Ok passes them through untouched.
Options SomeOptions() {
    Options o;
    o.ICMP_TIME_OUT = 450;
    o.PORT_NO = 9;
    o.MAX_HOST_NUM = 250;
    o.INIT_REFRESH = 0;
    o.NO_EXTERNAL_COMMAND = 1;
    o.CHECK_NETWORK_SEGMENT = 1;
    o.AUTO_REFRESH = 0;
    o.TIMER_INTERVAL = 120;
    o.ACTIVE_MARK_TYPE = 1;
    o.ACTIVE_MARK_TEXT = "ON";
    o.ACTIVE_MARK_TEXT_COLOR = {10, 20, 30};
    o.ACTIVE_MARK_BACK_COLOR = {200, 100, 50};
    o.LIST_ROW_HEIGHT = 33;
    o.ENABLE_REMOTE_SHUTDOWN = 1;
    o.COLLECT_HOST_ICMP_TIME_OUT = 77;
    o.ACTIVE_IMG_MASK_COLOR = {1, 2, 3};
    o.WAKE_FOLLOW_SECONDS = 90;
    o.NOTIFY = 0;
    o.CLOSE_TO_TRAY = 1;
    return o;
}

TEST_F(OptionDialog, ShowsTheOptionsHandedIn) {
    Open(SomeOptions());
    EXPECT_EQ(dlg->windowTitle(), "Options");
    // The expected size is given in dialog units and converted with the dialog's own font, so the
    // check holds whatever that font is.
    EXPECT_EQ(dlg->size(), DialogUnits(dlg->font()).Size(271, 305));
    EXPECT_EQ(E("edit1003")->text(), "450");
    EXPECT_EQ(E("edit1002")->text(), "9");
    EXPECT_EQ(E("edit1004")->text(), "250");
    EXPECT_EQ(E("edit1005")->text(), "120");
    // check1009 follows INIT_REFRESH, check1011 NO_EXTERNAL_COMMAND, check1013
    // CHECK_NETWORK_SEGMENT and check1014 AUTO_REFRESH, as the values 0, 1, 1, 0 from SomeOptions
    // show.
    EXPECT_FALSE(Check("check1009")->isChecked());
    EXPECT_TRUE(Check("check1011")->isChecked());
    EXPECT_TRUE(Check("check1013")->isChecked());
    EXPECT_FALSE(Check("check1014")->isChecked());
    // ACTIVE_MARK_TYPE 1 selects radio1018, the text mark; radio1017 is the image mark.
    EXPECT_FALSE(Radio("radio1017")->isChecked());
    EXPECT_TRUE(Radio("radio1018")->isChecked());
    EXPECT_EQ(E("edit1021")->text(), "ON");
    // swatch1015 holds the back colour and swatch1016 the text colour, matching the two Rgb values
    // in SomeOptions.
    EXPECT_EQ(Swatch("swatch1015")->Color(), QColor(200, 100, 50));
    EXPECT_EQ(Swatch("swatch1016")->Color(), QColor(10, 20, 30));
    EXPECT_EQ(Check("check1009")->text(), "Check the status of every host at startup");
    EXPECT_EQ(Control<QLabel>(*dlg, "label1019")->text(), "Active mark: background");
    EXPECT_EQ(Swatch("swatch1015")->size(), DialogUnits(dlg->font()).Size(18, 12));
    EXPECT_EQ(FocusedControl(*dlg), "edit1003");
}

TEST_F(OptionDialog, TabOrderFollowsTheTemplate) {
    Options text;
    text.ACTIVE_MARK_TYPE = 1;
    Open(text);
    // Only the checked radio button of the pair stands in the tab chain, which is why radio1018
    // appears here and radio1017 in the second list.
    EXPECT_EQ(TabOrder(*dlg),
              (std::vector<std::string>{"edit1003", "edit1004", "edit1002", "check1009",
                                        "check1011", "check1013", "check1014", "edit1005",
                                        "radio1018", "edit1021", "editPresencePorts",
                                        "checkPresenceMac", "editWakeFollow", "checkNotify",
                                        "checkCloseToTray", "button1", "button2"}));
    // With the image mark the disabled mark text is passed over.
    dlg->reject();
    // A fresh Options{} has the image mark, so edit1021 is disabled and left out of the chain.
    Open();
    EXPECT_EQ(TabOrder(*dlg),
              (std::vector<std::string>{"edit1003", "edit1004", "edit1002", "check1009",
                                        "check1011", "check1013", "check1014", "edit1005",
                                        "radio1017", "editPresencePorts", "checkPresenceMac",
                                        "editWakeFollow", "checkNotify", "checkCloseToTray",
                                        "button1", "button2"}));
}

TEST_F(OptionDialog, OkHandsBackTheTwelveOptionsAndKeepsTheOthers) {
    Open(SomeOptions());
    // The port and the host count sit at their lower bound of 0 and the interval at its top of
    // 65535, so each bound itself is accepted.
    E("edit1003")->setText("1000");
    E("edit1002")->setText("0");
    E("edit1004")->setText("0");
    E("edit1005")->setText("65535");
    Check("check1009")->setChecked(true);
    Check("check1011")->setChecked(false);
    Check("check1013")->setChecked(false);
    Check("check1014")->setChecked(true);
    Radio("radio1017")->click();
    E("edit1021")->setText("x");  // disabled now, but read all the same
    EXPECT_EQ(E("editWakeFollow")->text(), "90");
    EXPECT_FALSE(Check("checkNotify")->isChecked());
    EXPECT_TRUE(Check("checkCloseToTray")->isChecked());
    E("editWakeFollow")->setText("0");
    Check("checkNotify")->setChecked(true);
    Check("checkCloseToTray")->setChecked(false);
    // ASSERT, so that the reads of m_options below are skipped if the dialog refused a field.
    ASSERT_TRUE(PressOk());
    // m_options holds what Ok read back. The expectations cover the edited options, the follow and
    // notify fields, and the untouched ones from SomeOptions.
    const Options& o = dlg->m_options;
    EXPECT_EQ(o.ICMP_TIME_OUT, 1000);
    EXPECT_EQ(o.PORT_NO, 0);
    EXPECT_EQ(o.MAX_HOST_NUM, 0);
    EXPECT_EQ(o.TIMER_INTERVAL, 65535);
    EXPECT_EQ(o.INIT_REFRESH, 1);
    EXPECT_EQ(o.NO_EXTERNAL_COMMAND, 0);
    EXPECT_EQ(o.CHECK_NETWORK_SEGMENT, 0);
    EXPECT_EQ(o.AUTO_REFRESH, 1);
    EXPECT_EQ(o.ACTIVE_MARK_TYPE, 0);
    EXPECT_EQ(o.ACTIVE_MARK_TEXT, "x");
    EXPECT_EQ(o.ACTIVE_MARK_TEXT_COLOR, (Rgb{10, 20, 30}));
    EXPECT_EQ(o.ACTIVE_MARK_BACK_COLOR, (Rgb{200, 100, 50}));
    EXPECT_EQ(o.LIST_ROW_HEIGHT, 33);
    EXPECT_EQ(o.ENABLE_REMOTE_SHUTDOWN, 1);
    EXPECT_EQ(o.COLLECT_HOST_ICMP_TIME_OUT, 77);
    EXPECT_EQ(o.ACTIVE_IMG_MASK_COLOR, (Rgb{1, 2, 3}));
    EXPECT_EQ(o.WAKE_FOLLOW_SECONDS, 0);
    EXPECT_EQ(o.NOTIFY, 1);
    EXPECT_EQ(o.CLOSE_TO_TRAY, 0);
    // No message was shown, so these values pass without a prompt.
    EXPECT_TRUE(answers.Messages().empty());

    // Unchanged options come back unchanged.
    Open(SomeOptions());
    // Showing an Options and reading it back unchanged gives an equal Options, so nothing is lost
    // in the text round trip.
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dlg->m_options, SomeOptions());
}

TEST_F(OptionDialog, NumbersAreCheckedAgainstTheirBounds) {
    // The bounds under test are: timeout 1 to 10000, port and host count 0 to 65535, interval 10
    // to 65535, and follow time 0 to 86400. A twenty-digit port gets the range prompt rather than
    // kPositive, so an overflowing number still counts as out of range.
    const struct {
        const char* field;
        const char* text;
        QString prompt;  // empty: accepted
    } cases[] = {
        {"edit1003", "0", Range(kTimeout, 1, 10000)},
        {"edit1003", "10001", Range(kTimeout, 1, 10000)},
        {"edit1003", "1", {}},
        {"edit1003", "10000", {}},
        {"edit1002", "65536", Range(kPort, 0, 65535)},
        {"edit1002", "0", {}},
        {"edit1002", "65535", {}},
        {"edit1004", "0", {}},
        {"edit1004", "65536", Range(kMaxHosts, 0, 65535)},
        {"edit1005", "9", Range(kInterval, 10, 65535)},
        {"edit1005", "10", {}},
        {"edit1005", "65536", Range(kInterval, 10, 65535)},
        {"edit1003", "", kPositive},
        {"edit1003", "12a", kPositive},
        {"edit1002", "-1", kPositive},
        {"edit1004", "1 2", kPositive},
        {"edit1005", "٣٠", kPositive},  // digits of another script
        {"edit1003", " 300 ", {}},
        {"edit1003", "0300", {}},
        {"edit1002", "99999999999999999999", Range(kPort, 0, 65535)},
        {"editWakeFollow", "86400", {}},
        {"editWakeFollow", "86401", Range(kWakeFollow, 0, 86400)},
        {"editWakeFollow", "", kPositive},
    };
    for (const auto& c : cases) {
        // A fresh dialog for each case, so one case's text cannot carry into the next.
        Open();
        E(c.field)->setText(QString::fromUtf8(c.text));
        // The Ok answer is queued only when a prompt is expected, matching the one message box a
        // refusal opens.
        if (!c.prompt.isEmpty()) {
            answers.AnswerMessage(MsgAnswer::Ok);
        }
        // Counting before the press lets the check below demand exactly one new message.
        const size_t before = answers.Messages().size();
        const bool accepted = PressOk();
        EXPECT_EQ(accepted, c.prompt.isEmpty()) << c.field << " " << c.text;
        if (c.prompt.isEmpty()) {
            continue;
        }
        ASSERT_EQ(answers.Messages().size(), before + 1) << c.field << " " << c.text;
        EXPECT_EQ(answers.Messages().back().text, c.prompt) << c.field << " " << c.text;
        EXPECT_EQ(answers.Messages().back().title, "Nudger");
        EXPECT_TRUE(dlg->isVisible());
        // The refused field also ends with its whole text selected, ready to be typed over.
        EXPECT_EQ(FocusedControl(*dlg), c.field) << "the focus is on the offending field";
        EXPECT_EQ(E(c.field)->selectedText(), E(c.field)->text());
        // Reject closes the still-open dialog before the next case replaces it.
        dlg->reject();
    }
}

// The port is read before the host count and the interval, so here it is the first bad field. Only
// its prompt appears, and the later host-count and interval faults are never reported.
TEST_F(OptionDialog, FieldsAreReadInOrderAndTheFirstFailureStops) {
    Open(SomeOptions());
    E("edit1004")->setText("70000");  // first in tab order, but read after the port
    E("edit1002")->setText("70000");
    E("edit1005")->setText("1");
    Check("check1009")->setChecked(true);
    answers.AnswerMessage(MsgAnswer::Ok);
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(MessageTexts(), std::vector<QString>{Range(kPort, 0, 65535)});
    EXPECT_EQ(FocusedControl(*dlg), "edit1002");
    EXPECT_EQ(dlg->m_options.INIT_REFRESH, 0) << "reading stopped before the check boxes";
    EXPECT_EQ(dlg->m_options.ICMP_TIME_OUT, 450);
}

// Shown whole, however wide the value: the user sees what the prompt then refuses.
TEST_F(OptionDialog, NegativeValuesFromTheFileShowAsUnsignedAndAreRefused) {
    // The member pointer lets one loop set a single 32-bit option to -1 while the rest keep their
    // defaults.
    const struct {
        const char* field;
        int32_t Options::*option;
        QString prompt;
    } cases[] = {
        {"edit1003", &Options::ICMP_TIME_OUT, Range(kTimeout, 1, 10000)},
        {"edit1005", &Options::TIMER_INTERVAL, Range(kInterval, 10, 65535)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Options o;
        o.*c.option = -1;
        Open(o);
        QLineEdit* edit = E(c.field);
        // -1 in 32 bits read as unsigned is 4294967295, the widest value such a field can show, so
        // the width check below covers the longest possible text.
        EXPECT_EQ(edit->text(), "4294967295");
        // Compares the text's pixel width with the room TextRoom leaves, so no digit is hidden
        // behind the frame.
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), TextRoom(*edit));
        answers.AnswerMessage(MsgAnswer::Ok);
        // The shown value is above every upper bound, so Ok answers with the field's range prompt.
        EXPECT_FALSE(PressOk());
        EXPECT_EQ(MessageTexts().back(), c.prompt);
        dlg->reject();
    }
}

TEST_F(OptionDialog, DigitFieldsRefuseTypedLettersButTakePastedOnes) {
    Open();
    // Typing goes through the field's key filter, while insert sets the text directly, as pasting
    // does.
    QLineEdit* timeout = E("edit1003");
    timeout->setFocus();
    timeout->selectAll();
    // Of "1a2-b3 " only the digits survive typing, giving "123"; the letters, the minus sign and
    // the space are dropped.
    QTest::keyClicks(timeout, "1a2-b3 ");
    EXPECT_EQ(timeout->text(), "123");
    timeout->insert("x");
    EXPECT_EQ(timeout->text(), "123x");
    // The pasted "x" reaches the Ok check, which answers with kPositive.
    answers.AnswerMessage(MsgAnswer::Ok);
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(MessageTexts(), std::vector<QString>{kPositive});
    EXPECT_EQ(timeout->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(OptionDialog, RadioButtonsEnableTheTextMarkControls) {
    Open();
    // The six controls TextMarkControls returns are enabled or disabled all together.
    const std::vector<bool> none(6, false);
    const std::vector<bool> all(6, true);
    EXPECT_EQ(TextMarkEnabled(), none);
    EXPECT_FALSE(Swatch("swatch1015")->IsFilled());

    // A click on a radio button updates m_options.ACTIVE_MARK_TYPE at once, not only on Ok.
    QTest::mouseClick(Radio("radio1018"), Qt::LeftButton);
    EXPECT_EQ(TextMarkEnabled(), all);
    EXPECT_TRUE(Swatch("swatch1015")->IsFilled());
    EXPECT_TRUE(Swatch("swatch1016")->IsFilled());
    EXPECT_EQ(dlg->m_options.ACTIVE_MARK_TYPE, 1);

    QTest::mouseClick(Radio("radio1017"), Qt::LeftButton);
    EXPECT_EQ(TextMarkEnabled(), none);
    EXPECT_EQ(dlg->m_options.ACTIVE_MARK_TYPE, 0);

    // A field that fails while the buttons are read leaves everything as it was, although
    // the button shows the new choice.
    E("edit1005")->setText("5");
    answers.AnswerMessage(MsgAnswer::Ok);
    QTest::mouseClick(Radio("radio1018"), Qt::LeftButton);
    EXPECT_EQ(MessageTexts(), std::vector<QString>{Range(kInterval, 10, 65535)});
    EXPECT_TRUE(Radio("radio1018")->isChecked());
    EXPECT_EQ(TextMarkEnabled(), none);
    EXPECT_EQ(dlg->m_options.ACTIVE_MARK_TYPE, 0);
    // As on Ok, the focus goes to the refused field.
    EXPECT_EQ(FocusedControl(*dlg), "edit1005");
}

TEST_F(OptionDialog, ArrowKeysInTheRadioGroupChooseTheStyle) {
    Open();
    Radio("radio1017")->setFocus();
    // Down moves both the check and the focus to radio1018 and enables the text-mark controls; Up
    // goes back and disables them.
    QTest::keyClick(Radio("radio1017"), Qt::Key_Down);
    EXPECT_TRUE(Radio("radio1018")->isChecked());
    EXPECT_EQ(FocusedControl(*dlg), "radio1018");
    EXPECT_EQ(TextMarkEnabled(), std::vector<bool>(6, true));
    QTest::keyClick(Radio("radio1018"), Qt::Key_Up);
    EXPECT_EQ(TextMarkEnabled(), std::vector<bool>(6, false));
}

TEST_F(OptionDialog, SwatchesShowTheirColoursOnlyForTheTextMark) {
    Options o;
    o.ACTIVE_MARK_TYPE = 1;
    o.ACTIVE_MARK_BACK_COLOR = {0, 255, 0};
    o.ACTIVE_MARK_TEXT_COLOR = {255, 0, 0};
    Open(o);
    // Filled, the swatch shows the back colour at both the centre pixel and the frame pixel.
    EXPECT_EQ(Shown(*Swatch("swatch1015")), std::make_pair(QColor(0, 255, 0), QColor(0, 255, 0)))
        << "the whole rectangle, frame included";
    EXPECT_EQ(Shown(*Swatch("swatch1016")).first, QColor(255, 0, 0));
    // After switching to the image mark only the frame is drawn, so the centre no longer shows the
    // colour.
    QTest::mouseClick(Radio("radio1017"), Qt::LeftButton);
    EXPECT_NE(Shown(*Swatch("swatch1015")).first, QColor(0, 255, 0)) << "only the frame";
    EXPECT_NE(Shown(*Swatch("swatch1016")).first, QColor(255, 0, 0));
}

TEST_F(OptionDialog, SwatchesOpenTheColourPicker) {
    Options o;
    // The text mark enables the swatches. The back and text colours stay at their Options
    // defaults, which the picker presets below show to be (0, 255, 0) and black.
    o.ACTIVE_MARK_TYPE = 1;
    Open(o);
    // Back colour, confirmed.
    answers.AnswerDialog([](QDialog& d) {
        auto& picker = dynamic_cast<QColorDialog&>(d);
        EXPECT_EQ(picker.objectName(), "colorPicker");
        EXPECT_EQ(picker.currentColor(), QColor(0, 255, 0)) << "preset to the swatch's colour";
        picker.setCurrentColor(QColor(12, 34, 56));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(Swatch("swatch1015"), Qt::LeftButton);
    // Accepting writes the picker's colour both into the swatch's value and into its painting.
    EXPECT_EQ(Swatch("swatch1015")->Color(), QColor(12, 34, 56));
    EXPECT_EQ(Shown(*Swatch("swatch1015")).first, QColor(12, 34, 56));
    // Text colour, cancelled: nothing changes.
    answers.AnswerDialog([](QDialog& d) {
        auto& picker = dynamic_cast<QColorDialog&>(d);
        EXPECT_EQ(picker.currentColor(), QColor(0, 0, 0));
        picker.setCurrentColor(QColor(255, 255, 255));
        return int(QDialog::Rejected);
    });
    // Rejecting leaves the swatch at its old colour, even though the picker's colour was changed.
    QTest::mouseClick(Swatch("swatch1016"), Qt::LeftButton);
    EXPECT_EQ(Swatch("swatch1016")->Color(), QColor(0, 0, 0));
    // Text colour, confirmed.
    answers.AnswerDialog([](QDialog& d) {
        dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(1, 2, 3));
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(Swatch("swatch1016"), Qt::LeftButton);
    // Ok reads both swatch colours into m_options.
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dlg->m_options.ACTIVE_MARK_BACK_COLOR, (Rgb{12, 34, 56}));
    EXPECT_EQ(dlg->m_options.ACTIVE_MARK_TEXT_COLOR, (Rgb{1, 2, 3}));
}

TEST_F(OptionDialog, DisabledSwatchesTakeNoClicks) {
    Open();  // image mark
    QTest::mouseClick(Swatch("swatch1015"), Qt::LeftButton);
    QTest::mouseClick(Swatch("swatch1016"), Qt::LeftButton);
    // No picker was asked for: the script would report an unanswered dialog.
    ASSERT_TRUE(PressOk());
    // The back colour stays at its default, since no click reached a swatch.
    EXPECT_EQ(dlg->m_options.ACTIVE_MARK_BACK_COLOR, Options{}.ACTIVE_MARK_BACK_COLOR);
}

TEST_F(OptionDialog, MarkTextHoldsAtMost127Bytes) {
    Options o;
    o.ACTIVE_MARK_TYPE = 1;
    Open(o);
    QLineEdit* mark = E("edit1021");
    mark->clear();
    // The repeated text is three characters of three UTF-8 bytes each, so ten repeats make 90
    // bytes.
    mark->insert(QString::fromUtf8("稼働中").repeated(10));  // 90 bytes
    mark->insert(QString::fromUtf8("稼働中").repeated(10));
    // Of the 180 bytes inserted, the field keeps 42 characters, or 126 bytes. A 43rd character
    // would bring it to 129, past the 127-byte limit, so the cut falls at a whole character.
    EXPECT_EQ(mark->text(), QString::fromUtf8("稼働中").repeated(14));  // 126 bytes
    ASSERT_TRUE(PressOk());
    // ACTIVE_MARK_TEXT holds bytes, so its size is 126 rather than 42.
    EXPECT_EQ(dlg->m_options.ACTIVE_MARK_TEXT.size(), 126u);

    // A longer text from the settings file is cut the same way.
    o.ACTIVE_MARK_TEXT = std::string(200, '*');
    Open(o);
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(dlg->m_options.ACTIVE_MARK_TEXT, std::string(127, '*'));
}

TEST_F(OptionDialog, CancelChangesNothing) {
    Open(SomeOptions());
    // Edits that Ok would have read; Cancel must not copy them.
    E("edit1003")->setText("77");
    Check("check1009")->setChecked(true);
    // button2 is the Cancel button.
    Button(*dlg, "button2")->click();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(dlg->m_options, SomeOptions());
}

}  // namespace

// The presence settings: the port list as the settings file reads it (one rule), refused
// with a prompt that names the field and the entry, and the MAC check; both in and out.
TEST_F(OptionDialog, PresenceFieldsAreShownCheckedAndHandedBack) {
    Options options;
    // The field shows the stored list exactly as given.
    options.PRESENCE_TCP_PORTS = "22,445";
    options.PRESENCE_CHECK_MAC = 0;
    Open(options);
    EXPECT_EQ(E("editPresencePorts")->text(), "22,445");
    EXPECT_FALSE(Check("checkPresenceMac")->isChecked());
    EXPECT_EQ(Control<QLabel>(*dlg, "labelPresencePorts")->text(), "TCP ports checked:");
    dlg->reject();

    // The prompt for more than eight entries; exactly eight are still accepted.
    const QString many = QStringLiteral("TCP ports checked: at most 8 ports.");
    // Entries are trimmed, empty ones are dropped and a repeated port is kept once, so " 3389 ,
    // 22,,22 " is stored as "3389,22". Only commas separate entries, so "22;80" is refused as one
    // entry. The prompt quotes the refused entry alone, as "65536,22" shows.
    const struct {
        const char* text;
        QString prompt;  // empty: accepted
        std::string stored;
    } cases[] = {
        {" 3389 , 22,,22 ", {}, "3389,22"},
        {"", {}, ""},  // echo only
        {"1,2,3,4,5,6,7,8", {}, "1,2,3,4,5,6,7,8"},
        {"22,ssh", "TCP ports checked: \"ssh\" is not a port number from 1 to 65535.", ""},
        {"0", "TCP ports checked: \"0\" is not a port number from 1 to 65535.", ""},
        {"65536,22", "TCP ports checked: \"65536\" is not a port number from 1 to 65535.", ""},
        {"22;80", "TCP ports checked: \"22;80\" is not a port number from 1 to 65535.", ""},
        {"1,2,3,4,5,6,7,8,9", many, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Open();
        E("editPresencePorts")->setText(QString::fromUtf8(c.text));
        // Unchecking the MAC box in every case lets each accepted case check that
        // PRESENCE_CHECK_MAC comes back as 0.
        Check("checkPresenceMac")->setChecked(false);
        if (!c.prompt.isEmpty()) {
            answers.AnswerMessage(MsgAnswer::Ok);
        }
        const size_t before = answers.Messages().size();
        const bool accepted = PressOk();
        EXPECT_EQ(accepted, c.prompt.isEmpty());
        if (accepted) {
            EXPECT_EQ(dlg->m_options.PRESENCE_TCP_PORTS, c.stored);
            EXPECT_EQ(dlg->m_options.PRESENCE_CHECK_MAC, 0);
            continue;
        }
        ASSERT_EQ(answers.Messages().size(), before + 1);
        EXPECT_EQ(answers.Messages().back().text, c.prompt);
        EXPECT_EQ(FocusedControl(*dlg), "editPresencePorts");
        // A refused list leaves PRESENCE_TCP_PORTS at its default.
        EXPECT_EQ(dlg->m_options.PRESENCE_TCP_PORTS, Options{}.PRESENCE_TCP_PORTS);
        dlg->reject();
    }
}

TEST_F(OptionDialog, PresenceFieldsInJapanese) {
    // The destructor restores English however the test ends, so later tests see the English texts.
    struct BackToEnglish {
        ~BackToEnglish() { res::SetLanguage(res::Language::English); }
    } restore;
    res::SetLanguage(res::Language::Japanese);
    Open();
    EXPECT_EQ(Control<QLabel>(*dlg, "labelPresencePorts")->text(), "確認する TCP ポート:");
    EXPECT_EQ(Check("checkPresenceMac")->text(),
              "ホストのアドレスにいる別のマシンを MAC アドレスで見分ける");
    // "http" is not a number, so the Japanese form of the port prompt quotes it.
    E("editPresencePorts")->setText("http");
    answers.AnswerMessage(MsgAnswer::Ok);
    EXPECT_FALSE(PressOk());
    EXPECT_EQ(answers.Messages().back().text,
              "確認する TCP ポート: 「http」は 1 から 65535 までのポート番号ではありません。");
    dlg->reject();
}
