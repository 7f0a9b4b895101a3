// The list's rows: columns 1 to 5 show the host array, column 0 the row's own mark.
#include "core/HostArray.h"
#include "tests/ui/UiTest.h"
#include "ui/hostlist/HostListModel.h"

namespace {

TEST(HostListModelRows, ChangingOneCellKeepsTheOthers) {
    HostArray hosts;
    HostListModel model;
    model.SetHosts(&hosts);
    hosts.Insert(0, MakeHostInfo("pc01", "ü-comment", "10.0.0.1", "", "AA"));
    // The array gets the host first and the model is told afterwards, because the host columns are
    // read from the array. The empty braces give the row an empty mark.
    model.InsertRow(0, {});
    hosts.Insert(0, MakeHostInfo("first", "", "", "", ""));
    // Inserting at 0 pushes pc01 down to row 1, so the checks on row 1 show that the mark and the
    // host text move together.
    model.InsertRow(0, {QStringLiteral("x")});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.Text(1, 2), QStringLiteral("ü-comment"));
    EXPECT_TRUE(model.SetMarkText(1, QStringLiteral(" * ")));
    hosts.Replace(1, MakeHostInfo("pc01", "longer comment than before", "", "", "AA"));
    // HostChanged refreshes row 1 from the replaced host, and the " * " mark set before the change
    // must survive it.
    EXPECT_TRUE(model.HostChanged(1));
    const QString expected[] = {" * ", "pc01", "longer comment than before", "", "", "AA"};
    for (int column = 0; column < kColumnCount; ++column) {
        EXPECT_EQ(model.Text(1, column), expected[column]) << column;
    }
    EXPECT_EQ(model.Text(0, 0), "x");
    EXPECT_EQ(model.data(model.index(1, 5), Qt::DisplayRole).toString(), "AA");
    // Rows and columns that do not exist.
    EXPECT_FALSE(model.SetMarkText(2, "y"));
    EXPECT_FALSE(model.HostChanged(2));
    EXPECT_EQ(model.Text(0, kColumnCount), "");
    EXPECT_EQ(model.Text(-1, 0), "");
    // Row 5 does not exist, so StateImage answers -1 rather than an image index.
    EXPECT_EQ(model.StateImage(5), -1);
    hosts.Remove(0);
    EXPECT_TRUE(model.DeleteRow(0));
    EXPECT_EQ(model.Text(0, 1), "pc01");
    // Without an array the host columns are empty, the mark stays.
    model.SetHosts(nullptr);
    // With no array the host columns read empty, while column 0 keeps the mark held by the model
    // itself.
    EXPECT_EQ(model.Text(0, 1), "");
    EXPECT_EQ(model.Text(0, 0), " * ");
}

TEST(HostListModelRows, MarksOfAllRowsAtOnce) {
    HostArray hosts;
    HostListModel model;
    model.SetHosts(&hosts);
    std::vector<HostListModel::Mark> rows;
    for (int i = 0; i < 3; ++i) {
        hosts.Append(MakeHostInfo("h", "", "", "", ""));
        rows.push_back({QStringLiteral(" * ")});
    }
    model.ResetRows(std::move(rows));
    // The test expects each row's text mark to be emptied, with state image 1 and indent 7 on
    // every row, while the host text stays.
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
