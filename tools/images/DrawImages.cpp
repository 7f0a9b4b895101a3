// Draws Nudger's images into a directory (res/images): the tool bar strips, the presence
// marks and the active-mark bulbs, and the program icon. The 16-pixel pictures are pixel art,
// one character a pixel, so that every pixel is placed on purpose; the tool bar and the marks
// at 24, 32 and 48 pixels grow from them by Scale2x and Scale3x, which keep edges sharp; the
// larger program icons are drawn as vectors.
//
//   nudger_draw_images <output directory>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr int kCell = 16;
constexpr QRgb kMaskBlue = 0xFF0000FF;

// One character a pixel. '.' is the background: transparent in the tool bar, pure blue
// under the bulbs.
const std::map<char, QRgb>& Palette() {
    static const std::map<char, QRgb> palette = {
        {'k', 0xFF1E1E1E},  // outline
        {'d', 0xFF4A4A4A},  // dark metal, text on paper
        {'m', 0xFF6A86AA},  // lines of a list: a contrast of 3 on light and dark tool bars
        {'G', 0xFF808080},  // mid grey
        {'g', 0xFFB4B4B4},  // light grey
        {'h', 0xFFDCDCDC},  // highlight grey
        {'w', 0xFFFFFFFF},  // white
        {'r', 0xFFE02020},  // red
        {'R', 0xFF9A0C0C},  // dark red
        {'p', 0xFFFF8A8A},  // pale red, the eraser
        {'P', 0xFFC85A5A},  // eraser shade
        {'y', 0xFFFFD22E},  // yellow
        {'Y', 0xFFD49A00},  // amber
        {'l', 0xFFFFF3A0},  // pale yellow
        {'o', 0xFFD06A00},  // orange, the rays: dark enough for a light face
        {'t', 0xFFE8C48C},  // bare wood
        {'n', 0xFFB07434},  // brown board
        {'N', 0xFF6E4214},  // dark brown
        {'s', 0xFFC8D4DE},  // steel
        {'S', 0xFF7C8A98},  // steel shade
        {'b', 0xFF1C4FA8},  // screen blue
        {'B', 0xFF3D7DDB},  // lighter screen blue
        {'c', 0xFF8CC4FF},  // screen glare
        {'e', 0xFF6CF07A},  // power green
        {'E', 0xFF2E9A3E},  // darker green
        {'x', 0xFF2A2F36},  // bezel
        {'X', 0xFF50575F},  // bezel edge
    };
    return palette;
}

using Grid = std::vector<const char*>;

QImage FromGrid(const char* name, const Grid& grid, QRgb background) {
    if (grid.size() != kCell) {
        std::fprintf(stderr, "%s: %zu rows, want %d\n", name, grid.size(), kCell);
        std::exit(1);
    }
    QImage image(kCell, kCell, QImage::Format_ARGB32);
    for (int y = 0; y < kCell; ++y) {
        const char* row = grid[static_cast<std::size_t>(y)];
        if (std::strlen(row) != kCell) {
            std::fprintf(stderr, "%s: row %d is %zu wide, want %d\n", name, y, std::strlen(row),
                         kCell);
            std::exit(1);
        }
        for (int x = 0; x < kCell; ++x) {
            const char c = row[x];
            if (c == '.') {
                image.setPixel(x, y, background);
                continue;
            }
            const auto it = Palette().find(c);
            if (it == Palette().end()) {
                std::fprintf(stderr, "%s: unknown colour '%c' at %d,%d\n", name, c, x, y);
                std::exit(1);
            }
            image.setPixel(x, y, it->second);
        }
    }
    return image;
}

// --- Tool bar buttons, in button order ---------------------------------------------------------

const Grid kAppend = {
    "................",  //
    ".mmmmmmmmmmmmmm.",  //
    "................",  //
    ".mmmmmmmmmmm....",  //
    "................",  //
    ".mmmmmmmmmmmmmm.",  //
    "................",  //
    "........R.......",  //
    "........RR......",  //
    ".RRRRRRRRrR.....",  //
    ".RrrrrrrrrrR....",  //
    ".RrrrrrrrrrrR...",  //
    ".RrrrrrrrrrR....",  //
    ".RRRRRRRRrR.....",  //
    "........RR......",  //
    "........R.......",  //
};

