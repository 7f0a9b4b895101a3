// The list's own rows: texts packed per row must stay apart when one cell changes.
#include "tests/ui/UiTest.h"
#include "ui/hostlist/HostListModel.h"

namespace {

TEST(HostListModelRows, ChangingOneCellKeepsTheOthers) {
    HostListModel model;
    model.InsertRow(0, HostListModel::Row({"", "pc01", "ü-comment", "10.0.0.1", "", "AA"}));
    model.InsertRow(0, HostListModel::Row({"x", "first", "", "", "", ""}));
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.Text(1, 2), QStringLiteral("ü-comment"));
    EXPECT_TRUE(model.SetText(1, 0, QStringLiteral(" * ")));
    EXPECT_TRUE(model.SetText(1, 2, QStringLiteral("longer comment than before")));
    EXPECT_TRUE(model.SetText(1, 3, QString()));
    const QString expected[] = {" * ", "pc01", "longer comment than before", "", "", "AA"};
    for (int column = 0; column < kColumnCount; ++column) {
        EXPECT_EQ(model.Text(1, column), expected[column]) << column;
    }
    EXPECT_EQ(model.Text(0, 0), "x");
    EXPECT_EQ(model.data(model.index(1, 5), Qt::DisplayRole).toString(), "AA");
    // Rows and columns that do not exist.
    EXPECT_FALSE(model.SetText(2, 0, "y"));
    EXPECT_FALSE(model.SetText(0, kColumnCount, "y"));
    EXPECT_EQ(model.Text(-1, 0), "");
    EXPECT_EQ(model.StateImage(5), -1);
    EXPECT_TRUE(model.DeleteRow(0));
    EXPECT_EQ(model.Text(0, 1), "pc01");
}

TEST(HostListModelRows, MarksOfAllRowsAtOnce) {
    HostListModel model;
    std::vector<HostListModel::Row> rows;
    for (int i = 0; i < 3; ++i) {
        rows.emplace_back(std::array<std::string_view, kColumnCount>{" * ", "h", "", "", "", ""});
    }
    model.ResetRows(std::move(rows));
    model.SetAllMarks(1, 7, true);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(model.Text(row, 0), "");
        EXPECT_EQ(model.Text(row, 1), "h");
        EXPECT_EQ(model.StateImage(row), 1);
        EXPECT_EQ(model.Indent(row), 7);
    }
    model.SetAllIndents(3);
    EXPECT_EQ(model.Indent(2), 3);
}

}  // namespace
