// The host list's rows: rebuild from the host array, and the active marks in both styles.
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "res/CommandIds.h"
#include "tests/ui/UiTest.h"
#include "ui/kit/MonitorEvent.h"
#include "ui/window/NudgerDlgTestAccess.h"

namespace {

using HostList = DlgTest;

// Texts of one row.
std::vector<std::string> RowTexts(const HostListView& list, int row) {
    // Collects columns 0 to kColumnCount - 1 as UTF-8 strings, so a whole row compares in one
    // EXPECT with a readable difference.
    std::vector<std::string> texts;
    for (int column = 0; column < kColumnCount; ++column) {
        texts.push_back(list.Rows().Text(row, column).toStdString());
    }
    return texts;
}

TEST_F(HostList, RowsMirrorTheHostArray) {
    Start(HostsSettings(3));
    HostListView& list = dlg->HostList();
    ASSERT_EQ(list.RowCount(), 3);
    // Column 0 is the mark, empty here. Columns 1 to 5 are the fields of the third host that
    // HostsSettings wrote.
    EXPECT_EQ(RowTexts(list, 2), (std::vector<std::string>{"", "host2", "comment 2", "10.0.3.255",
                                                           "255.255.255.0", "00:00:00:00:00:02"}));
    // A new array replaces every row.
    Inside(*dlg).Hosts().Assign({MakeHostInfo(std::string(127, 'n'), "ü", "", "", "")});
    // A 127-byte name and a non-ASCII comment show that a rebuild carries long and multi-byte text
    // through unchanged.
    dlg->RebuildHostList();
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Rows().Text(0, 1).toStdString(), std::string(127, 'n'));
    EXPECT_EQ(list.Rows().Text(0, 2), QStringLiteral("ü"));
    Inside(*dlg).Hosts().Clear();
    dlg->RebuildHostList();
    EXPECT_EQ(list.RowCount(), 0);
    dlg->RebuildHostList();
    EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(HostList, RebuildInImageStyleShowsNotActiveWhateverTheFlag) {
    Start(HostsSettings(3, "") + "[WINDOW]\nITEM_WIDTH_BOOT=60\n");
    HostListView& list = dlg->HostList();
    // Row 1's flag is set, yet the rebuild below still shows image 1, not active, on all three
    // rows.
    Inside(*dlg).Hosts().SetActiveAt(1, 1);
    dlg->RebuildHostList();
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list.Rows().StateImage(row), 1) << row;
        EXPECT_EQ(list.Rows().Indent(row), 22) << row;  // (60 - 16) / 2
        EXPECT_EQ(list.Rows().Text(row, 0), "") << row;
    }
    EXPECT_TRUE(list.HasStateImages());
    // The next status pass sets the images from the flags.
    dlg->PostMonitorEvent(MONITOR_STATUS_UPDATED{});
    // The report is posted, so it is handled when the loop runs here. Afterwards row 1, whose flag
    // is set, shows image 2 and the others image 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.Rows().StateImage(0), 1);
    EXPECT_EQ(list.Rows().StateImage(1), 2);
    EXPECT_EQ(list.Rows().StateImage(2), 1);
}

TEST_F(HostList, RebuildInTextStyleShowsTheStoredState) {
    Start(HostsSettings(3, "ACTIVE_MARK_TYPE=1\nACTIVE_MARK_TEXT=\"[on]\"\n"));
    HostListView& list = dlg->HostList();
    // Text style uses no state images, and the rows below keep image 0 and indent 0.
    EXPECT_FALSE(list.HasStateImages());
    Inside(*dlg).Hosts().SetActiveAt(2, 1);
    dlg->RebuildHostList();
    EXPECT_EQ(list.Rows().Text(0, 0), "");
    // In text style the rebuild does read the flags: only row 2 is flagged, so only its first cell
    // shows the configured "[on]".
    EXPECT_EQ(list.Rows().Text(2, 0), "[on]");
    EXPECT_EQ(list.Rows().StateImage(2), 0);
    EXPECT_EQ(list.Rows().Indent(2), 0);
}