const Grid kInsert = {
    ".mmmmmmmmmmmmmm.",  //
    "................",  //
    ".mmmmmmmmmmm....",  //
    "................",  //
    "........R.......",  //
    "........RR......",  //
    ".RRRRRRRRrR.....",  //
    ".RrrrrrrrrrR....",  //
    ".RrrrrrrrrrrR...",  //
    ".RrrrrrrrrrR....",  //
    ".RRRRRRRRrR.....",  //
    "........RR......",  //
    "........R.......",  //
    "................",  //
    ".mmmmmmmmmmmmmm.",  //
    "................",  //
};

const Grid kEdit = {
    ".............kk.",  //
    "............kppk",  //
    "...........kppPk",  //
    "..........khgGk.",  //
    ".........klgGk..",  //
    "........klyYk...",  //
    ".......klyYk....",  //
    "......klyYk.....",  //
    ".....klyYk......",  //
    "....klyYk.......",  //
    "...klyYk........",  //
    "..kttYk.........",  //
    ".ktttk..........",  //
    ".kktk...........",  //
    ".kkk............",  //
    "................",  //
};

const Grid kRemove = {
    "................",  //
    "..RR........RR..",  //
    ".RrrR......RrrR.",  //
    ".RrrrR....RrrrR.",  //
    "..RrrrR..RrrrR..",  //
    "...RrrrRRrrrR...",  //
    "....RrrrrrrR....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    "....RrrrrrrR....",  //
    "...RrrrRRrrrR...",  //
    "..RrrrR..RrrrR..",  //
    ".RrrrR....RrrrR.",  //
    ".RrrR......RrrR.",  //
    "..RR........RR..",  //
    "................",  //
};

const Grid kCut = {
    "..kk........kk..",  //
    "..ksk......ksk..",  //
    "...ksk....ksk...",  //
    "....ksk..ksk....",  //
    ".....kskksk.....",  //
    "......kddk......",  //
    ".....kskksk.....",  //
    "....ksk..ksk....",  //
    "...kRk....kRk...",  //
    "..RRRR....RRRR..",  //
    ".Rr..rR..Rr..rR.",  //
    ".R....R..R....R.",  //
    ".R....R..R....R.",  //
    ".Rr..rR..Rr..rR.",  //
    "..RRRR....RRRR..",  //
    "................",  //
};

const Grid kCopy = {
    "kkkkkkk.........",  //
    "kwwwwwkk........",  //
    "kwdddwkwk.......",  //
    "kwwwwwkkkk......",  //
    "kwddddddwk......",  //
    "kwwwwwkkkkkkk...",  //
    "kwddddkwwwwwkk..",  //
    "kwwwwwkwdddwkwk.",  //
    "kwddddkwwwwwkkkk",  //
    "kwwwwwkwddddddwk",  //
    "kkkkkkkwwwwwwwwk",  //
    "......kwddddddwk",  //
    "......kwwwwwwwwk",  //
    "......kwddddddwk",  //
    "......kwwwwwwwwk",  //
    "......kkkkkkkkkk",  //
};

const Grid kPaste = {
    ".....kkkkk......",  //
    ".NNNkshhsSkNNN..",  //
    "NnnkssssssSknnN.",  //
    "NnnkkkkkkkkknnN.",  //
    "NnnnnnnnnnnnnnN.",  //
    "Nnnnnnkkkkkkkk..",  //
    "Nnnnnnkwwwwwwkk.",  //
    "Nnnnnnkwddddwkwk",  //
    "Nnnnnnkwwwwwwkkk",  //
    "Nnnnnnkwdddddwwk",  //
    "Nnnnnnkwwwwwwwwk",  //
    "Nnnnnnkwddddddwk",  //
    "Nnnnnnkwwwwwwwwk",  //
    "Nnnnnnkwdddddwwk",  //
    "NNNNNNkwwwwwwwwk",  //
    "......kkkkkkkkkk",  //
};

const Grid kMoveUp = {
    "................",  //
    ".......RR.......",  //
    "......RrrR......",  //
    ".....RrrrrR.....",  //
    "....RrrrrrrR....",  //
    "...RrrrrrrrrR...",  //
    "..RrrrrrrrrrrR..",  //
    ".RRRRRrrrrRRRRR.",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".....RRRRRR.....",  //
    "................",  //
};

