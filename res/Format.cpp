#include "res/Resources.h"

namespace res {

QString FormatText(const QString& format, std::initializer_list<QString> args) {
    return FormatText(format, QStringList(args));
}

QString FormatText(const QString& format, const QStringList& args) {
    QString out;
    out.reserve(format.size() + 32);
    auto next = args.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        if (format[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // %[flags][width][.precision][length]conversion
        qsizetype j = i + 1;
        bool zeroPad = false;
        bool leftAlign = false;
        while (j < format.size() && QStringLiteral("-+ #0").contains(format[j])) {
            zeroPad = zeroPad || format[j] == QLatin1Char('0');
            leftAlign = leftAlign || format[j] == QLatin1Char('-');
            ++j;
        }
        int width = 0;
        while (j < format.size() && format[j].isDigit()) {
            width = width * 10 + format[j].digitValue();
            ++j;
        }
        while (j < format.size() && (format[j] == QLatin1Char('.') || format[j].isDigit() ||
                                     QStringLiteral("hlLqjzt").contains(format[j]))) {
            ++j;
        }
        if (j >= format.size() || !format[j].isLetter()) {
            out += c;  // not a conversion: keep the text as written
            continue;
        }
        QString value = next != args.end() ? *next++ : QString();
        if (leftAlign) {
            value = value.leftJustified(width, QLatin1Char(' '));
        } else {
            value = value.rightJustified(width, zeroPad ? QLatin1Char('0') : QLatin1Char(' '));
        }
        out += value;
        i = j;
    }
    return out;
}

QString Format(int id, std::initializer_list<QString> args) {
    return FormatText(String(id), args);
}

}  // namespace res
