#include "ui/kit/LineEditRules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

std::size_t Utf8Bytes(const QString& text) {
    return static_cast<std::size_t>(text.toUtf8().size());
}

// Bytes of one code point in UTF-8 (a lone surrogate is written as a replacement: 3 bytes).
std::size_t CodePointBytes(char32_t c) {
    if (c < 0x80) {
        return 1;
    }
    if (c < 0x800) {
        return 2;
    }
    if (c < 0x10000) {
        return 3;
    }
    return 4;
}

// The code point that ends at index end (exclusive) and the index where it starts.
char32_t CodePointBefore(const QString& text, qsizetype end, qsizetype& start) {
    start = end - 1;
    const QChar low = text.at(start);
    if (low.isLowSurrogate() && start > 0 && text.at(start - 1).isHighSurrogate()) {
        --start;
        return QChar::surrogateToUcs4(text.at(start), low);
    }
    return low.unicode();
}

class DigitsOnlyFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            if (!shortcut && !text.isEmpty() && text.at(0).isPrint()) {
                for (const QChar c : text) {
                    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                        return true;
                    }
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

Utf8LimitValidator::Utf8LimitValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State Utf8LimitValidator::validate(QString& input, int& pos) const {
    std::size_t bytes = Utf8Bytes(input);
    if (bytes <= maxBytes_) {
        return Acceptable;
    }
    // What was just typed or pasted ends at the cursor: take characters off its end until
    // the text fits. The text before the change fitted, so this never reaches into it.
    qsizetype end = std::clamp<qsizetype>(pos, 0, input.size());
    while (bytes > maxBytes_ && end > 0) {
        qsizetype start = 0;
        bytes -= CodePointBytes(CodePointBefore(input, end, start));
        input.remove(start, end - start);
        end = start;
    }
    // A text set from code may be too long behind the cursor as well.
    while (bytes > maxBytes_ && !input.isEmpty()) {
        qsizetype start = 0;
        bytes -= CodePointBytes(CodePointBefore(input, input.size(), start));
        input.truncate(start);
    }
    pos = static_cast<int>(end);
    return Acceptable;
}

void LimitUtf8Bytes(QLineEdit* edit, std::size_t maxBytes) {
    edit->setValidator(new Utf8LimitValidator(maxBytes, edit));
}

void AcceptTypedDigitsOnly(QLineEdit* edit) {
    edit->installEventFilter(new DigitsOnlyFilter(edit));
}

QString CutToUtf8Bytes(const QString& text, std::size_t maxBytes) {
    QString cut = text;
    int pos = static_cast<int>(cut.size());
    Utf8LimitValidator(maxBytes, nullptr).validate(cut, pos);
    return cut;
}

std::optional<std::uint64_t> ParseNumberField(const QString& text) {
    const auto isBlank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isBlank(text.at(end - 1))) {
        --end;
    }
    if (begin == end) {
        return std::nullopt;
    }
    constexpr std::uint64_t kPast32Bits = 0x100000000ull;
    std::uint64_t value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = std::min(value * 10 + static_cast<unsigned>(c.unicode() - u'0'), kPast32Bits);
    }
    return value;
}
