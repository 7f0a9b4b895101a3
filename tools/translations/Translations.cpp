// The translator's extraction step, which lupdate cannot do for the string table:
//   nudger_translations update DIR        writes DIR/nudger.ts (the template) and brings every
//                                         DIR/nudger_*.ts up to date with the table
//   nudger_translations pseudo TEMPLATE OUT
//                                         writes the pseudo-language of the layout checks
// Run by the build: `cmake --build build/test --target translations`, and for the pseudo-language.
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <cstring>

#include "res/StringTable.h"
#include "tools/translations/TsFile.h"

namespace {

bool Save(const QString& path, const QByteArray& content) {
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content) {
        return true;  // unchanged: no new time stamp, nothing rebuilt
    }
    current.close();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(out.errorString()));
        return false;
    }
    return true;
}

int Update(const QString& dir) {
    bool ok = Save(dir + QStringLiteral("/nudger.ts"), ts::Write(ts::Template(res::AllStrings())));
    const QStringList languages =
        QDir(dir).entryList({QStringLiteral("nudger_*.ts")}, QDir::Files, QDir::Name);
    for (const QString& name : languages) {
        const QString path = dir + QLatin1Char('/') + name;
        QString error;
        const std::optional<ts::File> file = ts::Read(path, &error);
        if (!file) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            ok = false;
            continue;
        }
        const ts::File updated = ts::Updated(*file, res::AllStrings());
        int unfinished = 0;
        for (const ts::Message& message : updated.messages) {
            unfinished += message.state == ts::State::Unfinished ? 1 : 0;
        }
        std::printf("%s: %d unfinished\n", qPrintable(name), unfinished);
        ok = Save(path, ts::Write(updated)) && ok;
    }
    return ok ? 0 : 1;
}

int Pseudo(const QString& templatePath, const QString& outPath) {
    QString error;
    const std::optional<ts::File> file = ts::Read(templatePath, &error);
    if (!file) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return Save(outPath, ts::Write(ts::Pseudo(*file))) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "update") == 0) {
        return Update(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 4 && std::strcmp(argv[1], "pseudo") == 0) {
        return Pseudo(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    std::fprintf(stderr,
                 "usage: nudger_translations update DIR\n"
                 "       nudger_translations pseudo TEMPLATE OUT\n");
    return 2;
}
