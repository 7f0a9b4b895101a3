#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextEncoding.h"

// An INI file held in memory with the semantics of the classic profile functions:
// section and key names compare without regard to case, values are read trimmed with one
// enclosing pair of double or single quotes removed, and cut to the buffer size minus one
// byte (never inside a UTF-8 character). A write replaces a key's value in place or adds
// the key to its section (a missing section is added at the end); every line the program
// does not write is kept byte for byte. The file is parsed once on Load and written once
// on Save, so batches of thousands of reads and writes stay fast.
class IniFile {
  public:
    IniFile();
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    // A missing, unreadable or non-regular file loads as an empty file. The file may come
    // from Windows: its encoding is found as DecodeText says (a file that is not UTF-8 is
    // in the ANSI code page of the user's language unless given), and Save writes it back
    // in the same form. FromText takes UTF-8 text as it is.
    static IniFile Load(const std::string& path);
    static IniFile Load(const std::string& path, TextEncoding ansiCodePage);
    static IniFile FromText(std::string_view text);

    // True when Load found something at the path that it could not read as a file (no
    // permission, a directory, a read error). Saving over it would replace content that
    // was never seen, so callers that write single keys back check this first.
    bool IsUnreadable() const;
    const std::string& UnreadableReason() const;  // the system's text, when unreadable

    // The value, or defaultText when the section or the key is missing; either way cut
    // to bufferSize - 1 bytes.
    std::string Read(std::string_view section, std::string_view key, std::string_view defaultText,
                     std::size_t bufferSize) const;
    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;
    std::vector<std::string> SectionNames() const;  // in file order, as written
    // Every line of the sections of that name, in file order, trimmed and without its
    // break, blank lines and comments (';', '#') left out: for a section of lines that are
    // not all keys, such as [RELAY]. Lines end as for the keys, whatever the file's breaks.
    std::vector<std::string> SectionLines(std::string_view section) const;

    void Write(std::string_view section, std::string_view key, std::string_view value);
    void RemoveSection(std::string_view section);

    std::string Text() const;

    // Replaces the file atomically (see WriteFileAtomically), in the encoding it was read
    // in. False on any failure, and then the old file is left as it was; failureReason, when
    // given, gets the system's text for why. When a text has no form in the file's code page
    // the file is written as UTF-8 after a copy of it is kept (see WriteTextFile), and
    // originalCopy gets that copy's path; it is left alone otherwise.
    bool Save(const std::string& path, std::string* failureReason = nullptr,
              std::string* originalCopy = nullptr) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