TEST_F(HostList, LongMarkTextIsCutTo127BytesOnACharacterBoundary) {
    Start(HostsSettings(1, "ACTIVE_MARK_TYPE=1\n"));
    Inside(*dlg).GetOptions().ACTIVE_MARK_TEXT = "a" + std::string(200, '\0');
    Inside(*dlg).GetOptions().ACTIVE_MARK_TEXT = "a";
    // "a" plus 70 two-byte characters makes 141 bytes. 127 bytes is "a" plus 63 of them, so the
    // cut falls exactly between two characters and equals the option's first 127 bytes.
    for (int i = 0; i < 70; ++i) {
        Inside(*dlg).GetOptions().ACTIVE_MARK_TEXT += "é";  // two bytes each: 141 bytes in all
    }
    Inside(*dlg).Hosts().SetActiveAt(0, 1);
    dlg->RebuildHostList();
    const QByteArray shown = dlg->HostList().Rows().Text(0, 0).toUtf8();
    EXPECT_EQ(shown.size(), 127);
    EXPECT_EQ(shown, QByteArray(Inside(*dlg).GetOptions().ACTIVE_MARK_TEXT.c_str(), 127));
    // The single-row update must apply the same 127-byte cut as the rebuild.
    dlg->UpdateActiveMarks(0);
    EXPECT_EQ(dlg->HostList().Rows().Text(0, 0).toUtf8().size(), 127);
}

TEST_F(HostList, UpdateActiveMarksSetsOneRowAllRowsOrNothing) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        Start(HostsSettings(3, "ACTIVE_MARK_TYPE=" + std::to_string(type) + "\n"));
        HostListView& list = dlg->HostList();
        // Image style marks a row with image 2, and text style with the text " * ", which these
        // settings leave as the mark.
        auto marked = [&](int row) {
            return type == 0 ? list.Rows().StateImage(row) == 2 : list.Rows().Text(row, 0) == " * ";
        };
        Inside(*dlg).Hosts().SetActiveAt(0, 1);
        Inside(*dlg).Hosts().SetActiveAt(2, 1);
        // Rows 0 and 2 are both flagged, but only row 2 is updated, so row 0 stays unmarked.
        dlg->UpdateActiveMarks(2);
        EXPECT_FALSE(marked(0));
        EXPECT_TRUE(marked(2));
        dlg->UpdateActiveMarks(3);  // past the end: nothing
        EXPECT_FALSE(marked(0));
        // -1 updates all rows: row 0 becomes marked, and row 1, with no flag, stays unmarked.
        dlg->UpdateActiveMarks(-1);
        EXPECT_TRUE(marked(0));
        EXPECT_FALSE(marked(1));
        Inside(*dlg).Hosts().SetActiveAt(0, 0);
        dlg->UpdateActiveMarks(-1);
        EXPECT_FALSE(marked(0));
        if (type == 0) {
            EXPECT_EQ(list.Rows().StateImage(0), 1);
            EXPECT_EQ(list.Rows().Text(2, 0), "");  // image style writes no text
        } else {
            EXPECT_EQ(list.Rows().StateImage(2), 0);
        }
        // Each style needs a fresh dialog, so the window is closed and destroyed before the next
        // Start.
        Close();
        dlg.reset();
    }
}

TEST_F(HostList, SwitchingStylesEmptiesTheMarksUntilTheNextPass) {
    // A first column of 40 gives image indents of (40 - 16) / 2 = 12, which are checked when
    // switching back.
    Start(HostsSettings(2) + "[WINDOW]\nITEM_WIDTH_BOOT=40\n");
    HostListView& list = dlg->HostList();
    Inside(*dlg).Hosts().SetActiveAt(1, 1);
    dlg->UpdateActiveMarks(-1);
    ASSERT_EQ(list.Rows().StateImage(1), 2);

    // Leaving image style clears the marks at once. Every row gets image 0, indent 0 and empty
    // text, even flagged row 1, until the next update.
    dlg->SetActiveMarkType(1);
    EXPECT_EQ(Inside(*dlg).GetOptions().ACTIVE_MARK_TYPE, 1);
    EXPECT_FALSE(list.HasStateImages());
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(list.Rows().StateImage(row), 0);
        EXPECT_EQ(list.Rows().Indent(row), 0);
        EXPECT_EQ(list.Rows().Text(row, 0), "");
    }
    dlg->UpdateActiveMarks(-1);
    EXPECT_EQ(list.Rows().Text(1, 0), " * ");

    // Back in image style every row shows image 1 with indent 12. Flagged row 1 still shows not
    // active until a pass runs.
    dlg->SetActiveMarkType(0);
    EXPECT_TRUE(list.HasStateImages());
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(list.Rows().StateImage(row), 1);
        EXPECT_EQ(list.Rows().Indent(row), 12);
        EXPECT_EQ(list.Rows().Text(row, 0), "");
    }
    dlg->SetActiveMarkType(0);  // the same style: nothing happens
    EXPECT_EQ(list.Rows().StateImage(1), 1);
}