const Grid kMoveDown = {
    "................",  //
    ".....RRRRRR.....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".....RrrrrR.....",  //
    ".RRRRRrrrrRRRRR.",  //
    "..RrrrrrrrrrrR..",  //
    "...RrrrrrrrrR...",  //
    "....RrrrrrrR....",  //
    ".....RrrrrR.....",  //
    "......RrrR......",  //
    ".......RR.......",  //
    "................",  //
};

const Grid kRefresh = {
    "................",  //
    "...RR...RRRRR...",  //
    "..RrrR..RrrrR...",  //
    ".RrrrrR.RrrrR...",  //
    "RrrrrrrRRrrrR...",  //
    "RRRrrrRRRrrrR...",  //
    "..RrrrR.RrrrR...",  //
    "..RrrrR.RrrrR...",  //
    "..RrrrR.RrrrR...",  //
    "..RrrrR.RrrrR...",  //
    "..RrrrRRRrrrRRR.",  //
    "..RrrrRRrrrrrrR.",  //
    "..RrrrR.RrrrrR..",  //
    "..RRRRR..RrrR...",  //
    ".........RR.....",  //
    "................",  //
};

const Grid kActiveCheck = {
    "................",  //
    "...RRRRRRRR.....",  //
    "...RrrrrrrrRR...",  //
    "...RrrrrrrrrrR..",  //
    "...RrrrRRRRrrR..",  //
    "...RrrrR..RrrrR.",  //
    "...RrrrR..RrrrR.",  //
    "...RrrrRRRRrrR..",  //
    "...RrrrrrrrrrR..",  //
    "...RrrrrrrrRR...",  //
    "...RrrrRRRR.....",  //
    "...RrrrR........",  //
    "...RrrrR........",  //
    "...RrrrR........",  //
    "...RRRRR........",  //
    "................",  //
};

const Grid kAutoRefreshStart = {
    "................",  //
    ".....kkkkkk.....",  //
    "...kkwwwGwwkk...",  //
    "..kwwwwwdwwwwk..",  //
    "..kwwwwwdwwwwk..",  //
    ".kwwwwwwdwwwwwk.",  //
    ".kwwwwwwdwwwwwk.",  //
    ".kGwwwwwddddwGk.",  //
    ".kwwwwwwwwwwwwk.",  //
    ".kwwwwwwwwwwwwk.",  //
    ".kwwwwwwwwwwwwk.",  //
    "..kwwwwwwwwwwk..",  //
    "..kwwwwwwwwwwk..",  //
    "...kkwwwGwwkk...",  //
    ".....kkkkkk.....",  //
    "................",  //
};

const Grid kAutoRefreshStop = {
    "................",  //
    ".RR..kkkkkk..RR.",  //
    ".RrRkwwwGwwkRrR.",  //
    "..RrRwwwdwwRrR..",  //
    "..kRrRwwdwRrRk..",  //
    ".kwwRrRwdRrRwwk.",  //
    ".kwwwRrRRrRwwwk.",  //
    ".kGwwwRrrRddwGk.",  //
    ".kwwwwRrrRwwwwk.",  //
    ".kwwwRrRRrRwwwk.",  //
    ".kwwRrRwwRrRwwk.",  //
    "..kRrRwwwwRrRk..",  //
    "..RrRwwwwwwRrR..",  //
    ".RrRkwwwGwwkRrR.",  //
    ".RR..kkkkkk..RR.",  //
    "................",  //
};

// The lit bulb with rays: the Wakeup button and the active mark.
const Grid kLitBulb = {
    ".......oo.......",  //
    "..o..........o..",  //
    "...o..kkkk..o...",  //
    ".....kyyyyk.....",  //
    "....kylwyyYk....",  //
    "oo.kylwwyyyYk.oo",  //
    "...kylwyyyyYk...",  //
    "...kyyyyyyyYk...",  //
    "...kyyyyyyyYk...",  //
    "....kyyyyyYk....",  //
    "..o..kyyyYk..o..",  //
    ".....kGggGk.....",  //
    ".....kddddk.....",  //
    ".....kGggGk.....",  //
    "......kddk......",  //
    "................",  //
};

