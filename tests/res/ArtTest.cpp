// The tool bar and mark pictures at every drawn size: legible on a light and a dark face,
// disabled forms that recede on both, and a picture of its own for a doubled screen.
#include <gtest/gtest.h>

#include <QColor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "res/Resources.h"

namespace {

QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "Nudger";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// Faces of a light desktop theme and of a dark one (Breeze's window colours).
const QColor kLight(239, 240, 241);
const QColor kDark(42, 46, 50);

double Luminance(QRgb p) {
    const auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(p)) + 0.7152 * channel(qGreen(p)) + 0.0722 * channel(qBlue(p));
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage Over(const QImage& picture, const QColor& face) {
    QImage shown(picture.size(), QImage::Format_RGB32);
    shown.fill(face);
    QPainter painter(&shown);
    painter.drawImage(0, 0, picture);
    return shown;
}

// The share of a picture's outline that stands out from the face: an outline pixel (drawn,
// beside an undrawn one or the edge) counts when it, or a drawn pixel near it, has a
// contrast of at least 3 against the face. A dark outline on a dark face, or a light one on
// a light face, is lost. Near is next to it, or within two pixels where the size is not a
// whole multiple of 16 and edges are smoothed over two pixels.
double VisibleOutline(const QImage& picture, const QColor& face) {
    const int reach = picture.width() % 16 == 0 ? 1 : 2;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage shown = Over(image, face);
    const auto drawn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               qAlpha(image.pixel(x, y)) > 0;
    };
    int outline = 0;
    int visible = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!drawn(x, y) ||
                (drawn(x - 1, y) && drawn(x + 1, y) && drawn(x, y - 1) && drawn(x, y + 1))) {
                continue;
            }
            ++outline;
            bool stands = false;
            for (int dy = -reach; dy <= reach && !stands; ++dy) {
                for (int dx = -reach; dx <= reach && !stands; ++dx) {
                    stands = drawn(x + dx, y + dy) &&
                             Contrast(shown.pixel(x + dx, y + dy), face.rgb()) >= 3.0;
                }
            }
            visible += stands ? 1 : 0;
        }
    }
    return outline == 0 ? 0.0 : static_cast<double>(visible) / outline;
}

// The mean contrast of a picture's drawn pixels against the face.
double MeanContrast(const QImage& picture, const QColor& face) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage shown = Over(image, face);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                sum += Contrast(shown.pixel(x, y), face.rgb());
                ++count;
            }
        }
    }
    return count == 0 ? 1.0 : sum / count;
}

const res::MarkArt kMarks[] = {res::MarkArt::Down, res::MarkArt::Up, res::MarkArt::Silent,
                               res::MarkArt::Other, res::MarkArt::Unknown};

QImage ButtonAt(int command, int size, QIcon::Mode mode = QIcon::Normal) {
    return res::ToolbarIcon(command).pixmap(QSize(size, size), 1.0, mode).toImage();
}

TEST(Art, EveryPictureIsDrawnAtEverySize) {
    App();
    EXPECT_EQ(res::ArtSizes(), (std::vector<int>{16, 24, 32, 48}));
    for (int command : res::ToolbarCommands()) {
        const QIcon icon = res::ToolbarIcon(command);
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QList<QSize> sizes = icon.availableSizes(mode);
            for (int size : res::ArtSizes()) {
                EXPECT_TRUE(sizes.contains(QSize(size, size))) << command << " " << size;
            }
        }
    }
    EXPECT_TRUE(res::ToolbarIcon(57642).isNull());  // Select All has no button
    for (const res::MarkArt mark : kMarks) {
        for (int size : res::ArtSizes()) {
            EXPECT_EQ(res::MarkArtImage(mark, size).size(), QSize(size, size));
        }
        EXPECT_EQ(res::MarkIcon(mark).availableSizes().size(), 4);
    }
    EXPECT_TRUE(res::MarkArtImage(res::MarkArt::Up, 20).isNull());
    // The five marks are five pictures.
    for (int size : res::ArtSizes()) {
        for (std::size_t i = 0; i < std::size(kMarks); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                EXPECT_NE(res::MarkArtImage(kMarks[i], size), res::MarkArtImage(kMarks[j], size));
            }
        }
    }
}

// On a screen scaled by 2 a 16-pixel button takes the picture drawn at 32, not the 16 one
// with each pixel doubled.
TEST(Art, ADoubledScreenGetsThePictureDrawnForIt) {
    App();
    for (int command : res::ToolbarCommands()) {
        const QImage sharp = res::ToolbarIcon(command).pixmap(QSize(16, 16), 2.0).toImage();
        const QImage small = ButtonAt(command, 16);
        ASSERT_EQ(sharp.size(), QSize(32, 32)) << command;
        EXPECT_EQ(sharp.convertToFormat(QImage::Format_ARGB32),
                  ButtonAt(command, 32).convertToFormat(QImage::Format_ARGB32))
            << command;
        EXPECT_NE(sharp.convertToFormat(QImage::Format_ARGB32),
                  small.scaled(32, 32).convertToFormat(QImage::Format_ARGB32))
            << command;
    }
    const QImage bulb = res::MarkIcon(res::MarkArt::Up).pixmap(QSize(16, 16), 2.0).toImage();
    EXPECT_EQ(bulb.convertToFormat(QImage::Format_ARGB32),
              res::MarkArtImage(res::MarkArt::Up, 32).convertToFormat(QImage::Format_ARGB32));
}

TEST(Art, OutlinesStandOutOnLightAndDarkFaces) {
    App();
    for (int size : res::ArtSizes()) {
        for (const QColor& face : {kLight, kDark}) {
            for (int command : res::ToolbarCommands()) {
                EXPECT_GE(VisibleOutline(ButtonAt(command, size), face), 0.9)
                    << "button " << command << " at " << size << " on "
                    << face.name().toStdString();
            }
            for (const res::MarkArt mark : kMarks) {
                EXPECT_GE(VisibleOutline(res::MarkArtImage(mark, size), face), 0.9)
                    << "mark " << static_cast<int>(mark) << " at " << size << " on "
                    << face.name().toStdString();
            }
        }
    }
}

// A disabled button is grey and stands out less than its enabled form on either face;
// Qt's generated form, lighter than the picture, stands out more on a dark one.
TEST(Art, DisabledFormsRecedeOnLightAndDarkFaces) {
    App();
    for (int size : res::ArtSizes()) {
        for (int command : res::ToolbarCommands()) {
            const QImage enabled = ButtonAt(command, size);
            const QImage disabled = ButtonAt(command, size, QIcon::Disabled);
            for (int y = 0; y < disabled.height(); ++y) {
                for (int x = 0; x < disabled.width(); ++x) {
                    const QRgb p = disabled.pixel(x, y);
                    ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                        << command << " at " << size << ": " << x << "," << y;
                }
            }
            for (const QColor& face : {kLight, kDark}) {
                EXPECT_LT(MeanContrast(disabled, face), 0.8 * MeanContrast(enabled, face))
                    << "button " << command << " at " << size << " on "
                    << face.name().toStdString();
            }
        }
    }
}

}  // namespace
