// The window's rectangle: default size, stored rectangle, screens, minimised close, layout.
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include "tests/ui/UiTest.h"
#include "ui/window/WindowPlacement.h"

namespace {

// Each case clamps a window rectangle onto the nearest screen only when no pixel of it lies on any
// screen; for example, x=3000 and width 600 on a 1920-wide screen become x=1920-600=1320, and at
// x=4000 with two screens the second's right edge 3200 gives 2600; a rectangle larger than the
// screen goes to its top-left corner, and an empty screen list leaves the rectangle as given.
TEST(PlaceOnScreens, MovesOnlyRectanglesOutsideEveryScreen) {
    const QList<QRect> one = {QRect(0, 0, 1920, 1080)};
    const QList<QRect> two = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const struct {
        QList<QRect> screens;
        QRect window, placed;
    } cases[] = {
        {one, QRect(100, 100, 600, 400), QRect(100, 100, 600, 400)},      // inside
        {one, QRect(1800, 900, 600, 400), QRect(1800, 900, 600, 400)},    // partly on it
        {one, QRect(-599, -399, 600, 400), QRect(-599, -399, 600, 400)},  // one pixel on it
        {one, QRect(3000, 100, 600, 400), QRect(1320, 100, 600, 400)},    // off to the right
        {one, QRect(-900, -700, 600, 400), QRect(0, 0, 600, 400)},        // above and left
        {one, QRect(500, 2000, 600, 400), QRect(500, 680, 600, 400)},     // below
        {one, QRect(5000, 5000, 2500, 1500), QRect(0, 0, 2500, 1500)},    // larger than it
        {two, QRect(4000, 200, 600, 400), QRect(2600, 200, 600, 400)},    // nearest: second
        {two, QRect(1000, 1200, 600, 400), QRect(1000, 680, 600, 400)},   // nearest: first
        {{}, QRect(9000, 9000, 10, 10), QRect(9000, 9000, 10, 10)},       // no screens known
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceOnScreens(c.window, c.screens), c.placed)
            << c.window.x() << "," << c.window.y();
    }
}

// Only a side longer than the area is cut to the area's length and moved to its start; a rectangle
// that fits keeps its place even when partly outside (900+600 passes 1280 yet stays at 900), while
// one a pixel too wide at x=1281 moves to x=0.
TEST(FitIntoArea, ReducesOnlyTheSidesLargerThanTheArea) {
    const QRect area(0, 0, 1280, 984);
    const QRect offset(1920, 30, 1280, 994);
    const struct {
        QRect area, window, fitted;
    } cases[] = {
        {area, QRect(100, 100, 600, 400), QRect(100, 100, 600, 400)},      // fits
        {area, QRect(0, 0, 1280, 984), QRect(0, 0, 1280, 984)},            // exactly the area
        {area, QRect(900, 700, 600, 400), QRect(900, 700, 600, 400)},      // fits, partly off
        {area, QRect(-330, 100, 1940, 600), QRect(0, 100, 1280, 600)},     // too wide, centred
        {area, QRect(50, -20, 800, 1200), QRect(50, 0, 800, 984)},         // too tall
        {area, QRect(-10, -10, 3000, 2000), QRect(0, 0, 1280, 984)},       // both
        {area, QRect(1281, 10, 1300, 50), QRect(0, 10, 1280, 50)},         // one pixel too wide
        {offset, QRect(1800, 0, 1500, 1200), QRect(1920, 30, 1280, 994)},  // second screen
        {QRect(), QRect(5, 5, 9000, 9000), QRect(5, 5, 9000, 9000)},       // no area known
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitIntoArea(c.window, c.area), c.fitted)
            << c.window.x() << "," << c.window.y() << " " << c.window.width() << "x"
            << c.window.height();
    }
}

using WindowGeometry = DlgTest;

// Builds the [WINDOW] section the window reads its rectangle from; the keys come in the same order
// that the written-back text is matched in below.
std::string WindowSettings(int x, int y, int width, int height) {
    return "[WINDOW]\nWINDOW_X=" + std::to_string(x) + "\nWINDOW_Y=" + std::to_string(y) +
           "\nWINDOW_WIDTH=" + std::to_string(width) + "\nWINDOW_HEIGHT=" + std::to_string(height) +
           "\n";
}

// The frame rectangle, not the client one, must match what was stored, and closing must write the
// same four values back unchanged.
TEST_F(WindowGeometry, StoredRectangleIsTakenAndWrittenBack) {
    Start(WindowSettings(10, 20, 500, 300));
    EXPECT_EQ(dlg->frameGeometry(), QRect(10, 20, 500, 300));
    Close();
    EXPECT_THAT(ReadSettings(), ::testing::HasSubstr("WINDOW_X=10\nWINDOW_Y=20\nWINDOW_WIDTH=500\n"
                                                     "WINDOW_HEIGHT=300\n"));
}

