// Qt's own texts follow the chosen language: the standard buttons of the message boxes, the
// colour dialog of the options dialog and the edit fields' context menu.
#include <QAbstractButton>
#include <QColorDialog>
#include <QMenu>
#include <QMessageBox>

#include "res/Resources.h"
#include "tests/ui/DialogsTest.h"
#include "ui/kit/ColorSwatch.h"
#include "ui/kit/MessageBox.h"
#include "ui/dialogs/OptionDlg.h"
#include "ui/window/QtTranslations.h"

namespace {

class QtTranslations : public DialogTest {
  protected:
    void TearDown() override {
        ApplyLanguage(res::Language::English);
        DialogTest::TearDown();
    }

    struct Texts {
        QString yes, no, colourTitle, undo;
    };

    // What the user meets in the current language: a question box's buttons (the box is built
    // as the program shows it, but never run), the title of the colour picker the options
    // dialog opens and the first entry of an edit field's context menu.
    Texts Observe() {
        Texts texts;
        const auto question = MakeMessageBox(nullptr, "?", MsgButtons::YesNo, "Nudger");
        texts.yes = question->button(QMessageBox::Yes)->text();
        texts.no = question->button(QMessageBox::No)->text();
        EXPECT_EQ(question->button(QMessageBox::Ok), nullptr);

        Options options;
        options.ACTIVE_MARK_TYPE = 1;  // the swatches take clicks
        COptionDlg dlg(options);
        ShowActive(dlg);
        answers.AnswerDialog([&texts](QDialog& picker) {
            EXPECT_NE(qobject_cast<QColorDialog*>(&picker), nullptr);
            texts.colourTitle = picker.windowTitle();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(Control<ColorSwatch>(dlg, "swatch1015"), Qt::LeftButton);
        const std::unique_ptr<QMenu> menu(Edit(dlg, "edit1003")->createStandardContextMenu());
        if (!menu->actions().isEmpty()) {
            texts.undo = menu->actions().front()->text();
        }
        dlg.reject();
        return texts;
    }
};

TEST_F(QtTranslations, JapaneseWindowShowsQtsOwnTextsInJapanese) {
    ASSERT_TRUE(ApplyLanguage(res::Language::Japanese))
        << "Qt's Japanese translations (qt6-translations-l10n) are not installed";
    const Texts japanese = Observe();
    EXPECT_EQ(japanese.yes, QStringLiteral("はい(&Y)"));
    EXPECT_EQ(japanese.no, QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(japanese.colourTitle, QStringLiteral("色を選択"));
    EXPECT_TRUE(japanese.undo.startsWith(QStringLiteral("元に戻す")))
        << japanese.undo.toStdString();
}

// Back to English: the Japanese translator is gone, not merely joined by another.
TEST_F(QtTranslations, EnglishAfterJapaneseShowsQtsEnglishTexts) {
    ASSERT_TRUE(ApplyLanguage(res::Language::Japanese));
    ASSERT_TRUE(ApplyLanguage(res::Language::English));
    EXPECT_EQ(res::CurrentLanguage(), res::Language::English);
    const Texts english = Observe();
    EXPECT_EQ(english.yes, "&Yes");
    EXPECT_EQ(english.no, "&No");
    EXPECT_EQ(english.colourTitle, "Select Color");
    EXPECT_TRUE(english.undo.startsWith("&Undo")) << english.undo.toStdString();
}

}  // namespace
