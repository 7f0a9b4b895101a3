// The host-list editor against the real list: after any sequence of edits, sweep appends and
// selections, the array, the rows, their marks and the selection agree with a plain
// reference kept beside them.
#include <QItemSelectionModel>
#include <random>

#include "core/HostArray.h"
#include "tests/ui/UiTest.h"
#include "ui/hostlist/HostListEditor.h"
#include "ui/hostlist/HostListView.h"
#include "ui/hostlist/MarkImages.h"
#include "ui/hostlist/PresenceMarks.h"

namespace {

// What one row should show: its host and its column 0.
struct RefRow {
    // A randomized model test. For each of 20 seeds, 150 random steps are made on HostListEditor
    // and also applied to a plain vector of RefRow. After every step ExpectAgree compares the row
    // count, the column texts, column 0's mark text, state image and indent, and the selection.
    // Sweep appends go straight into the HostArray and wait in appended until a step that rebuilds
    // the rows moves them into the reference, since the rows only catch up with the array then.
    // The suite runs once with ACTIVE_MARK_TYPE 0 (images) and once with 1 (texts), which changes
    // what a new row's column 0 holds. The test stops at the first step where the two disagree.
    explicit RefRow(const tHostInfo& of) : host(of) {}
    tHostInfo host;
    // Empty until a rebuild or a mark step sets it. A replace clears it again.
    QString markText;
    int stateImage = 0;
    int indent = 0;
    bool selected = false;
};

class EditorSequence : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        TestApp();
        options.ACTIVE_MARK_TYPE = GetParam();
        // Column 0's width sets the indent rows get in image mode, through MarkIndentIn.
        widths[0] = 40;
        list = std::make_unique<HostListView>();
        editor = std::make_unique<HostListEditor>(hosts, *list, options, widths);
    }
    void TearDown() override {
        // The editor goes first, in reverse of the order they were made, since it was built over
        // the list.
        editor.reset();
        list.reset();
    }

    bool Images() const { return options.ACTIVE_MARK_TYPE == 0; }

    tHostInfo NewHost() {
        // made counts the hosts made so far, so names and addresses never repeat. The address is
        // 10.1.(n/250).(n%250+1), so n=251 gives 10.1.1.2. Only odd n get a netmask, and the last
        // argument cycles the flag through 0 to 3.
        const int n = ++made;
        // Flags of every presence state, so a text-mark rebuild shows each of them.
        return MakeHostInfo("host" + std::to_string(n), "comment " + std::to_string(n),
                            "10.1." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1),
                            n % 2 ? "255.255.0.0" : "",
                            "00:00:00:00:01:" + std::to_string(n % 90 + 10), n % 4);
    }

    // Column 0 of a row as an insert gives it.
    RefRow NewRow(const tHostInfo& host) const {
        // In image mode an inserted row gets state image 1 and the indent for the column width. In
        // text mode both stay 0 and no mark text is set.
        RefRow row(host);
        if (Images()) {
            row.stateImage = 1;
            row.indent = MarkIndentIn(widths[0]);
        }
        return row;
    }

    // The rows as a rebuild leaves them: the array's hosts, sweep appends included, marks not
    // checked, nothing selected.
    void RefRebuild() {
        // Pending sweep appends join the reference at its end, in the order they were appended.
        for (const tHostInfo& host : appended) {
            ref.emplace_back(host);
        }
        appended.clear();
        for (RefRow& row : ref) {
            row = NewRow(row.host);
            // In image mode a rebuild puts Down's mark text on every row. In text mode each row
            // shows the mark of its host's own state.
            row.markText = MarkTextOf(
                MarkFor(Images() ? PresenceState::Down : MarkStateOf(row.host)), options);
        }
    }

    void RefSelectOnly(int first, int last) {
        for (int i = 0; i < static_cast<int>(ref.size()); ++i) {
            // A range with last below first selects nothing; rebuild uses (0, -1) for that.
            ref[static_cast<size_t>(i)].selected = i >= first && i <= last;
        }
    }

    int CurrentRow() const { return list->selectionModel()->currentIndex().row(); }

    // Everything the list and the array show, against the reference.
    void ExpectAgree(const std::string& step) const {
        SCOPED_TRACE(step);
        const HostListModel& rows = list->Rows();
        ASSERT_EQ(rows.rowCount(), static_cast<int>(ref.size()));
        // The array may hold more hosts than there are rows: the sweep appends not yet shown.
        ASSERT_EQ(hosts.Count(), static_cast<int>(ref.size() + appended.size()));
        std::vector<int> selected;
        for (int i = 0; i < static_cast<int>(ref.size()); ++i) {
            const RefRow& want = ref[static_cast<size_t>(i)];
            const char* fields[] = {want.host.szHostName, want.host.szComment, want.host.szIpAddr,
                                    want.host.szNetMask, want.host.szMacAddr};
            // Columns 1 on follow the five host fields in order. Column 0 is checked through Text,
            // StateImage and Indent.
            for (int column = 1; column < kColumnCount; ++column) {
                EXPECT_EQ(rows.data(rows.index(i, column), Qt::DisplayRole).toString(),
                          QString::fromUtf8(fields[column - 1]))
                    << "row " << i << " column " << column;
            }
            EXPECT_EQ(rows.Text(i, 0), want.markText) << "row " << i;
            EXPECT_EQ(rows.StateImage(i), want.stateImage) << "row " << i;
            EXPECT_EQ(rows.Indent(i), want.indent) << "row " << i;
            EXPECT_EQ(editor->HostAt(i)->szHostName, std::string(want.host.szHostName));
            if (want.selected) {
                selected.push_back(i);
            }
        }
        EXPECT_EQ(editor->SelectedRows(), selected);
        EXPECT_EQ(editor->FirstSelected(), selected.empty() ? -1 : selected.front());
        // The pending appends must sit after the shown rows in the array, in the same order.
        for (size_t i = 0; i < appended.size(); ++i) {
            EXPECT_STREQ(hosts.At(static_cast<int>(ref.size() + i))->szHostName,
                         appended[i].szHostName);
        }
    }

    // One edit, chosen by the generator, made on the editor and on the reference.
    std::string Step(std::mt19937& random) {
        const int count = static_cast<int>(ref.size());
        // Rows one past either end too: each write must refuse or clamp them alike.
        auto anyRow = [&] { return std::uniform_int_distribution<int>(-1, count)(random); };
        auto valid = [&](int row) { return row >= 0 && row < count; };
        switch (std::uniform_int_distribution<int>(0, 11)(random)) {
            case 0: {
                const int row = anyRow();
                const tHostInfo host = NewHost();
                // InsertHost clamps the row to [0, count] and returns where the host went. For
                // example, -1 inserts at 0 and count appends.
                const int at = std::clamp(row, 0, count);
                EXPECT_EQ(editor->InsertHost(row, host), at);
                ref.insert(ref.begin() + at, NewRow(host));
                return "insert at " + std::to_string(row);
            }
            case 1: {
                const int row = anyRow();
                const tHostInfo host = NewHost();
                // ReplaceHost refuses out-of-range rows. A replace changes the host and clears the
                // mark text, but keeps the row's image, indent and selection.
                EXPECT_EQ(editor->ReplaceHost(row, host), valid(row));
                if (valid(row)) {
                    RefRow& changed = ref[static_cast<size_t>(row)];
                    changed.host = host;
                    changed.markText.clear();
                }
                return "replace " + std::to_string(row);
            }
            case 2: {
                const int row = anyRow();
                EXPECT_EQ(editor->RemoveHost(row), valid(row));
                if (valid(row)) {
                    ref.erase(ref.begin() + row);
                }
                return "remove " + std::to_string(row);
            }
            case 3: {
                // Each row is picked with probability 0.3, in ascending order, and the pick may be
                // empty.
                std::vector<int> rows;
                for (int i = 0; i < count; ++i) {
                    if (std::bernoulli_distribution(0.3)(random)) {
                        rows.push_back(i);
                    }
                }
                const HostListEditor::Rebuilt removed = editor->RemoveHosts(rows);
                EXPECT_EQ(removed.changed, static_cast<int>(rows.size()));
                const bool hadSelection =
                    std::any_of(ref.begin(), ref.end(), [](const RefRow& r) { return r.selected; });
                // Erasing from the back keeps the earlier indices valid.
                for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                    ref.erase(ref.begin() + *it);
                }
                // An empty removal changes nothing. Otherwise selectionLost reports whether any
                // row had been selected, and the rows are rebuilt, which also takes in pending
                // appends.
                if (!rows.empty()) {
                    EXPECT_EQ(removed.selectionLost, hadSelection);
                    RefRebuild();
                }
                return "remove " + std::to_string(rows.size()) + " rows";
            }
            case 4: {
                const int row = anyRow();
                // Zero to three hosts. A non-empty paste rebuilds every row, selects only the
                // pasted ones and makes the first of them current.
                std::vector<tHostInfo> pasted(std::uniform_int_distribution<size_t>(0, 3)(random));
                for (tHostInfo& host : pasted) {
                    host = NewHost();
                }
                const int at = std::clamp(row, 0, count);
                const HostListEditor::Rebuilt inserted = editor->InsertHosts(row, pasted);
                EXPECT_EQ(inserted.changed, static_cast<int>(pasted.size()));
                if (!pasted.empty()) {
                    for (size_t i = 0; i < pasted.size(); ++i) {
                        ref.insert(ref.begin() + at + static_cast<int>(i), RefRow(pasted[i]));
                    }
                    RefRebuild();
                    RefSelectOnly(at, at + static_cast<int>(pasted.size()) - 1);
                    EXPECT_EQ(CurrentRow(), at);
                }
                return "paste " + std::to_string(pasted.size()) + " at " + std::to_string(row);
            }
            case 5: {
                const int row = anyRow();
                // A move is by one row up or down and happens only when both ends are valid rows.
                // For example, row 0 to -1 reports 0 changed and leaves everything as it was.
                const int to = row + (std::bernoulli_distribution(0.5)(random) ? 1 : -1);
                const bool moves = valid(row) && valid(to);
                EXPECT_EQ(editor->MoveHost(row, to).changed, moves ? 1 : 0);
                if (moves) {
                    std::swap(ref[static_cast<size_t>(row)], ref[static_cast<size_t>(to)]);
                    RefRebuild();
                    RefSelectOnly(to, to);
                    EXPECT_EQ(CurrentRow(), to);
                }
                return "move " + std::to_string(row) + " to " + std::to_string(to);
            }
            case 6: {
                // What a sweep does from its worker (here on this thread): an append to the
                // array alone; the rows follow at the sweep's end.
                const tHostInfo host = NewHost();
                // Every host made is distinct and the limit is far above what a run reaches, so
                // each append must be Added.
                EXPECT_EQ(hosts.AppendUnique(host, 100000), HostArray::AppendResult::Added);
                appended.push_back(host);
                return "sweep append";
            }
            case 7: {
                editor->Rebuild();
                RefRebuild();
                RefSelectOnly(0, -1);
                return "rebuild";
            }
            case 8: {
                const int row = anyRow();
                const bool on = std::bernoulli_distribution(0.7)(random);
                // An out-of-range row changes nothing. Selecting a valid row also makes it the
                // current one.
                editor->Select(row, on);
                if (valid(row)) {
                    ref[static_cast<size_t>(row)].selected = on;
                    if (on) {
                        EXPECT_EQ(CurrentRow(), row);
                    }
                }
                return std::string(on ? "select " : "deselect ") + std::to_string(row);
            }
            case 9: {
                const int first = anyRow();
                // last runs from first-1 to first+3. The reference clips the range to existing
                // rows, and when last ends up below first nothing is selected.
                const int last = first + std::uniform_int_distribution<int>(-1, 3)(random);
                editor->SelectRows(first, last);
                RefSelectOnly(std::max(first, 0), std::min(last, count - 1));
                return "select rows " + std::to_string(first) + ".." + std::to_string(last);
            }
            case 10: {
                // A pass's answer: column 0 of one row, as the window's marks set it.
                const int row = anyRow();
                const int image = std::uniform_int_distribution<int>(1, 4)(random);
                // Both setters refuse an out-of-range row and report whether they wrote.
                EXPECT_EQ(list->Rows().SetStateImage(row, image), valid(row));
                EXPECT_EQ(list->Rows().SetMarkText(row, QString::number(image)), valid(row));
                if (valid(row)) {
                    ref[static_cast<size_t>(row)].stateImage = image;
                    ref[static_cast<size_t>(row)].markText = QString::number(image);
                }
                return "mark " + std::to_string(row);
            }
            default: {
                const int row = anyRow();
                editor->LoadCurrentHostFields(row);
                // An out-of-range row loads empty fields, as a default MakeHostInfo holds.
                const tHostInfo want =
                    valid(row) ? ref[static_cast<size_t>(row)].host : MakeHostInfo();
                const CurrentHostFields& current = editor->Current();
                EXPECT_EQ(current.m_strCurHostName, want.szHostName);
                EXPECT_EQ(current.m_strCurComment, want.szComment);
                EXPECT_EQ(current.m_strCurIpAddr, want.szIpAddr);
                EXPECT_EQ(current.m_strCurNetMask, want.szNetMask);
                EXPECT_EQ(current.m_strCurMacAddr, want.szMacAddr);
                return "current fields of " + std::to_string(row);
            }
        }
    }

    Options options;
    ColumnWidths widths{};
    HostArray hosts;
    std::unique_ptr<HostListView> list;
    std::unique_ptr<HostListEditor> editor;
    std::vector<RefRow> ref;
    std::vector<tHostInfo> appended;  // in the array, not yet in the rows
    int made = 0;
};

TEST_P(EditorSequence, ArrayRowsMarksAndSelectionAgreeAfterEveryEdit) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The array is cleared between two rebuilds, so every seed starts from no rows, an empty
        // reference and no pending appends.
        editor->Rebuild();
        ref.clear();
        appended.clear();
        hosts.Clear();
        editor->Rebuild();
        std::mt19937 random(seed);
        for (int step = 0; step < 150; ++step) {
            const std::string what = Step(random);
            ExpectAgree("step " + std::to_string(step) + ": " + what);
            // HasFailure also sees failures from earlier seeds, so the test stops at the first
            // step that went wrong.
            if (::testing::Test::HasFailure()) {
                return;  // the first step that parts them is the one to read
            }
        }
    }
}

// The two runs are named Images for mark type 0 and Texts for 1.
INSTANTIATE_TEST_SUITE_P(MarkStyles, EditorSequence, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& style) {
                             return style.param == 0 ? std::string("Images") : std::string("Texts");
                         });

}  // namespace