TEST_F(HostList, RecenteringFollowsTheFirstColumnOnlyInImageStyle) {
    Start(HostsSettings(3));
    HostListView& list = dlg->HostList();
    struct Case {
        int width, indent;
    };
    for (const Case& c :
         {Case{100, 42}, Case{16, 0}, Case{15, 0}, Case{3, 0}, Case{17, 0}, Case{18, 1}}) {
        // The indent is (width - 16) / 2, floored at 0. For example, 100 gives 42, 17 gives 0 by
        // integer division, and 18 gives 1. Widths below the image's 16, such as 15 or 3, give 0.
        list.setColumnWidth(0, c.width);
        dlg->PostMonitorEvent(MONITOR_RECENTER_MARKS{});
        QCoreApplication::processEvents();
        EXPECT_EQ(Inside(*dlg).GetColumnWidths()[0], c.width);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(list.Rows().Indent(row), c.indent) << c.width;
        }
    }
    // Rows rebuilt later use the stored width too.
    dlg->RebuildHostList();
    // The last case left a stored width of 18, so a fresh rebuild indents by (18 - 16) / 2 = 1.
    EXPECT_EQ(list.Rows().Indent(0), 1);

    dlg->SetActiveMarkType(1);
    list.setColumnWidth(0, 100);
    // In text style, recentering leaves the indent at 0 and does not store the new width, so the
    // stored value stays 18 from the image-style cases.
    dlg->RecenterActiveMarks();
    EXPECT_EQ(list.Rows().Indent(0), 0);
    EXPECT_EQ(Inside(*dlg).GetColumnWidths()[0], 18);
}

// Dragging the divider of column 0 re-centres the marks once the drag has ended.
TEST_F(HostList, DraggingTheFirstDividerRecentresAfterTheDrag) {
    Start(HostsSettings(2) + "[WINDOW]\nITEM_WIDTH_BOOT=60\n");
    HostListView& list = dlg->HostList();
    QHeaderView* header = list.horizontalHeader();
    QWidget* surface = header->viewport();
    const int y = header->height() / 2;
    // One pixel left of section 0's right edge lies on the divider, where a press starts a resize
    // rather than a click.
    const QPoint divider(header->sectionViewportPosition(0) + header->sectionSize(0) - 1, y);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, divider);
    QTest::mouseMove(surface, divider + QPoint(20, 0));
    QTest::mouseMove(surface, divider + QPoint(40, 0));
    QCoreApplication::processEvents();
    // The two moves add 40 pixels to the configured 60.
    ASSERT_EQ(list.columnWidth(0), 100);
    EXPECT_EQ(list.Rows().Indent(0), 22);  // not while dragging
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, divider + QPoint(40, 0));
    EXPECT_EQ(list.Rows().Indent(0), 22);  // posted, not handled at once
    QCoreApplication::processEvents();
    // Once the posted recentre runs, each row's indent is (100 - 16) / 2 = 42.
    EXPECT_EQ(list.Rows().Indent(0), 42);
    EXPECT_EQ(list.Rows().Indent(1), 42);

    // Another column's divider does not re-centre.
    const QPoint second(header->sectionViewportPosition(1) + header->sectionSize(1) - 1, y);
    // Column 0 is resized without the header, so any recentre now would move the indent off 42.
    // The check below shows that dragging column 1 posts none.
    list.setColumnWidth(0, 50);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, second);
    QTest::mouseMove(surface, second + QPoint(30, 0));
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, second + QPoint(30, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(list.Rows().Indent(0), 42);
}

