#pragma once

#include <QFrame>
#include <array>
#include <cstdint>

class QLineEdit;

// An IPv4 address control: four fields of 0 to 255 separated by dots, each of which may be
// blank. It is one tab stop; inside it, a third digit, a dot or the arrow keys move between
// the fields, and Backspace in an empty field goes back to the one before. A field that is
// given a number above 255 takes 255. Fields are "field0" to "field3".
class IpAddressEdit : public QFrame {
    Q_OBJECT
  public:
    explicit IpAddressEdit(QWidget* parent = nullptr);

    // Fills all four fields (host order: first octet in the most significant byte).
    void SetAddress(std::uint32_t address);
    // Blanks all four fields.
    void ClearAddress();
    // The address with blank fields read as 0; the result is the number of filled fields.
    int GetAddress(std::uint32_t& address) const;
    int FilledFieldCount() const;
    bool IsBlank() const { return FilledFieldCount() == 0; }

    QLineEdit* Field(int index) const { return fields_.at(static_cast<std::size_t>(index)); }

  signals:
    // The user changed a field (typing, pasting, deleting); value is -1 for a blank field.
    // Setting the address from code does not signal.
    void fieldChanged(int field, int value);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void OnFieldEdited(int index);
    void MoveTo(int index, bool atEnd);
    int IndexOf(QObject* watched) const;
    void LayoutFields();

    std::array<QLineEdit*, 4> fields_{};
    std::array<QWidget*, 3> dots_{};
    // The field a third digit moved the focus into, until the next key there: a dot typed
    // right after the move is the one the user meant between the numbers.
    int movedOnTo_ = -1;
};
