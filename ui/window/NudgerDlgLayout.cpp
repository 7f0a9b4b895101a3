// The window's geometry: the default size from the columns, the stored rectangle, and the
// rectangle written at close.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <numeric>

#include "ui/window/NudgerDlg.h"
#include "ui/window/WindowPlacement.h"

namespace {

// Dialog units of the window's font: 4 horizontal and 8 vertical units per base unit.
struct DialogUnits {
    int baseX;
    int baseY;
    int X(int units) const { return units * baseX / 4; }
    int Y(int units) const { return units * baseY / 8; }
};

DialogUnits UnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

// The template's client height and the list's left margin, in dialog units.
constexpr int kTemplateHeight = 264;
constexpr int kListLeft = 7;
// The edge of a sunken border.
constexpr int kEdge = 2;

QList<QRect> ScreenRects() {
    QList<QRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        rects.append(screen->availableGeometry());
    }
    return rects;
}

// The available area of the screen that holds most of the window, else the primary one's.
QRect AvailableAreaFor(const QRect& window) {
    QRect best;
    long long bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(window);
        const long long area = static_cast<long long>(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = screen->availableGeometry();
        }
    }
    if (bestArea == 0) {
        if (const QScreen* primary = QGuiApplication::primaryScreen()) {
            best = primary->availableGeometry();
        }
    }
    return best;
}

}  // namespace

void CNudgerDlg::ApplyInitialGeometry(const WindowGeometry& stored) {
    const DialogUnits units = UnitsOf(font());
    const int left = units.X(kListLeft);
    centralWidget()->layout()->setContentsMargins(left, 0, left, 2 * kEdge);

    // Before the window is shown its frame is not known; the outer size is then the inner
    // one, and AdjustForFrame corrects it once the window manager has framed the window.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const int frameX = frame.width() - inner.width();
    const int frameY = frame.height() - inner.height();

    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int columns = std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0,
                                        [](int sum, int32_t w) { return sum + std::max(w, 0); });
    const int listWidth = columns + scrollBar + 8 * kEdge;
    int width = frameX + 2 * left + listWidth;
    int height = frameY + menuBar()->sizeHint().height() + units.Y(kTemplateHeight);

    QRect available(0, 0, 1024, 768);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        available = screen->availableGeometry();
    }
    int x = available.x() + (available.width() - width) / 2;
    int y = available.y() + (available.height() - height) / 2;
    if (stored.x) {
        x = *stored.x;
    }
    if (stored.y) {
        y = *stored.y;
    }
    if (stored.width) {
        width = *stored.width;
    }
    if (stored.height) {
        height = *stored.height;
    }
    const QRect onScreen = PlaceOnScreens(QRect(x, y, width, height), ScreenRects());
    // Larger than its screen (a large font, a size stored on a larger screen): reduced to fit.
    const QRect placed = FitIntoArea(onScreen, AvailableAreaFor(onScreen));
    const bool narrowed = placed.width() < onScreen.width();
    const bool shortened = placed.height() < onScreen.height();
    resize(std::max(1, placed.width() - frameX), std::max(1, placed.height() - frameY));
    move(placed.topLeft());
    // A stored or reduced size is an outer size; a computed one is meant for the inside (-1
    // keeps it).
    m_pendingOuterSize = QSize(stored.width || narrowed ? placed.width() : -1,
                               stored.height || shortened ? placed.height() : -1);
}

void CNudgerDlg::AdjustForFrame() {
    if (!m_pendingOuterSize || windowHandle() == nullptr) {
        return;
    }
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame == QSize(0, 0)) {
        return;
    }
    const QSize outer = *m_pendingOuterSize;
    m_pendingOuterSize.reset();
    resize(outer.width() < 0 ? width() : std::max(1, outer.width() - frame.width()),
           outer.height() < 0 ? height() : std::max(1, outer.height() - frame.height()));
}

void CNudgerDlg::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    AdjustForFrame();
}

void CNudgerDlg::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    AdjustForFrame();
}

void CNudgerDlg::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    AdjustForFrame();
}

WindowRect CNudgerDlg::CurrentWindowRect() const {
    if (m_closingRect) {
        return *m_closingRect;
    }
    QRect outer = frameGeometry();
    if (isMaximized() || isFullScreen()) {
        // Keep the rectangle the window returns to, with its frame.
        const QRect normal = normalGeometry();
        outer = normal.adjusted(geometry().left() - frameGeometry().left(),
                                geometry().top() - frameGeometry().top(),
                                frameGeometry().right() - geometry().right(),
                                frameGeometry().bottom() - geometry().bottom());
    }
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}
