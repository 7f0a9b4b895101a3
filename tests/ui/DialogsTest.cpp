// The pieces every dialog is built from: dialog units, the IP address control and the byte
// limit of text fields.
#include "tests/ui/DialogsTest.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QSignalSpy>

#include "ui/kit/DialogUnits.h"
#include "ui/kit/LineEditRules.h"

namespace {

// ---- Dialog units ---------------------------------------------------------------------------

TEST(DialogUnitsTest, ConvertsEachValueRoundedAsThePlatformDoes) {
    const DialogUnits units(7, 15);  // average width 7, height 15
    const struct {
        int units;
        int x;
        int y;
    } cases[] = {{0, 0, 0},   {1, 2, 2},    {2, 4, 4},    {3, 5, 6},       {4, 7, 8},
                 {8, 14, 15}, {13, 23, 24}, {50, 88, 94}, {253, 443, 474}, {-2, -4, -4}};
    for (const auto& c : cases) {
        EXPECT_EQ(units.X(c.units), c.x) << c.units;
        EXPECT_EQ(units.Y(c.units), c.y) << c.units;
    }
    // Position and size convert separately: a control keeps its size wherever it stands.
    EXPECT_EQ(units.Rect(1, 3, 1, 3), QRect(2, 6, 2, 6));
    EXPECT_EQ(units.Rect(2, 1, 3, 1), QRect(4, 2, 5, 2));
    EXPECT_EQ(units.Size(253, 137), QSize(443, 257));
}

TEST(DialogUnitsTest, BaseUnitsAreTheFontsAverageLetterWidthAndHeight) {
    TestApp();
    for (const int points : {8, 9, 12, 20}) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        const QFontMetrics metrics(font);
        const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        const DialogUnits units(font);
        EXPECT_EQ(units.BaseX(), qRound(letters / 52.0)) << points;
        EXPECT_EQ(units.BaseY(), metrics.height()) << points;
        // Wider than a narrow letter, narrower than a wide one: an average, not a maximum.
        EXPECT_GT(units.BaseX(), metrics.horizontalAdvance(QLatin1Char('i')));
        EXPECT_LT(units.BaseX(), metrics.horizontalAdvance(QLatin1Char('W')));
        EXPECT_EQ(units.X(4), units.BaseX());
        EXPECT_EQ(units.Y(8), units.BaseY());
    }
}

// ---- IP address control ---------------------------------------------------------------------

class IpAddressControl : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        window.resize(300, 60);
        ip = new IpAddressEdit(&window);
        ip->setGeometry(10, 10, 200, 26);
        ShowActive(window);
        ip->setFocus();
    }

    QDialog window;
    IpAddressEdit* ip = nullptr;
};

TEST_F(IpAddressControl, StartsBlankAndCountsFilledFields) {
    std::uint32_t address = 1;
    EXPECT_EQ(ip->GetAddress(address), 0);
    EXPECT_EQ(address, 0u);
    EXPECT_TRUE(ip->IsBlank());

    ip->Field(0)->setText("192");
    ip->Field(2)->setText("7");
    EXPECT_EQ(ip->GetAddress(address), 2);
    EXPECT_EQ(address, 0xC0000700u) << "blank fields read as 0";

    ip->SetAddress(0x0A000105u);
    EXPECT_EQ(IpText(*ip), "10.0.1.5");
    EXPECT_EQ(ip->GetAddress(address), 4);
    EXPECT_EQ(address, 0x0A000105u);
    ip->ClearAddress();
    EXPECT_EQ(IpText(*ip), "...");
}