TEST_F(HostList, DoubleClickingTheFirstDividerRecentres) {
    Start(HostsSettings(2) + "[WINDOW]\nITEM_WIDTH_BOOT=200\n");
    HostListView& list = dlg->HostList();
    QHeaderView* header = list.horizontalHeader();
    const QPoint divider(header->sectionViewportPosition(0) + header->sectionSize(0) - 1,
                         header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, divider);
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    const int width = list.columnWidth(0);
    EXPECT_NE(width, 200);  // fitted to its contents
    EXPECT_EQ(Inside(*dlg).GetColumnWidths()[0], width);
    // Whatever width the fit chose, the indent comes from the same MarkIndent formula used for set
    // widths.
    EXPECT_EQ(list.Rows().Indent(1), CNudgerDlg::MarkIndent(width));
}

// Only the end of a status pass sets the marks from the flags.
TEST_F(HostList, ReportsOtherThanAStatusPassLeaveTheMarks) {
    Start(HostsSettings(1));
    Inside(*dlg).Hosts().SetActiveAt(0, 1);
    const MonitorReport others[] = {MONITOR_RECENTER_MARKS{}, MONITOR_COLLECT_ADDRESS{0x0A010101},
                                    MONITOR_COLLECT_FOUND{1}};
    for (const MonitorReport& report : others) {
        // These reports are handled directly rather than posted, so each has taken effect when the
        // call returns. Row 0 stays at image 1 despite its flag.
        dlg->OnMonitorEvent(report);
    }
    EXPECT_EQ(dlg->HostList().Rows().StateImage(0), 1);
    dlg->OnMonitorEvent(MONITOR_STATUS_UPDATED{});
    // The status report reads the flag and turns row 0's image to 2.
    EXPECT_EQ(dlg->HostList().Rows().StateImage(0), 2);
}

// Text style with the default colours: an active host's first cell reads " * " in black on
// green, every other cell keeps the list's colours.
TEST_F(HostList, MarkedCellsArePaintedInTheMarkColours) {
    Start(HostsSettings(3, "ACTIVE_MARK_TYPE=1\nACTIVE_MARK_BACK_COLOR=#00FF00\n"));
    HostListView& list = dlg->HostList();
    Inside(*dlg).Hosts().SetActiveAt(0, 1);
    Inside(*dlg).Hosts().SetActiveAt(1, 1);
    dlg->UpdateActiveMarks(-1);
    const QColor base = list.palette().color(QPalette::Base);
    // OnListCustomDraw(row, column) gives one cell's colours. The test expects the mark colours
    // only in column 0 of a flagged row.
    EXPECT_EQ(dlg->OnListCustomDraw(0, 0).back, QColor(0, 255, 0));
    EXPECT_EQ(dlg->OnListCustomDraw(0, 0).text, QColor(0, 0, 0));
    EXPECT_EQ(dlg->OnListCustomDraw(2, 0).back, base);
    EXPECT_EQ(dlg->OnListCustomDraw(0, 1).back, base);

    // The grab checks the actual painting, two pixels inside each cell to stay off its border.
    const QImage shot = list.viewport()->grab().toImage();
    const QRect marked = list.visualRect(list.Rows().index(1, 0));
    const QRect plain = list.visualRect(list.Rows().index(2, 0));
    EXPECT_EQ(QColor(shot.pixel(marked.left() + 2, marked.top() + 2)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(shot.pixel(plain.left() + 2, plain.top() + 2)), base);

    // An empty mark text colours nothing.
    Inside(*dlg).GetOptions().ACTIVE_MARK_TEXT = "";
    // With an empty mark text, flagged row 0 keeps the list's own background.
    dlg->UpdateActiveMarks(-1);
    EXPECT_EQ(dlg->OnListCustomDraw(0, 0).back, base);
}

TEST_F(HostList, ImageMarksAreDrawnAtTheirIndent) {
    Start(HostsSettings(2) + "[WINDOW]\nITEM_WIDTH_BOOT=100\n");
    HostListView& list = dlg->HostList();
    const QRect cell = list.visualRect(list.Rows().index(1, 0));
    const QImage shot = list.viewport()->grab().toImage();
    const QColor base = list.palette().color(QPalette::Base);
    // Left of the indent only the background; inside the image's 16 columns some bulb.
    int bulb = 0;
    // Width 100 puts the image at indent (100 - 16) / 2 = 42, so x offsets 0 to 41 along the
    // cell's middle line must be background.
    for (int x = cell.left(); x < cell.left() + 42; ++x) {
        EXPECT_EQ(QColor(shot.pixel(x, cell.center().y())), base) << x;
    }
    // Offsets 42 to 57 are the image's 16 columns. More than 20 pixels there differing from the
    // background show the bulb was drawn at the indent.
    for (int x = cell.left() + 42; x < cell.left() + 58; ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            bulb += QColor(shot.pixel(x, y)) != base;
        }
    }
    EXPECT_GT(bulb, 20);
}

