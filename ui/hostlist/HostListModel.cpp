/*
 * Serves the host list as a table. Column 0 comes from the model's own vector of marks, one per
 * row, and columns 1 to 5 are read from the host array each time a view asks for them. The row
 * count is the vector's size alone, so rows exist only through ResetRows and InsertRow, while
 * SetHosts only changes the array the texts come from. The single-row mark setters emit
 * dataChanged only when the value actually changes.
 */
#include "ui/hostlist/HostListModel.h"

#include <algorithm>
#include <cstring>

namespace {

// The text of columns 1 to 5 in a host record.
const char* FieldOf(const tHostInfo& host, int column) {
    switch (column) {
        case 1:
            return host.szHostName;
        case 2:
            return host.szComment;
        case 3:
            return host.szIpAddr;
        case 4:
            return host.szNetMask;
        // Column 5, and any column not matched above, returns the MAC address text.
        default:
            return host.szMacAddr;
    }
}

}  // namespace

HostListModel::HostListModel(QObject* parent) : QAbstractTableModel(parent) {
    // Every column is left-aligned until SetHeader sets it; data and headerData add AlignVCenter
    // in either case.
    alignments_.fill(Qt::AlignLeft | Qt::AlignVCenter);
}

void HostListModel::SetHosts(const HostArray* hosts) {
    hosts_ = hosts;
    // Columns 1 to 5 of every row are re-read from the new array; with no rows there is nothing to
    // repaint and no signal is sent.
    if (!rows_.empty()) {
        emit dataChanged(index(0, 1), index(static_cast<int>(rows_.size()) - 1, kColumnCount - 1),
                         {Qt::DisplayRole});
    }
}

int HostListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HostListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant HostListModel::data(const QModelIndex& index, int role) const {
    // A row past the vector gives an empty value for every role.
    if (!index.isValid() || !Valid(index.row())) {
        return {};
    }
    const Mark& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? row.text : HostText(index.row(), index.column());
        case Qt::TextAlignmentRole:
            // Only the horizontal part comes from SetHeader; vertical centring is always added.
            return QVariant::fromValue(alignments_[static_cast<size_t>(index.column())] |
                                       Qt::AlignVCenter);
        case StateImageRole:
            return row.stateImage;
        case IndentRole:
            return row.indent;
        default:
            return {};
    }
}

QString HostListModel::HostText(int row, int column) const {
    QString text;
    if (hosts_ != nullptr) {
        // Only the one field is converted, under the array's lock; no copy of the record.
        hosts_->ReadAt(row, [&](const tHostInfo& host) {
            const char* field = FieldOf(host, column);
            text = QString::fromUtf8(field, static_cast<qsizetype>(std::strlen(field)));
        });
    }
    return text;
}

QVariant HostListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal headers exist; vertical ones, and columns out of range, give an empty value.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return headers_[static_cast<size_t>(section)];
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(alignments_[static_cast<size_t>(section)] | Qt::AlignVCenter);
    }
    return {};
}

void HostListModel::SetHeader(int column, const QString& text, Qt::Alignment alignment) {
    // An out-of-range column changes nothing and emits nothing.
    if (column < 0 || column >= kColumnCount) {
        return;
    }
    headers_[static_cast<size_t>(column)] = text;
    alignments_[static_cast<size_t>(column)] = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void HostListModel::ResetRows(std::vector<Mark> rows) {
    // One reset signal covers the whole vector, and views drop their selection with it.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int HostListModel::InsertRow(int index, Mark row) {
    // With 3 rows, index 7 becomes 3, so the row is appended and 3 is returned.
    index = std::clamp(index, 0, static_cast<int>(rows_.size()));
    beginInsertRows({}, index, index);
    rows_.insert(rows_.begin() + index, std::move(row));
    endInsertRows();
    return index;
}

bool HostListModel::DeleteRow(int index) {
    if (!Valid(index)) {
        return false;
    }
    beginRemoveRows({}, index, index);
    rows_.erase(rows_.begin() + index);
    endRemoveRows();
    return true;
}

bool HostListModel::HostChanged(int row) {
    if (!Valid(row)) {
        return false;
    }
    // Only columns 1 to 5 are repainted; column 0 keeps its mark.
    emit dataChanged(index(row, 1), index(row, kColumnCount - 1), {Qt::DisplayRole});
    return true;
}

QString HostListModel::Text(int row, int column) const {
    if (!Valid(row) || column < 0 || column >= kColumnCount) {
        return {};
    }
    return column == 0 ? rows_[static_cast<size_t>(row)].text : HostText(row, column);
}

bool HostListModel::SetMarkText(int row, const QString& text) {
    if (!Valid(row)) {
        return false;
    }
    QString& current = rows_[static_cast<size_t>(row)].text;
    // No signal is sent when the text is the same, so repeated passes that leave a mark unchanged
    // repaint nothing.
    if (current != text) {
        current = text;
        const QModelIndex at = index(row, 0);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }
    return true;
}

int HostListModel::StateImage(int row) const {
    return Valid(row) ? rows_[static_cast<size_t>(row)].stateImage : -1;
}

bool HostListModel::SetStateImage(int row, int image) {
    if (!Valid(row)) {
        return false;
    }
    int& state = rows_[static_cast<size_t>(row)].stateImage;
    if (state != image) {
        state = image;
        // Emits all three column-0 roles, text included, for this one row.
        ColumnZeroChanged(row, row);
    }
    return true;
}

int HostListModel::Indent(int row) const {
    return Valid(row) ? rows_[static_cast<size_t>(row)].indent : -1;
}

bool HostListModel::SetIndent(int row, int indent) {
    if (!Valid(row)) {
        return false;
    }
    int& current = rows_[static_cast<size_t>(row)].indent;
    if (current != indent) {
        current = indent;
        ColumnZeroChanged(row, row);
    }
    return true;
}

// Every row takes the same state and indent; the text is kept unless clearText is set.
void HostListModel::SetAllMarks(int stateImage, int indent, bool clearText) {
    for (Mark& row : rows_) {
        row.stateImage = stateImage;
        row.indent = indent;
        if (clearText) {
            row.text.clear();
        }
    }
    // With no rows this is (0, -1), which ColumnZeroChanged ignores.
    ColumnZeroChanged(0, static_cast<int>(rows_.size()) - 1);
}

void HostListModel::SetAllIndents(int indent) {
    for (Mark& row : rows_) {
        row.indent = indent;
    }
    ColumnZeroChanged(0, static_cast<int>(rows_.size()) - 1);
}

void HostListModel::ColumnZeroChanged(int first, int last) {
    // First above last means there are no rows, so nothing is emitted.
    if (first > last) {
        return;
    }
    emit dataChanged(index(first, 0), index(last, 0),
                     {Qt::DisplayRole, StateImageRole, IndentRole});
}
