#pragma once

#include <span>

// The string table itself, for code that walks every entry (the language checks of the
// tests, a future translation export). Everything else asks res::String(id).
namespace res {

struct StringEntry {
    int id;
    const char* english;   // UTF-8
    const char* japanese;  // UTF-8
};

// All entries, sorted by id, ids unique.
std::span<const StringEntry> AllStrings();

// The entry with this id, or nullptr.
const StringEntry* FindString(int id);

}  // namespace res