// The unlit bulb: the not-active mark.
const Grid kUnlitBulb = {
    "................",  //
    "................",  //
    "......kkkk......",  //
    ".....kggggk.....",  //
    "....kghwggGk....",  //
    "...kghwwgggGk...",  //
    "...kghwggggGk...",  //
    "...kgggggggGk...",  //
    "...kggggggGGk...",  //
    "....kgggggGk....",  //
    ".....kgggGk.....",  //
    ".....kGggGk.....",  //
    ".....kddddk.....",  //
    ".....kGggGk.....",  //
    "......kddk......",  //
    "................",  //
};

// Present on the link but answering nothing else: the bulb glowing faintly, no rays.
const Grid kSilentBulb = {
    "................",  //
    "................",  //
    "......kkkk......",  //
    ".....kttttk.....",  //
    "....ktlwtttk....",  //
    "...ktlwwttttk...",  //
    "...ktlwttttnk...",  //
    "...kttttttnnk...",  //
    "...kttttttnnk...",  //
    "....ktttttnk....",  //
    ".....ktttnk.....",  //
    ".....kGggGk.....",  //
    ".....kddddk.....",  //
    ".....kGggGk.....",  //
    "......kddk......",  //
    "................",  //
};

// Another machine at the address: a lit bulb behind a red warning sign.
const Grid kOtherBulb = {
    "................",  //
    "......kkkk......",  //
    ".....kyyyyk.....",  //
    "....kylwyyYk....",  //
    "...kylwwyyyYk...",  //
    "...kylwy.kkkk...",  //
    "...kyyy.kRrrRk..",  //
    "...kyy.kRrwwrRk.",  //
    "....ky.kRrwwrRk.",  //
    ".....k.kRrwwrRk.",  //
    ".....k.kRrrrrRk.",  //
    ".....k.kRrwwrRk.",  //
    ".....k.kRrrrrRk.",  //
    ".....kd.kRRRRk..",  //
    "......kd.kkkk...",  //
    "................",  //
};

// Never probed, or no address to probe: the bulb's outline with a question mark.
const Grid kUnknownBulb = {
    "................",  //
    "................",  //
    "......kkkk......",  //
    ".....khhhhk.....",  //
    "....khkkkkhk....",  //
    "...khkhhhhkhk...",  //
    "...khhhhhhkhk...",  //
    "...khhhhhkhhk...",  //
    "...khhhhkhhhk...",  //
    "....khhhkhhk....",  //
    ".....khhhhk.....",  //
    ".....kGkkGk.....",  //
    ".....kddddk.....",  //
    ".....kGggGk.....",  //
    "......kddk......",  //
    "................",  //
};

// Icon 128 at 16 pixels: the monitor with the green power sign.
const Grid kIcon16 = {
    "................",  //
    ".xxxxxxxxxxxxxx.",  //
    ".xXXXXXXXXXXXXx.",  //
    ".xXbbbbeebbbbXx.",  //
    ".xXbbebeebebbXx.",  //
    ".xXbebbeebbebXx.",  //
    ".xXbebbbbbbebXx.",  //
    ".xXbebbbbbbebXx.",  //
    ".xXbebbbbbbebXx.",  //
    ".xXbbebbbbebbXx.",  //
    ".xXbbbeeeebbbXx.",  //
    ".xXXXXXXXXXXXXx.",  //
    ".xxxxxxxxxxxxxx.",  //
    "......xGGx......",  //
    "....xghhhhgx....",  //
    ".....xxxxxx.....",  //
};

// --- The program icon as vectors, on a 256 x 256 canvas ----------------------------------------

