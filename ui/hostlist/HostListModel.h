#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

#include "core/HostArray.h"
#include "core/Options.h"

// The rows of the host list. Columns 1 to 5 are the texts of host i of the host array,
// read as a cell is shown, so a row can never show anything but its host. Column 0 is the
// list's own: the mark of each row (a state image, 0 none, 1 not active, 2 active; its indent
// in pixels; or a mark text), which the window sets from what the probes found.
class HostListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Column 0 of one row.
    struct Mark {
        QString text;  // shared between rows of the same mark, so a rebuild allocates none
        int stateImage = 0;
        int indent = 0;
    };
    enum Role { StateImageRole = Qt::UserRole + 1, IndentRole };

    explicit HostListModel(QObject* parent = nullptr);

    // The array the rows show; nullptr: columns 1 to 5 are empty. The rows themselves are
    // made by ResetRows and InsertRow, one for each host.
    void SetHosts(const HostArray* hosts);
    const HostArray* Hosts() const { return hosts_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetHeader(int column, const QString& text, Qt::Alignment alignment);

    // Replaces every row in one step.
    void ResetRows(std::vector<Mark> rows);
    // Inserts at index (clamped to 0..count); returns the row's index.
    int InsertRow(int index, Mark row);
    bool DeleteRow(int index);
    // Columns 1 to 5 of a row are shown again: its host was replaced.
    bool HostChanged(int row);

    QString Text(int row, int column) const;
    bool SetMarkText(int row, const QString& text);
    int StateImage(int row) const;  // -1 for a row that does not exist
    bool SetStateImage(int row, int image);
    int Indent(int row) const;  // -1 for a row that does not exist
    bool SetIndent(int row, int indent);

    // Column 0 of every row at once, with one repaint.
    void SetAllMarks(int stateImage, int indent, bool clearText);
    void SetAllIndents(int indent);

  private:
    bool Valid(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
    QString HostText(int row, int column) const;
    void ColumnZeroChanged(int first, int last);

    const HostArray* hosts_ = nullptr;
    std::vector<Mark> rows_;
    std::array<QString, kColumnCount> headers_;
    std::array<Qt::Alignment, kColumnCount> alignments_{};
};
