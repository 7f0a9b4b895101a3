/*
 * Builds the pictures for the host list's state marks. The two mark images come from active.bmp
 * and inactive.bmp beside the program when both exist, and otherwise are cut from a built-in
 * strip. LoadMarkIcons then makes one icon for each row of the presence mark table. It calls
 * LoadMarkImageList only when both files exist and uses its two images for state images 1 and 2;
 * every other slot gets built-in art. Transparency comes from a single key colour, which
 * MakeColourTransparent turns into fully transparent pixels.
 */
#include "ui/hostlist/MarkImages.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <optional>

#include "res/Resources.h"
#include "ui/hostlist/PresenceMarks.h"

namespace {

constexpr QRgb kPureBlue = 0xFF0000FF;

// The strip holds the frames side by side, 16 pixels apart, so frame i starts at x = i * 16; pure
// blue becomes transparent.
MarkImageList FromBuiltInStrip() {
    const QImage strip = res::Bitmap(138).convertToFormat(QImage::Format_RGB32);
    MarkImageList list;
    for (int i = 0; i < 2; ++i) {
        list[static_cast<size_t>(i)] = MakeColourTransparent(
            strip.copy(i * kMarkImageSize, 0, kMarkImageSize, kMarkImageSize), kPureBlue);
    }
    return list;
}

QImage ReadPicture(const QString& path, int fallbackBitmap) {
    QImageReader reader(path);
    // The name only has to match; the content decides the format.
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    // A missing or unreadable picture falls back to the built-in bitmap the caller names.
    if (picture.isNull()) {
        picture = res::Bitmap(fallbackBitmap);
    }
    return picture;
}

// Draws the picture over the whole canvas, scaled without averaging.
void DrawOnCanvas(QImage& canvas, const QImage& picture) {
    const QImage scaled = picture.scaled(kMarkImageSize, kMarkImageSize, Qt::IgnoreAspectRatio,
                                         Qt::FastTransformation);
    QPainter painter(&canvas);
    // A picture without alpha replaces the canvas outright; one with alpha is blended over what
    // the canvas already holds.
    painter.setCompositionMode(scaled.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                                        : QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, scaled);
}

bool HasUserMarkImages(const std::string& exeDirectory) {
    const QString directory = QString::fromStdString(exeDirectory);
    return QFileInfo::exists(directory + "active.bmp") &&
           QFileInfo::exists(directory + "inactive.bmp");
}

}  // namespace

QImage MakeColourTransparent(const QImage& picture, QRgb colour) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced on both sides, so only red, green and blue are compared: a mask of qRgb(255,
    // 0, 255) matches any pixel of that colour whatever its alpha, and each match becomes 0,
    // transparent black.
    const QRgb key = colour | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key) {
                line[x] = 0;
            }
        }
    }
    return out;
}

MarkImageList LoadMarkImageList(const std::string& exeDirectory, const Rgb& maskColour) {
    if (!HasUserMarkImages(exeDirectory)) {
        return FromBuiltInStrip();
    }
    const QString directory = QString::fromStdString(exeDirectory);
    const QString activePath = directory + "active.bmp";
    const QString inactivePath = directory + "inactive.bmp";
    // A 24-bit canvas, black at first; the second picture is drawn over the first.
    QImage canvas(kMarkImageSize, kMarkImageSize, QImage::Format_RGB32);
    if (canvas.isNull()) {
        return FromBuiltInStrip();
    }
    canvas.fill(Qt::black);
    const QRgb mask = qRgb(maskColour.red, maskColour.green, maskColour.blue);
    MarkImageList list;
    // The inactive picture is drawn first and copied out. The active picture is then drawn on the
    // same canvas, so an active picture with alpha shows the inactive one through its transparent
    // parts.
    DrawOnCanvas(canvas, ReadPicture(inactivePath, 140));
    list[0] = MakeColourTransparent(canvas, mask);
    DrawOnCanvas(canvas, ReadPicture(activePath, 139));
    list[1] = MakeColourTransparent(canvas, mask);
    return list;
}

MarkIcons LoadMarkIcons(const std::string& exeDirectory, const Rgb& maskColour) {
    const std::span<const PresenceMark> marks = PresenceMarks();
    MarkIcons icons(marks.size());
    std::optional<MarkImageList> user;
    if (HasUserMarkImages(exeDirectory)) {
        user = LoadMarkImageList(exeDirectory, maskColour);
    }
    for (const PresenceMark& mark : marks) {
        // State image numbers start at 1. Down (1) and Up (2) take slots 0 and 1, the only slots
        // the two user images cover; Silent (3) goes to slot 2 and keeps its built-in art.
        const auto slot = static_cast<std::size_t>(mark.stateImage - 1);
        if (user && slot < user->size()) {
            icons[slot] = QIcon(QPixmap::fromImage((*user)[slot]));
        } else {
            icons[slot] = res::MarkIcon(mark.art);
        }
    }
    return icons;
}
