#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "res/StringTable.h"

// Qt Linguist's translation files (.ts), id-based: one message per string-table id, its
// English as the source. What the translations tool writes and the tests read; lupdate cannot
// read the string table, so this stands in for it.
namespace ts {

enum class State {
    Finished,
    Unfinished,  // new, or its English changed since it was translated
    Obsolete,    // its id is no longer in the table
};

struct Message {
    int id = 0;
    QString source;       // the English
    QString translation;  // empty in the template
    State state = State::Unfinished;
};

struct File {
    QString language;               // "ja_JP"; empty in the template
    std::vector<Message> messages;  // by id
};

// The file read from path; nullopt (and why in *error) when it cannot be read or parsed.
std::optional<File> Read(const QString& path, QString* error);
QByteArray Write(const File& file);

// The template: every entry's English, nothing translated.
File Template(std::span<const res::StringEntry> table);
// The file brought up to date with the table: a new id is added unfinished, a changed English
// replaces the source and marks the translation unfinished, an id no longer in the table is
// kept as obsolete; the rest stays as it was.
File Updated(const File& file, std::span<const res::StringEntry> table);

// The placeholders (%1 ... %9) of a text, sorted, each once.
QStringList Placeholders(const QString& text);

// The pseudo-language of the layout checks: each text in brackets, its letters accented and
// about 40% longer, its placeholders, mnemonic markers, line breaks and menu key text ("\t"
// and what follows) kept.
QString PseudoText(const QString& english);
File Pseudo(const File& templateFile);

}  // namespace ts
