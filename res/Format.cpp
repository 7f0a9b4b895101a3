#include "res/Resources.h"

#include <string>
#include <vector>

#include "engine/Texts.h"

namespace res {

// engine::FillFormat is the one placeholder rule for both front ends; the texts pass through
// it as UTF-8, which keeps the ASCII of a placeholder as it is.
QString FormatText(const QString& format, const QStringList& args) {
    std::vector<std::string> utf8;
    utf8.reserve(static_cast<std::size_t>(args.size()));
    for (const QString& arg : args) {
        utf8.push_back(arg.toStdString());
    }
    return QString::fromStdString(engine::FillFormat(format.toStdString(), utf8));
}

QString Format(int id, std::initializer_list<QString> args) {
    return FormatText(String(id), QStringList(args));
}

}  // namespace res
