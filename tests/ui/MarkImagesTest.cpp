// The two active-mark images: built-in bulbs, or active.bmp and inactive.bmp beside the
// executable.
#include <QImage>

#include "res/Resources.h"
#include "tests/ui/UiTest.h"
#include "ui/hostlist/MarkImages.h"

namespace {

// Opaque pure blue; the built-in pictures are expected to lose this colour, and kBlueMask is the
// same colour as the Rgb option the loader takes.
constexpr QRgb kBlue = 0xFF0000FF;
constexpr Rgb kBlueMask{0, 0, 255};

// Each test gets a fresh TempDir, and that directory's path plus a trailing slash is what
// LoadMarkImageList is given.
class MarkImages : public ::testing::Test {
  protected:
    void SetUp() override { TestApp(); }
    std::string Dir() const { return dir.Path() + "/"; }
    void Save(const QImage& image, const char* name, const char* format) {
        // A fatal assertion here only leaves this helper, so a failed save is reported but the
        // calling test goes on.
        ASSERT_TRUE(image.save(QString::fromStdString(dir.File(name)), format));
    }
    TempDir dir;
};

// The built-in picture as the list should show it: its blue made transparent.
QImage Expected(const QImage& builtIn, QRgb transparent) {
    // The strip cut is converted to RGB32 first, so the expected image starts from opaque pixels
    // before its blue is cleared.
    return MakeColourTransparent(builtIn.convertToFormat(QImage::Format_RGB32), transparent);
}

// Converting both sides to one format lets only the pixel values decide equality.
bool SameImage(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

QImage Filled(int size, QRgb colour) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// With no files, image 0 is the 16 x 16 cut of resource 138 at x 0 and image 1 the cut at x 16,
// each with blue cleared.
TEST_F(MarkImages, WithoutFilesTheBuiltInStripIsUsed) {
    const MarkImageList images = LoadMarkImageList(Dir(), kBlueMask);
    const QImage strip = res::Bitmap(138);
    ASSERT_EQ(images[0].size(), QSize(16, 16));
    EXPECT_TRUE(SameImage(images[0], Expected(strip.copy(0, 0, 16, 16), kBlue)));
    EXPECT_TRUE(SameImage(images[1], Expected(strip.copy(16, 0, 16, 16), kBlue)));
    EXPECT_FALSE(SameImage(images[0], images[1]));
    // Transparent background, opaque bulb.
    EXPECT_EQ(qAlpha(images[0].pixel(0, 0)), 0);
    // (8, 6) lies inside the bulb, so it keeps full alpha.
    EXPECT_EQ(qAlpha(images[1].pixel(8, 6)), 255);
}

// Only active.bmp exists, so both images come from the strip, and the expected images clear blue
// even though the mask given is magenta.
TEST_F(MarkImages, ALoneFileIsNotUsedAndTheStripIgnoresTheMaskOption) {
    Save(Filled(16, qRgb(255, 0, 0)), "active.bmp", "BMP");
    const MarkImageList images = LoadMarkImageList(Dir(), Rgb{255, 0, 255});
    const QImage strip = res::Bitmap(138);
    EXPECT_TRUE(SameImage(images[0], Expected(strip.copy(0, 0, 16, 16), kBlue)));
    EXPECT_TRUE(SameImage(images[1], Expected(strip.copy(16, 0, 16, 16), kBlue)));
}

// 32 x 32 pictures of 2 x 2 blocks: scaled to 16 x 16 by dropping pixels, never averaging.
TEST_F(MarkImages, FilesAreScaledWithoutSmoothing) {
    // Pixel (x, y) takes its colour from block (x/2, y/2); for example, pixel (5, 2) is in block
    // (2, 1), giving qRgb(32, 16, 200).
    QImage picture(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture.setPixel(x, y, qRgb((x / 2) * 16, (y / 2) * 16, ((x / 2 + y / 2) % 2) * 200));
        }
    }
    Save(picture, "inactive.bmp", "BMP");
    Save(picture.mirrored(true, false), "active.bmp", "BMP");
    // No pixel is Rgb{1, 2, 3}, so nothing turns transparent and exact values can be compared.
    const MarkImageList images = LoadMarkImageList(Dir(), Rgb{1, 2, 3});
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(images[0].pixel(x, y), qRgb(x * 16, y * 16, ((x + y) % 2) * 200));
            // Target (x, y) must equal the source pixel at (2x, 2y) of the mirrored picture.
            EXPECT_EQ(images[1].pixel(x, y), picture.mirrored(true, false).pixel(2 * x, 2 * y));
        }
    }
}

TEST_F(MarkImages, TheMaskColourOfTheOptionBecomesTransparent) {
    // The background is magenta, with a (250, 200, 0) main diagonal and a blue anti-diagonal; (5,
    // 5) lies on the first and (5, 10) on the second.
    QImage picture = Filled(16, qRgb(255, 0, 255));
    for (int i = 4; i < 12; ++i) {
        picture.setPixel(i, i, qRgb(250, 200, 0));
        picture.setPixel(i, 15 - i, qRgb(0, 0, 255));  // blue stays: it is not the mask
    }
    Save(picture, "inactive.bmp", "BMP");
    Save(picture, "active.bmp", "BMP");
    const MarkImageList images = LoadMarkImageList(Dir(), Rgb{255, 0, 255});
    for (const QImage& image : images) {
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(15, 0)), 0);
        EXPECT_EQ(image.pixel(5, 5), qRgb(250, 200, 0));
        EXPECT_EQ(image.pixel(5, 10), qRgb(0, 0, 255));
    }
}

