#pragma once

#include <QIcon>
#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "core/Options.h"

// The two active-mark images, 16 x 16 with transparency: [0] not active, [1] active.
using MarkImageList = std::array<QImage, 2>;

inline constexpr int kMarkImageSize = 16;

// The indent that centres a mark image in a column of this width; a column narrower than the
// image puts it at the left edge.
inline int MarkIndentIn(int columnWidth) {
    return columnWidth > kMarkImageSize ? (columnWidth - kMarkImageSize) / 2 : 0;
}

// Builds the mark images. When both "active.bmp" and "inactive.bmp" lie in exeDirectory
// (which ends with a separator), each is read in any format Qt knows, scaled to 16 x 16 by
// dropping or repeating pixels, alpha-blended over the canvas when it has alpha, and pixels
// of exactly maskColour become transparent; an unreadable file gives the built-in single
// bulb instead. When either file is missing, both come from the built-in strip with pure
// blue transparent.
MarkImageList LoadMarkImageList(const std::string& exeDirectory, const Rgb& maskColour);

// The marks of every row of the mark table (ui/PresenceMarks.h), by state image number - 1:
// the built-in pictures at every drawn size, but for not active and active the two
// pictures of LoadMarkImageList when active.bmp and inactive.bmp lie in exeDirectory.
using MarkIcons = std::vector<QIcon>;
MarkIcons LoadMarkIcons(const std::string& exeDirectory, const Rgb& maskColour);

// A copy of an opaque picture in which every pixel of exactly colour is transparent.
QImage MakeColourTransparent(const QImage& picture, QRgb colour);
