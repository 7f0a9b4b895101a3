#pragma once

#include <span>

// The string table itself, for code that walks every entry (the translations tool, the
// language checks of the tests). Everything else asks res::String(id). Qt-free: the build-time
// translations tool links it alone.
namespace res {

// A text's id and its English. Every other language lives in res/translations/nudger_<tag>.ts,
// keyed by the same id: an entry takes no third field.
struct StringEntry {
    int id;
    const char* english;  // UTF-8
};

// All entries, sorted by id, ids unique.
std::span<const StringEntry> AllStrings();

// The entry with this id, or nullptr.
const StringEntry* FindString(int id);

}  // namespace res