TEST_F(HostList, SelectionChangesUpdateTheToolbar) {
    Start(HostsSettings(2));
    HostListView& list = dlg->HostList();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualRect(list.Rows().index(1, 2)).center());
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{1});
    // With the single row 1 selected, Move Up is enabled.
    EXPECT_TRUE(dlg->ToolbarButton(res::ID_MOVE_UP)->isEnabled());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list.visualRect(list.Rows().index(0, 2)).center());
    EXPECT_EQ(list.SelectedRows(), (std::vector<int>{0, 1}));  // multiple selection
    // With rows 0 and 1 both selected, Move Up is disabled.
    EXPECT_FALSE(dlg->ToolbarButton(res::ID_MOVE_UP)->isEnabled());
    // A rebuild drops the selection and the buttons follow.
    dlg->RebuildHostList();
    EXPECT_EQ(list.SelectedCount(), 0);
    EXPECT_FALSE(dlg->ToolbarButton(res::ID_WAKEUP)->isEnabled());
}

// Whatever the program selects, the keyboard's current row goes with it: Down moves on from
// the selected row, and the menu keys open beside it.
TEST_F(HostList, TheKeyboardRowFollowsEverySelectionTheProgramMakes) {
    Start(HostsSettings(8, "DEFAULT_HOST=3\n"));
    HostListView& list = dlg->HostList();
    list.setFocus();
    QSignalSpy requested(&list, &HostListView::ContextMenuRequested);
    // The menu keys open beside the selected row; Down then selects the row after it.
    const auto expectKeyboardOn = [&](int row, const char* after) {
        SCOPED_TRACE(after);
        requested.clear();
        // The menu answer picks no action, so the menu closes without running a command.
        answers.AnswerMenu([](QMenu&) { return nullptr; });
        // Shift+F10 requests the context menu beside the keyboard's current row. Its global
        // position is mapped back to a viewport row.
        QTest::keyClick(&list, Qt::Key_F10, Qt::ShiftModifier);
        ASSERT_EQ(requested.size(), 1);
        const QPoint at = list.viewport()->mapFromGlobal(requested[0][0].toPoint());
        EXPECT_EQ(list.rowAt(at.y()), row);
        QTest::keyClick(&list, Qt::Key_Down);
        // Down landing on row + 1 proves that the current row sat on the selected row.
        EXPECT_EQ(list.SelectedRows(), std::vector<int>{row + 1});
    };
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{3});
    expectKeyboardOn(3, "start with DEFAULT_HOST=3");  // row 4 selected now

    dlg->RunCommand(res::ID_MOVE_DOWN);  // row 4 to 5
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{5});
    expectKeyboardOn(5, "Move Down");

    dlg->RunCommand(res::ID_MOVE_UP);  // row 6 to 5
    expectKeyboardOn(5, "Move Up");

    // The helper left row 6 selected. Adding row 1 and removing row 6 leaves row 1 alone, and it
    // must also become current.
    list.SetSelected(1, true);
    list.SetSelected(6, false);
    expectKeyboardOn(1, "a row added to the selection, another taken out");

    QApplication::clipboard()->setText("p,,127.0.0.9,255.0.0.0,00:00:00:00:00:09");
    list.SelectRows(4, 4);
    dlg->RunCommand(res::ID_EDIT_PASTE);  // in front of row 4
    // The pasted host is the row selected afterwards.
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{4});
    expectKeyboardOn(4, "Paste");

    dlg->RunCommand(res::ID_EDIT_SELECT_ALL);
    // With all rows selected the current row is row 0, so Down leaves row 1 selected alone.
    expectKeyboardOn(0, "Select All");

    // Escape leaves no row selected and none current: nothing for the menu to sit beside.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_EQ(list.SelectedCount(), 0);
    // With no valid current index, Shift+F10 has no row to open beside.
    EXPECT_FALSE(list.currentIndex().isValid());
}

}  // namespace