void DrawIcon(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);

    // Stand: neck and foot.
    QPainterPath neck;
    neck.moveTo(110, 182);
    neck.lineTo(146, 182);
    neck.lineTo(156, 214);
    neck.lineTo(100, 214);
    neck.closeSubpath();
    QLinearGradient neckShade(100, 0, 156, 0);
    neckShade.setColorAt(0, QColor(0x6C, 0x74, 0x7E));
    neckShade.setColorAt(0.5, QColor(0xA8, 0xB0, 0xBA));
    neckShade.setColorAt(1, QColor(0x5A, 0x62, 0x6C));
    p.setPen(Qt::NoPen);
    p.setBrush(neckShade);
    p.drawPath(neck);

    QLinearGradient footShade(0, 208, 0, 232);
    footShade.setColorAt(0, QColor(0xD4, 0xD9, 0xDF));
    footShade.setColorAt(1, QColor(0x86, 0x8E, 0x98));
    p.setPen(QPen(QColor(0x3A, 0x40, 0x48), 3));
    p.setBrush(footShade);
    p.drawRoundedRect(QRectF(66, 208, 124, 24), 10, 10);

    // Bezel.
    QLinearGradient bezel(0, 28, 0, 190);
    bezel.setColorAt(0, QColor(0x4E, 0x58, 0x66));
    bezel.setColorAt(1, QColor(0x22, 0x28, 0x30));
    p.setPen(QPen(QColor(0x12, 0x16, 0x1C), 4));
    p.setBrush(bezel);
    p.drawRoundedRect(QRectF(16, 28, 224, 160), 18, 18);

    // Screen with a soft diagonal glare.
    const QRectF screen(32, 44, 192, 128);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, QColor(0x2F, 0x7F, 0xE0));
    glass.setColorAt(1, QColor(0x0A, 0x2C, 0x74));
    p.setPen(QPen(QColor(0x0A, 0x10, 0x18), 2));
    p.setBrush(glass);
    p.drawRoundedRect(screen, 6, 6);

    QPainterPath glare;
    glare.moveTo(screen.left() + 4, screen.top() + 4);
    glare.lineTo(screen.left() + 120, screen.top() + 4);
    glare.lineTo(screen.left() + 40, screen.bottom() - 4);
    glare.lineTo(screen.left() + 4, screen.bottom() - 4);
    glare.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 26));
    p.drawPath(glare);

    // The power sign, glowing: the machine is being woken.
    const QPointF centre = screen.center() + QPointF(0, 4);
    QRadialGradient glow(centre, 62);
    glow.setColorAt(0, QColor(0x9C, 0xFF, 0xA8, 150));
    glow.setColorAt(0.6, QColor(0x6C, 0xF0, 0x7A, 50));
    glow.setColorAt(1, QColor(0x6C, 0xF0, 0x7A, 0));
    p.setBrush(glow);
    p.drawEllipse(centre, 62, 62);

    QPen sign(QColor(0xB8, 0xFF, 0xC0), 13, Qt::SolidLine, Qt::RoundCap);
    p.setPen(sign);
    p.setBrush(Qt::NoBrush);
    const QRectF ring(centre.x() - 36, centre.y() - 36, 72, 72);
    // Open at the top: from 60 degrees right of the top round to 60 degrees left of it.
    p.drawArc(ring, 90 * 16 - 35 * 16, -(360 - 70) * 16);
    p.drawLine(QPointF(centre.x(), centre.y() - 46), QPointF(centre.x(), centre.y() - 6));
}

QImage IconAt(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 256.0, size / 256.0);
    DrawIcon(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// --- The larger sizes, the outline for dark palettes and the disabled forms -------------------

// The sizes every tool bar and mark picture is drawn at.
constexpr int kArtSizes[] = {16, 24, 32, 48};

QRgb At(const QImage& image, int x, int y) {
    x = std::clamp(x, 0, image.width() - 1);
    y = std::clamp(y, 0, image.height() - 1);
    return image.pixel(x, y);
}

// Scale2x: each pixel becomes four that follow the diagonals of its neighbours, so edges
// stay sharp instead of turning into steps twice as big.
QImage Scale2x(const QImage& in) {
    QImage out(in.width() * 2, in.height() * 2, QImage::Format_ARGB32);
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            const QRgb p = At(in, x, y), a = At(in, x, y - 1), b = At(in, x + 1, y),
                       c = At(in, x - 1, y), d = At(in, x, y + 1);
            out.setPixel(2 * x, 2 * y, c == a && c != d && a != b ? a : p);
            out.setPixel(2 * x + 1, 2 * y, a == b && a != c && b != d ? b : p);
            out.setPixel(2 * x, 2 * y + 1, d == c && d != b && c != a ? c : p);
            out.setPixel(2 * x + 1, 2 * y + 1, b == d && b != a && d != c ? d : p);
        }
    }
    return out;
}

