#include "ui/hostlist/HostListModel.h"

#include <algorithm>

HostListModel::Row::Row(const std::array<std::string_view, kColumnCount>& texts) {
    size_t total = 0;
    for (std::string_view text : texts) {
        total += text.size();
    }
    cells_.reserve(total);
    for (size_t i = 0; i < texts.size(); ++i) {
        cells_.append(texts[i]);
        ends_[i] = static_cast<std::uint32_t>(cells_.size());
    }
}

std::string_view HostListModel::Row::Utf8(int column) const {
    const size_t i = static_cast<size_t>(column);
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(cells_).substr(begin, ends_[i] - begin);
}

QString HostListModel::Row::Text(int column) const {
    const std::string_view text = Utf8(column);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void HostListModel::Row::SetText(int column, std::string_view utf8) {
    const size_t i = static_cast<size_t>(column);
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    const size_t old = ends_[i] - begin;
    cells_.replace(begin, old, utf8);
    for (size_t j = i; j < ends_.size(); ++j) {
        ends_[j] = static_cast<std::uint32_t>(ends_[j] - old + utf8.size());
    }
}

HostListModel::HostListModel(QObject* parent) : QAbstractTableModel(parent) {
    alignments_.fill(Qt::AlignLeft | Qt::AlignVCenter);
}

int HostListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int HostListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant HostListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Valid(index.row())) {
        return {};
    }
    const Row& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return row.Text(index.column());
        case Qt::TextAlignmentRole:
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

QVariant HostListModel::headerData(int section, Qt::Orientation orientation, int role) const {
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
    if (column < 0 || column >= kColumnCount) {
        return;
    }
    headers_[static_cast<size_t>(column)] = text;
    alignments_[static_cast<size_t>(column)] = alignment;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void HostListModel::ResetRows(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int HostListModel::InsertRow(int index, Row row) {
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

QString HostListModel::Text(int row, int column) const {
    if (!Valid(row) || column < 0 || column >= kColumnCount) {
        return {};
    }
    return rows_[static_cast<size_t>(row)].Text(column);
}

bool HostListModel::SetText(int row, int column, const QString& text) {
    if (!Valid(row) || column < 0 || column >= kColumnCount) {
        return false;
    }
    Row& cells = rows_[static_cast<size_t>(row)];
    const QByteArray utf8 = text.toUtf8();
    const std::string_view value(utf8.constData(), static_cast<size_t>(utf8.size()));
    if (cells.Utf8(column) != value) {
        cells.SetText(column, value);
        const QModelIndex at = index(row, column);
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

void HostListModel::SetAllMarks(int stateImage, int indent, bool clearText) {
    for (Row& row : rows_) {
        row.stateImage = stateImage;
        row.indent = indent;
        if (clearText) {
            row.SetText(0, {});
        }
    }
    ColumnZeroChanged(0, static_cast<int>(rows_.size()) - 1);
}

void HostListModel::SetAllIndents(int indent) {
    for (Row& row : rows_) {
        row.indent = indent;
    }
    ColumnZeroChanged(0, static_cast<int>(rows_.size()) - 1);
}

void HostListModel::ColumnZeroChanged(int first, int last) {
    if (first > last) {
        return;
    }
    emit dataChanged(index(first, 0), index(last, 0),
                     {Qt::DisplayRole, StateImageRole, IndentRole});
}
