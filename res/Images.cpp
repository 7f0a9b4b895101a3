#include "res/Resources.h"

#include <QString>

namespace res {
namespace {

constexpr int kToolbarImageSize = 16;

QImage Load(const char* name, QImage::Format format) {
    QImage image(QStringLiteral(":/nudger/images/") + QLatin1String(name));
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

const std::vector<int>& AppIconSizes() {
    static const std::vector<int> sizes = {16, 32, 48, 64, 128, 256};
    return sizes;
}

QImage AppIconImage(int size) {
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
