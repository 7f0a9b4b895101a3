#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Options.h"

// The rows of the host list as the list shows them: six column texts, a state image
// (0 none, 1 not active, 2 active) and an indent in pixels for column 0. The list keeps
// these itself, apart from the host array, so that commands read what a row shows.
class HostListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // One row: the six cell texts packed in one UTF-8 string (one allocation per row, so that
    // tens of thousands of rows stay small and quick to build), the state image and the indent.
    class Row {
      public:
        Row() = default;
        explicit Row(const std::array<std::string_view, kColumnCount>& texts);
        std::string_view Utf8(int column) const;
        QString Text(int column) const;
        void SetText(int column, std::string_view utf8);

        int stateImage = 0;
        int indent = 0;

      private:
        std::string cells_;
        std::array<std::uint32_t, kColumnCount> ends_{};
    };
    enum Role { StateImageRole = Qt::UserRole + 1, IndentRole };

    explicit HostListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetHeader(int column, const QString& text, Qt::Alignment alignment);

    // Replaces every row in one step.
    void ResetRows(std::vector<Row> rows);
    // Inserts at index (clamped to 0..count); returns the row's index.
    int InsertRow(int index, Row row);
    bool DeleteRow(int index);

    QString Text(int row, int column) const;
    bool SetText(int row, int column, const QString& text);
    int StateImage(int row) const;  // -1 for a row that does not exist
    bool SetStateImage(int row, int image);
    int Indent(int row) const;  // -1 for a row that does not exist
    bool SetIndent(int row, int indent);

    // Column 0 of every row at once, with one repaint.
    void SetAllMarks(int stateImage, int indent, bool clearText);
    void SetAllIndents(int indent);

  private:
    bool Valid(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
    void ColumnZeroChanged(int first, int last);

    std::vector<Row> rows_;
    std::array<QString, kColumnCount> headers_;
    std::array<Qt::Alignment, kColumnCount> alignments_{};
};