// Scale3x, the same idea at three times the size.
QImage Scale3x(const QImage& in) {
    QImage out(in.width() * 3, in.height() * 3, QImage::Format_ARGB32);
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            const QRgb A = At(in, x - 1, y - 1), B = At(in, x, y - 1), C = At(in, x + 1, y - 1);
            const QRgb D = At(in, x - 1, y), E = At(in, x, y), F = At(in, x + 1, y);
            const QRgb G = At(in, x - 1, y + 1), H = At(in, x, y + 1), I = At(in, x + 1, y + 1);
            const bool db = D == B && B != F && D != H;
            const bool bf = B == F && B != D && F != H;
            const bool dh = D == H && D != B && H != F;
            const bool hf = H == F && D != H && B != F;
            const QRgb e[9] = {
                db ? D : E, (db && E != C) || (bf && E != A) ? B : E,
                bf ? F : E, (db && E != G) || (dh && E != A) ? D : E,
                E,          (bf && E != I) || (hf && E != C) ? F : E,
                dh ? D : E, (dh && E != I) || (hf && E != G) ? H : E,
                hf ? F : E,
            };
            for (int i = 0; i < 9; ++i)
                out.setPixel(3 * x + i % 3, 3 * y + i / 3, e[i]);
        }
    }
    return out;
}

// A 16-pixel picture at 16, 32 or 48: by Scale2x and Scale3x.
QImage AtSize(const QImage& cell, int size) {
    switch (size) {
        case 32:
            return Scale2x(cell);
        case 48:
            return Scale3x(cell);
        default:
            return cell;
    }
}

// Halves a picture with averaging.
QImage Halved(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(image.width() / 2, image.height() / 2, Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

double Luminance(QRgb p) {
    const auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(p)) + 0.7152 * channel(qGreen(p)) + 0.0722 * channel(qBlue(p));
}

// White survives the premultiplied form of a pixmap exactly, so the 16-pixel strip reads
// back as drawn.
constexpr int kHaloAlpha = 150;

// A light rim outside every dark edge, so that dark outlines keep their shape on a dark
// tool bar; on a light one it melts into the face, and the outline stays next to it. Where
// a thick dark outline meets the picture's border there is no room outside: its outer
// pixels turn light grey instead. alpha: the rim's opacity.
QImage WithHalo(const QImage& in, int width = 1, int alpha = kHaloAlpha) {
    QImage out = in.convertToFormat(QImage::Format_ARGB32);
    const auto darkAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= in.width() || y >= in.height())
            return false;
        const QRgb p = in.pixel(x, y);
        return qAlpha(p) >= 128 && Luminance(p) < 0.2;
    };
    const int last = in.width() - 1;
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            const bool border = x == 0 || y == 0 || x == last || y == in.height() - 1;
            if (border && in.width() > kCell && darkAt(x, y)) {
                const int inX = std::clamp(x, 1, last - 1), inY = std::clamp(y, 1, last - 1);
                if (darkAt(inX, inY))
                    out.setPixel(x, y, qRgb(0xB4, 0xB4, 0xB4));
                continue;
            }
            if (qAlpha(in.pixel(x, y)) != 0)
                continue;
            bool near = false;
            for (int dy = -width; dy <= width && !near; ++dy)
                for (int dx = -width; dx <= width && !near; ++dx)
                    near = darkAt(x + dx, y + dy);
            if (near)
                out.setPixel(x, y, qRgba(255, 255, 255, alpha));
        }
    }
    return out;
}

// The disabled form: grey, flattened towards the middle and half transparent, so that it
// recedes into a light and a dark face alike (Qt's own lightens it, which stands out on a
// dark one).
QImage Disabled(const QImage& in) {
    QImage out = in.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, y);
            const int grey = qGray(p);
            const int flat = 128 + (grey - 128) * 2 / 5;
            out.setPixel(x, y, qRgba(flat, flat, flat, qAlpha(p) * 2 / 5));
        }
    }
    return out;
}

bool Save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%d x %d)\n", qPrintable(path), image.width(), image.height());
    return true;
}