// Any format Qt reads is taken whatever the name says; an unreadable file gives only its own
// image from the built-in single bulb (which keeps its blue when the mask is another colour).
TEST_F(MarkImages, ContentDecidesTheFormatAndAnUnreadableFileFallsBackAlone) {
    // PNG data is stored under a .bmp name, and active.bmp holds text that Qt cannot read.
    Save(Filled(16, qRgb(10, 20, 30)), "inactive.bmp", "PNG");
    TempDir::WriteFile(dir.File("active.bmp"), "this is no picture");
    MarkImageList images = LoadMarkImageList(Dir(), kBlueMask);
    EXPECT_EQ(images[0].pixel(3, 3), qRgb(10, 20, 30));
    EXPECT_TRUE(SameImage(images[1], Expected(res::Bitmap(139), kBlue)));

    // The mask now equals the inactive fill, so that pixel turns transparent, while resource 139
    // keeps its blue.
    images = LoadMarkImageList(Dir(), Rgb{10, 20, 30});
    EXPECT_EQ(qAlpha(images[0].pixel(3, 3)), 0);
    EXPECT_TRUE(SameImage(images[1], res::Bitmap(139).convertToFormat(QImage::Format_RGB32)));
    EXPECT_EQ(images[1].pixel(0, 0), kBlue);

    // An empty file is unreadable too, so the inactive image now falls back to resource 140.
    TempDir::WriteFile(dir.File("inactive.bmp"), "");
    images = LoadMarkImageList(Dir(), kBlueMask);
    EXPECT_TRUE(SameImage(images[0], Expected(res::Bitmap(140), kBlue)));
}

// A picture with alpha is blended over the canvas: black before the first, the inactive image
// before the second.
TEST_F(MarkImages, PicturesWithAlphaAreBlendedOverTheCanvas) {
    // Half-transparent white blended over black gives grey near 128, with 2 allowed for rounding.
    QImage half(16, 16, QImage::Format_ARGB32);
    half.fill(qRgba(255, 255, 255, 128));
    Save(half, "inactive.bmp", "PNG");
    // The image is transparent except for one green pixel, so at (5, 5) the active image shows the
    // inactive grey beneath it.
    QImage clear(16, 16, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixel(0, 0, qRgba(0, 255, 0, 255));
    Save(clear, "active.bmp", "PNG");
    const MarkImageList images = LoadMarkImageList(Dir(), Rgb{1, 1, 1});
    const QRgb grey = images[0].pixel(5, 5);
    EXPECT_EQ(qAlpha(grey), 255);
    EXPECT_NEAR(qRed(grey), 128, 2);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(images[1].pixel(5, 5), grey);
    EXPECT_EQ(images[1].pixel(0, 0), qRgb(0, 255, 0));
}

TEST(MakeColourTransparent, OnlyExactlyThatColour) {
    TestApp();
    QImage picture(3, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 255));
    picture.setPixel(1, 0, qRgb(0, 0, 254));
    picture.setPixel(2, 0, qRgb(1, 0, 255));
    const QImage out = MakeColourTransparent(picture, qRgb(0, 0, 255));
    // Only the exact match becomes 0, which is fully transparent; the pixels off by one in blue or
    // red stay opaque.
    EXPECT_EQ(out.pixel(0, 0), 0u);
    EXPECT_EQ(out.pixel(1, 0), qRgb(0, 0, 254));
    EXPECT_EQ(out.pixel(2, 0), qRgb(1, 0, 255));
}

// The window takes its images from its executable's directory.
using MarkImagesInTheList = DlgTest;

TEST_F(MarkImagesInTheList, FilesBesideTheExecutableAreShown) {
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(qRgb(200, 0, 0));
    // Both files hold red 200, so red in the list proves the files were used rather than the
    // strip.
    ASSERT_TRUE(red.save(QString::fromStdString(dir.File("inactive.bmp")), "BMP"));
    ASSERT_TRUE(red.save(QString::fromStdString(dir.File("active.bmp")), "BMP"));
    Start(HostsSettings(2) + "[WINDOW]\nITEM_WIDTH_BOOT=56\n");
    HostListView& list = dlg->HostList();
    ASSERT_NE(list.StateImages(), nullptr);
    EXPECT_EQ((*list.StateImages())[0].pixmap(16, 16).toImage().pixel(8, 8), qRgb(200, 0, 0));
    const QRect cell = list.visualRect(list.Rows().index(1, 0));
    const QImage shot = list.viewport()->grab().toImage();
    // The mark's centre is 28 pixels into the row's first cell, and 18 pixels in lies before the
    // mark.
    EXPECT_EQ(shot.pixel(cell.left() + 20 + 8, cell.center().y()), qRgb(200, 0, 0));
    EXPECT_NE(shot.pixel(cell.left() + 20 - 2, cell.center().y()), qRgb(200, 0, 0));
}

}  // namespace