// The stored position lies right of and above every screen, so the window keeps its size and is
// pushed against the primary screen's right and top edges.
TEST_F(WindowGeometry, RectangleOutsideEveryScreenIsMovedOntoOne) {
    Start(WindowSettings(6000, -4000, 400, 300));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(dlg->frameGeometry())) << dlg->frameGeometry().x();
    EXPECT_EQ(dlg->frameGeometry().size(), QSize(400, 300));
    EXPECT_EQ(dlg->frameGeometry().right(), screen.right());
    EXPECT_EQ(dlg->frameGeometry().top(), screen.top());
}

// Minimising before closing must not change what is stored: the rectangle written is the normal
// one opened with, not the minimised state's.
TEST_F(WindowGeometry, MinimisedWindowStoresItsNormalRectangle) {
    Start(WindowSettings(30, 40, 520, 360));
    dlg->showMinimized();
    QCoreApplication::processEvents();
    Close();
    EXPECT_THAT(ReadSettings(), ::testing::HasSubstr("WINDOW_X=30\nWINDOW_Y=40\nWINDOW_WIDTH=520\n"
                                                     "WINDOW_HEIGHT=360\n"));
}

// The list is exactly as wide as its columns plus a vertical scroll bar plus a margin of 8 on each
// side, and the window is tall enough for more than 200 pixels under the menu bar.
TEST_F(WindowGeometry, DefaultWidthJustHoldsTheColumns) {
    Start();
    HostListView& list = dlg->HostList();
    int columns = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        columns += list.columnWidth(column);
    }
    const int scrollBar = dlg->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(list.width(), columns + scrollBar + 8 * 2);
    EXPECT_GT(dlg->height(), dlg->menuBar()->height() + 200);
}

// A stored size larger than the screen, and a default size larger than it (wide columns, as
// a large font makes them), are reduced to the screen's available area and lie on it.
TEST_F(WindowGeometry, WindowLargerThanTheScreenIsReducedToFitIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Both are larger than the available area so that each case must be reduced, whatever the test
    // screen's size.
    const int wide = screen.width() + 700;
    const int tall = screen.height() + 500;
    // A comment column this wide makes the default window, sized to its columns, wider than the
    // screen.
    const std::string wideColumns = "[WINDOW]\nITEM_WIDTH_COMMENT=" + std::to_string(wide) + "\n";
    const struct {
        const char* what;
        std::string settings;
    } cases[] = {
        {"stored", WindowSettings(-200, 40, wide, tall)},
        {"stored, one side", WindowSettings(20, 30, wide, 300)},
        {"default", wideColumns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.settings);
        const QRect frame = dlg->frameGeometry();
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(frame.left(), screen.left());
        EXPECT_EQ(frame.width(), screen.width());
        // The window is closed and destroyed before the next case so that each Start reads its own
        // settings afresh.
        Close();
        dlg.reset();
    }
    // The side that fits keeps its size and place.
    Start(WindowSettings(20, 30, wide, 300));
    // Height 300 fits, so only the width is cut; top and height keep their stored values.
    EXPECT_EQ(dlg->frameGeometry().top(), 30);
    EXPECT_EQ(dlg->frameGeometry().height(), 300);
}

// Resizing keeps the tool bar across the top, the status bar across the bottom and the list
// between them with equal margins left and right.
TEST_F(WindowGeometry, ResizingKeepsTheLayout) {
    Start(WindowSettings(0, 0, 600, 400));
    for (const QSize size : {QSize(700, 500), QSize(420, 260)}) {
        dlg->resize(size);
        QCoreApplication::processEvents();
        auto* bar = dlg->findChild<QToolBar*>("toolBar");
        HostListView& list = dlg->HostList();
        // The list's origin is mapped into window coordinates so that its edges compare with the
        // bars' geometry.
        const QRect listRect(list.mapTo(dlg.get(), QPoint(0, 0)), list.size());
        EXPECT_EQ(bar->geometry().left(), 0);
        EXPECT_EQ(bar->width(), size.width());
        EXPECT_EQ(dlg->statusBar()->width(), size.width());
        // QRect's bottom is inclusive, so a bar reaching the window's last row has bottom
        // height-1, as right is width-1 below.
        EXPECT_EQ(dlg->statusBar()->geometry().bottom(), size.height() - 1);
        EXPECT_GE(listRect.top(), bar->geometry().bottom());
        EXPECT_LE(listRect.bottom(), dlg->statusBar()->geometry().top());
        // Equal margins: the gap left of the list equals the gap from its right edge to the
        // window's last column.
        EXPECT_EQ(listRect.left(), size.width() - 1 - listRect.right());
        EXPECT_GT(listRect.left(), 0);
    }
}

}  // namespace