QImage Strip(const std::vector<QImage>& images, QImage::Format format) {
    const int cell = images.empty() ? kCell : images.front().height();
    QImage strip(cell * static_cast<int>(images.size()), cell, format);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t i = 0; i < images.size(); ++i) {
        p.drawImage(cell * static_cast<int>(i), 0, images[i]);
    }
    p.end();
    return strip;
}

// A picture at one of kArtSizes with its halo, or disabled. The 24-pixel one is the 48
// one halved, halo and all, so that its soft edges keep the rim.
enum class Form { Normal, Disabled };
QImage Drawn(const QImage& cell, int size, Form form) {
    if (size == 24) {
        const QImage large = AtSize(cell, 48);
        // Halving thins the rim: it starts twice as wide and more opaque.
        return form == Form::Normal ? Halved(WithHalo(large, 2, 210)) : Disabled(Halved(large));
    }
    const QImage scaled = AtSize(cell, size);
    return form == Form::Normal ? WithHalo(scaled) : Disabled(scaled);
}

QImage ArtStrip(const std::vector<QImage>& cells, int size, Form form) {
    std::vector<QImage> drawn;
    for (const QImage& cell : cells) {
        drawn.push_back(Drawn(cell, size, form));
    }
    return Strip(drawn, QImage::Format_ARGB32);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "%s: no such directory\n", argv[1]);
        return 2;
    }

    const QRgb clear = 0x00000000;
    const std::vector<QImage> buttons = {
        FromGrid("append", kAppend, clear),
        FromGrid("insert", kInsert, clear),
        FromGrid("edit", kEdit, clear),
        FromGrid("remove", kRemove, clear),
        FromGrid("cut", kCut, clear),
        FromGrid("copy", kCopy, clear),
        FromGrid("paste", kPaste, clear),
        FromGrid("move up", kMoveUp, clear),
        FromGrid("move down", kMoveDown, clear),
        FromGrid("refresh", kRefresh, clear),
        FromGrid("active check", kActiveCheck, clear),
        FromGrid("auto refresh start", kAutoRefreshStart, clear),
        FromGrid("auto refresh stop", kAutoRefreshStop, clear),
        FromGrid("wakeup", kLitBulb, clear),
    };
    const QImage lit =
        FromGrid("lit bulb", kLitBulb, kMaskBlue).convertToFormat(QImage::Format_RGB888);
    const QImage unlit =
        FromGrid("unlit bulb", kUnlitBulb, kMaskBlue).convertToFormat(QImage::Format_RGB888);

    // The marks of the presence states, in the order of res::MarkArt.
    const std::vector<QImage> marks = {
        FromGrid("unlit bulb", kUnlitBulb, clear),     FromGrid("lit bulb", kLitBulb, clear),
        FromGrid("silent bulb", kSilentBulb, clear),   FromGrid("other bulb", kOtherBulb, clear),
        FromGrid("unknown bulb", kUnknownBulb, clear),
    };

    bool ok = Save(ArtStrip(buttons, 16, Form::Normal), dir, "toolbar.png");
    for (int size : kArtSizes) {
        if (size != 16)
            ok = Save(ArtStrip(buttons, size, Form::Normal), dir,
                      QStringLiteral("toolbar-%1.png").arg(size)) &&
                 ok;
        ok = Save(ArtStrip(buttons, size, Form::Disabled), dir,
                  QStringLiteral("toolbar-disabled-%1.png").arg(size)) &&
             ok;
        ok = Save(ArtStrip(marks, size, Form::Normal), dir,
                  QStringLiteral("marks-%1.png").arg(size)) &&
             ok;
    }
    ok = Save(Strip({unlit, lit}, QImage::Format_RGB888), dir, "bulbs.png") && ok;
    ok = Save(lit, dir, "bulb-active.png") && ok;
    ok = Save(unlit, dir, "bulb-inactive.png") && ok;
    ok = Save(FromGrid("icon", kIcon16, clear), dir, "nudger-16.png") && ok;
    for (int size : {32, 48, 64, 128, 256}) {
        ok = Save(IconAt(size), dir, QStringLiteral("nudger-%1.png").arg(size)) && ok;
    }
    return ok ? 0 : 1;
}
