/*
 * Loads the front end's pictures from the Qt resource tree under :/nudger/images/ and cuts them
 * into cells. Bitmap keeps four images in function statics, loaded once on first call and served
 * by id. Tool bar buttons and presence marks are square cells laid side by side in a strip, picked
 * by index times size. Icons gather one cell per drawn size, with a disabled form for tool bar
 * buttons.
 */
#include "res/Resources.h"

#include <QString>
#include <algorithm>

namespace res {
namespace {

constexpr int kToolbarImageSize = 16;

QImage Load(const char* name, QImage::Format format) {
    QImage image(QStringLiteral(":/nudger/images/") + QLatin1String(name));
    // A missing file gives a null image, returned unconverted.
    return image.isNull() ? image : image.convertToFormat(format);
}

QString IconPath(int size) {
    return QStringLiteral(":/nudger/images/nudger-%1.png").arg(size);
}

}  // namespace

QImage Bitmap(int id) {
    // The bulbs are opaque 24-bit pictures on their blue mask colour; the tool bar strip
    // carries real transparency where the button face shows through.
    static const QImage toolbar = Load("toolbar.png", QImage::Format_ARGB32);
    static const QImage bulbs = Load("bulbs.png", QImage::Format_RGB32);
    static const QImage lit = Load("bulb-active.png", QImage::Format_RGB32);
    static const QImage unlit = Load("bulb-inactive.png", QImage::Format_RGB32);
    switch (id) {
        case 130:
            return toolbar;
        case 138:
            return bulbs;
        case 139:
            return lit;
        case 140:
            return unlit;
        default:
            return {};
    }
}

QPixmap ToolbarImage(int command) {
    const int index = ToolbarImageIndex(command);
    if (index < 0) {
        return {};
    }
    return QPixmap::fromImage(
        Bitmap(130).copy(index * kToolbarImageSize, 0, kToolbarImageSize, kToolbarImageSize));
}

const std::vector<int>& ArtSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48};
    return sizes;
}

namespace {

bool IsArtSize(int size) {
    const std::vector<int>& sizes = ArtSizes();
    return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

QImage ToolbarStrip(int size, bool disabled) {
    if (disabled) {
        return Load(qPrintable(QStringLiteral("toolbar-disabled-%1.png").arg(size)),
                    QImage::Format_ARGB32);
    }
    // The 16-pixel normal strip comes from the cached Bitmap(130). Every other strip, and every
    // disabled one, is loaded from its file on each call.
    return size == kToolbarImageSize ? Bitmap(130)
                                     : Load(qPrintable(QStringLiteral("toolbar-%1.png").arg(size)),
                                            QImage::Format_ARGB32);
}

}  // namespace

QIcon ToolbarIcon(int command) {
    const int index = ToolbarImageIndex(command);
    if (index < 0) {
        return {};
    }
    QIcon icon;
    for (int size : ArtSizes()) {
        for (const bool disabled : {false, true}) {
            const QImage cell = ToolbarStrip(size, disabled).copy(index * size, 0, size, size);
            icon.addPixmap(QPixmap::fromImage(cell), disabled ? QIcon::Disabled : QIcon::Normal);
        }
    }
    return icon;
}

QImage MarkArtImage(MarkArt mark, int size) {
    if (!IsArtSize(size)) {
        return {};
    }
    const QImage strip =
        Load(qPrintable(QStringLiteral("marks-%1.png").arg(size)), QImage::Format_ARGB32);
    // The mark's enum value is its cell: Silent (2) at size 24 starts at x = 48.
    return strip.copy(static_cast<int>(mark) * size, 0, size, size);
}

QIcon MarkIcon(MarkArt mark) {
    QIcon icon;
    for (int size : ArtSizes()) {
        icon.addPixmap(QPixmap::fromImage(MarkArtImage(mark, size)));
    }
    return icon;
}

const std::vector<int>& AppIconSizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256};
    return sizes;
}

QImage AppIconImage(int size) {
    // Only the listed sizes have a file; any other size gives a null image.
    for (int drawn : AppIconSizes()) {
        if (drawn == size) {
            return QImage(IconPath(size)).convertToFormat(QImage::Format_ARGB32);
        }
    }
    return {};
}

QIcon AppIcon() {
    QIcon icon;
    for (int size : AppIconSizes()) {
        icon.addFile(IconPath(size), QSize(size, size));
    }
    return icon;
}

}  // namespace res
