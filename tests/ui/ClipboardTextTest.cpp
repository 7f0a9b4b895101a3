// The clipboard in plain UTF-8 text.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "tests/ui/UiTest.h"
#include "ui/window/ClipboardText.h"

namespace {

class Clipboard : public ::testing::Test {
  protected:
    // Each test starts from an empty clipboard, so it never reads what an earlier test left
    // behind.
    void SetUp() override {
        TestApp();
        QGuiApplication::clipboard()->clear();
    }
};

TEST_F(Clipboard, TextRoundTripsWithItsSizeInBytesAndTheNul) {
    const std::string text = "pc01,comment,10.0.0.1,255.0.0.0,00:11:22:33:44:55\nホスト,,,,";
    // CLIP_SetText returns 1 on success. CLIP_GetText returns the byte count including the
    // terminating NUL. The Japanese characters take three UTF-8 bytes each, so the expected size
    // is text.size() + 1, not the character count plus one.
    EXPECT_EQ(CLIP_SetText(text), 1);
    std::string read;
    EXPECT_EQ(CLIP_GetText(read), static_cast<int>(text.size()) + 1);
    EXPECT_EQ(read, text);
    // The text is the clipboard's only content.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{"text/plain"});
}

TEST_F(Clipboard, EmptyTextIsRefusedAndLeavesTheClipboardAlone) {
    ASSERT_EQ(CLIP_SetText("kept"), 1);
    // Both an empty text and a text that starts with a NUL are refused with 0. The earlier "kept"
    // stays, read back as 4 bytes plus the NUL, which is 5.
    EXPECT_EQ(CLIP_SetText(""), 0);
    EXPECT_EQ(CLIP_SetText(std::string_view("\0tail", 5)), 0);
    std::string read;
    EXPECT_EQ(CLIP_GetText(read), 5);
    EXPECT_EQ(read, "kept");
}

TEST_F(Clipboard, TextEndsAtItsFirstNul) {
    // Everything after the first NUL is dropped: "ab\0cd" is stored as "ab" and read back as 3
    // bytes.
    EXPECT_EQ(CLIP_SetText(std::string_view("ab\0cd", 5)), 1);
    std::string read;
    EXPECT_EQ(CLIP_GetText(read), 3);
    EXPECT_EQ(read, "ab");
}

TEST_F(Clipboard, NoPlainTextGivesZero) {
    std::string read = "stale";
    EXPECT_EQ(CLIP_GetText(read), 0);
    EXPECT_EQ(read, "");
    // setMimeData takes ownership of the object, so the test does not delete it.
    auto* image = new QMimeData;
    image->setData("image/png", QByteArray("\x89PNG", 4));
    QGuiApplication::clipboard()->setMimeData(image);
    EXPECT_EQ(CLIP_GetText(read), 0);
    // A text of no characters is a block of one byte.
    QGuiApplication::clipboard()->setText(QString());
    auto* empty = new QMimeData;
    empty->setText(QString(""));
    QGuiApplication::clipboard()->setMimeData(empty);
    const int size = CLIP_GetText(read);
    // For an empty plain text the test accepts either 0 or 1; in both cases the string read back
    // is empty.
    EXPECT_TRUE(size == 0 || size == 1) << size;
    EXPECT_EQ(read, "");
}

}  // namespace