TEST_F(IpAddressControl, TypingMovesThroughTheFields) {
    EXPECT_EQ(window.focusWidget(), ip->Field(0));
    TypeKeys(window, "192168");  // a third digit moves on
    EXPECT_EQ(window.focusWidget(), ip->Field(2));
    TypeKeys(window, "1.5");  // so does a dot
    EXPECT_EQ(IpText(*ip), "192.168.1.5");

    // Backspace in an empty field goes back into the one before.
    ip->Field(3)->clear();
    QTest::keyClick(ip->Field(3), Qt::Key_Backspace);
    EXPECT_EQ(window.focusWidget(), ip->Field(2));
    QTest::keyClick(window.focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(IpText(*ip), "192.168..");

    // Letters and signs never enter a field; a number above 255 becomes 255.
    ip->ClearAddress();
    ip->Field(0)->setFocus();
    TypeKeys(window, "a-9");
    EXPECT_EQ(ip->Field(0)->text(), "9");
    ip->Field(1)->setFocus();
    TypeKeys(window, "999");
    EXPECT_EQ(ip->Field(1)->text(), "255");
}

// An address typed with its dots over the one shown: the dot after a third digit separates
// the numbers, it does not move on a second time (the fields ahead are not empty).
TEST_F(IpAddressControl, DotsTypedAfterAThirdDigitDoNotSkipAField) {
    const struct {
        std::uint32_t shown;
        const char* typed;
        const char* expected;
    } cases[] = {
        {0xFF000000u, "255.255.255.0", "255.255.255.0"},
        {0x0AFFFFFEu, "10.1.1.200", "10.1.1.200"},
        {0x0A000001u, "192.168.100.1", "192.168.100.1"},
        {0u, "123.45.6.7", "123.45.6.7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ip->SetAddress(c.shown);
        ip->Field(0)->setFocus();
        ip->Field(0)->selectAll();
        TypeKeys(window, c.typed);
        EXPECT_EQ(IpText(*ip).toStdString(), c.expected);
    }
    // A dot after the move still moves on when it is typed again, as after any number.
    ip->SetAddress(0x01020304u);
    ip->Field(0)->setFocus();
    ip->Field(0)->selectAll();
    TypeKeys(window, "100..9");
    EXPECT_EQ(IpText(*ip).toStdString(), "100.2.9.4");
}

TEST_F(IpAddressControl, SignalsUserChangesOnly) {
    QSignalSpy changed(ip, &IpAddressEdit::fieldChanged);
    ip->SetAddress(0x01020304u);
    ip->ClearAddress();
    EXPECT_EQ(changed.count(), 0);

    TypeKeys(window, "17");
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 0);
    EXPECT_EQ(changed.at(1).at(1).toInt(), 17);
    QTest::keyClick(ip->Field(0), Qt::Key_Backspace);
    QTest::keyClick(ip->Field(0), Qt::Key_Backspace);
    ASSERT_EQ(changed.count(), 4);
    EXPECT_EQ(changed.at(3).at(1).toInt(), -1) << "a blank field";
}

// ---- Byte limits of text fields -------------------------------------------------------------

TEST_F(DialogTest, ByteLimitCutsWhatIsInsertedOnACharacterBoundary) {
    const struct {
        const char* before;
        int cursor;
        const char* inserted;
        const char* after;
    } cases[] = {
        {"", 0, "日本語", "日本"},        // 9 bytes into 7: two characters fit
        {"ab", 2, "日本語", "ab日"},      // 5 bytes; a second one would make 8
        {"abcd", 2, "日本語", "ab日cd"},  // the text around the insertion stays whole
        {"abcdef", 6, "日", "abcdef"},    // one byte left: a 3-byte character is refused
        {"abcdef", 6, "x", "abcdefx"},    // exactly at the limit
        {"abcdefg", 3, "x", "abcdefg"},   // full: typing is refused
        {"", 0, "😀😀", "😀"},               // 4-byte characters are never split
        {"ab", 0, "é日本", "é日ab"},      // 2 + 3 bytes, then ab
    };
    for (const auto& c : cases) {
        QLineEdit edit;
        LimitUtf8Bytes(&edit, 7);
        edit.setText(QString::fromUtf8(c.before));
        edit.setCursorPosition(c.cursor);
        edit.insert(QString::fromUtf8(c.inserted));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.after)) << c.before << " + " << c.inserted;
        EXPECT_LE(edit.text().toUtf8().size(), 7);
    }
}

TEST_F(DialogTest, ByteLimitHoldsForTypingPastingAndText) {
    QDialog window;
    auto* edit = new QLineEdit(&window);
    LimitUtf8Bytes(edit, 10);
    ShowActive(window);
    edit->setFocus();

    QTest::keyClicks(edit, "abcdefghijkl");
    EXPECT_EQ(edit->text(), "abcdefghij");

    edit->clear();
    QApplication::clipboard()->setText(QString::fromUtf8("日本語のテキスト"));
    edit->paste();
    EXPECT_EQ(edit->text(), QString::fromUtf8("日本語"));

    edit->setText(QString::fromUtf8("ホスト名前です"));  // from code, too long behind the cursor
    EXPECT_EQ(edit->text(), QString::fromUtf8("ホスト"));

    EXPECT_EQ(CutToUtf8Bytes(QString::fromUtf8("aあいう"), 6), QString::fromUtf8("aあ"));
    EXPECT_EQ(CutToUtf8Bytes(QString::fromUtf8("aあいう"), 7), QString::fromUtf8("aあい"));
    EXPECT_EQ(CutToUtf8Bytes(QStringLiteral("short"), 127), "short");
}

}  // namespace
