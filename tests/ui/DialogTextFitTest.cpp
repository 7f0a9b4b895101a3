// Every push button and label of every dialog shows its whole text, in English, in Japanese
// and in the pseudo-language, whose texts are 40% longer than the English: a button is at least as
// wide as its text plus the style's margins, a label's text laid out in its rectangle (wrapped
// where the label wraps) stays inside it.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>
#include <limits>
#include <ostream>

#include "res/Resources.h"
#include "tests/ui/UiTest.h"
#include "ui/dialogs/AboutDlg.h"
#include "ui/dialogs/CollectHostDlg.h"
#include "ui/dialogs/CollectProcDlg.h"
#include "ui/kit/DialogUnits.h"
#include "ui/dialogs/GetHostDlg.h"
#include "ui/dialogs/GetIpDlg.h"
#include "ui/dialogs/GetMacAddrDlg.h"
#include "ui/dialogs/HostAdvancedDlg.h"
#include "ui/dialogs/HostEditDlg.h"
#include "ui/dialogs/OptionDlg.h"
#include "ui/dialogs/SendIcmpDlg.h"

namespace res {
// The test's parameter by its tag, not as bytes.
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.Tag();
}
}  // namespace res

namespace {

// The width a button needs for its text: the text (its mnemonic marker hidden) and what the
// style puts around the contents of a button without text.
int ButtonWidthForText(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.features = button.autoDefault() || button.isDefault()
                          ? QStyleOptionButton::AutoDefaultButton
                          : QStyleOptionButton::None;
    const QSize margins =
        button.style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), &button);
    return button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width() + margins.width();
}

// The rectangle the label's text takes when laid out from the label's top left corner.
QRect LabelTextRect(const QLabel& label) {
    const QRect room = label.contentsRect();
    const int flags = label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    return label.fontMetrics().boundingRect(
        QRect(0, 0, room.width(), std::numeric_limits<int>::max() / 2), flags, label.text());
}

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(QWidget& owner)> make;
};

const Options kOptions;

const DialogCase kDialogs[] = {
    {"About", [](QWidget&) { return std::make_unique<CAboutDlg>(); }},
    {"CollectHost", [](QWidget&) { return std::make_unique<CCollectHostDlg>(); }},
    {"CollectProc", [](QWidget& owner) { return std::make_unique<CCollectProcDlg>(&owner); }},
    {"GetHost", [](QWidget&) { return std::make_unique<CGetHostDlg>(); }},
    {"GetIp", [](QWidget&) { return std::make_unique<CGetIpDlg>(); }},
    {"GetMacAddr", [](QWidget&) { return std::make_unique<CGetMacAddrDlg>(); }},
    {"HostEdit", [](QWidget&) { return std::make_unique<CHostEditDlg>(); }},
    {"HostAdvanced", [](QWidget&) { return std::make_unique<CHostAdvancedDlg>(); }},
    {"Option", [](QWidget&) { return std::make_unique<COptionDlg>(kOptions); }},
    {"SendIcmp", [](QWidget&) { return std::make_unique<CSendIcmpDlg>(kOptions); }},
};

class DialogTextFit : public ::testing::TestWithParam<res::Language> {
  protected:
    void SetUp() override {
        TestApp();
        res::SetLanguage(GetParam());
    }
    void TearDown() override { res::SetLanguage(res::Language::English); }
};

TEST_P(DialogTextFit, EveryButtonAndLabelShowsItsWholeText) {
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        std::unique_ptr<QDialog> dialog = c.make(owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();  // as the user meets it: polished and laid out
        const QRect client = dialog->rect();
        // What grows to fit its text keeps the template's margin to the edges (7 units).
        const QRect inside =
            client.marginsRemoved(QMargins(1, 0, 1, 0) * (DialogUnits(dialog->font()).X(7) - 1));
        int checked = 0;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString() + " \"" + button->text().toStdString() +
                         "\"");
            EXPECT_GE(button->width(), ButtonWidthForText(*button));
            EXPECT_TRUE(inside.contains(button->geometry()));
            ++checked;
        }
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || label->text() == QStringLiteral(".")) {
                continue;  // the icon, and the dots of the address controls
            }
            SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() +
                         "\"");
            const QRect text = LabelTextRect(*label);
            EXPECT_LE(text.width(), label->contentsRect().width());
            EXPECT_LE(text.height(), label->contentsRect().height());
            EXPECT_TRUE(client.contains(label->geometry()));
            ++checked;
        }
        EXPECT_GT(checked, 1) << "the dialog's controls were not found";
        dialog->hide();
    }
}

// The pseudo-language's texts are really there: a fallback to English would fit and pass.
TEST(PseudoLanguage, DialogsShowItsTexts) {
    TestApp();
    res::SetLanguage(res::Language::Pseudo);
    CHostEditDlg dialog;
    res::SetLanguage(res::Language::English);
    EXPECT_TRUE(dialog.windowTitle().startsWith(QLatin1Char('[')))
        << dialog.windowTitle().toStdString();
    int bracketed = 0;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        bracketed += label->text().startsWith(QLatin1Char('[')) ? 1 : 0;
    }
    EXPECT_GE(bracketed, 5);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogTextFit,
                         ::testing::Values(res::Language::English, res::Language::Japanese,
                                           res::Language::Pseudo),
                         [](const ::testing::TestParamInfo<res::Language>& language) {
                             return language.param == res::Language::English    ? "English"
                                    : language.param == res::Language::Japanese ? "Japanese"
                                                                                : "Pseudo";
                         });

}  // namespace
