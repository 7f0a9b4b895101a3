#pragma once

#include <QValidator>
#include <cstddef>
#include <cstdint>
#include <optional>

class QLineEdit;

// Keeps an edit's text within a number of UTF-8 bytes, the size of the field it is stored
// in. Typing that would pass the limit is refused; a pasted or inserted text is cut, on a
// character boundary, to what still fits (the text around it stays whole).
class Utf8LimitValidator : public QValidator {
    Q_OBJECT
  public:
    Utf8LimitValidator(std::size_t maxBytes, QObject* parent);
    State validate(QString& input, int& pos) const override;
    std::size_t MaxBytes() const { return maxBytes_; }

  private:
    std::size_t maxBytes_;
};

// Limits edit to maxBytes UTF-8 bytes (see Utf8LimitValidator).
void LimitUtf8Bytes(QLineEdit* edit, std::size_t maxBytes);

// A digits-only edit: typed characters other than digits are refused. Pasted text goes in
// as it is, and is judged when the dialog reads the field.
void AcceptTypedDigitsOnly(QLineEdit* edit);

// Text cut to at most maxBytes UTF-8 bytes, never inside a character.
QString CutToUtf8Bytes(const QString& text, std::size_t maxBytes);

// The number in a digits-only field: decimal digits with blanks (spaces, tabs) around them.
// Empty for no digits or any other character. Values past 32 bits read as 2^32, so that
// each dialog can judge them by its own rule.
std::optional<std::uint64_t> ParseNumberField(const QString& text);
