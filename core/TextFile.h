#pragma once

#include <string>
#include <string_view>

#include "core/TextEncoding.h"

// A text file read into UTF-8 and written back in the form it was found in.

// How a file was read, so that a save writes it the same way.
struct TextFileForm {
    TextEncoding encoding = TextEncoding::Utf8;
    // CP932 has characters with two codes (NEC's and IBM's rows), which a conversion back
    // writes one way; a file whose text did not change is written back as these bytes.
    std::string unchangedBytes;
    std::string unchangedText;
    // Some bytes had no character in the encoding and read as U+FFFD: the file cannot be
    // written back as it was, so a save changes it to UTF-8 as for text outside its code
    // page, keeping the original beside it.
    bool lossy = false;
};

enum class TextFileRead { Loaded, Missing, Unreadable };

// Reads the whole regular file at path as text (see DecodeText). Unreadable comes with
// error set to the cause: no permission, not a regular file, too large, a read error.
TextFileRead ReadTextFile(const std::string& path, TextEncoding ansiCodePage, std::size_t maxSize,
                          std::string& utf8, TextFileForm& form, int& error);

// Writes utf8 to path (see WriteFileAtomically) in form. When some character has no form in
// the file's code page, the file is written as UTF-8 instead, once a copy of the file as it
// is stands beside it as "<file>.orig" (a regular file with the file's mode; an existing
// copy is never replaced, and a name taken by something else gives "<file>.orig.1" ...);
// originalCopy then gets that copy's path and form becomes UTF-8. A file read lossily is
// changed the same way. The save fails when the copy
// cannot be made, so the original bytes are never lost.
bool WriteTextFile(const std::string& path, std::string_view utf8, TextFileForm& form,
                   std::string* failureReason, std::string* originalCopy);
