#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// Replaces the file at path with data so that a reader, a crash or a full disk never sees
// a half-written file: the data goes to a temporary file in the same directory, is
// flushed to disk and renamed over the old file, and the directory is flushed too.
//
// A symbolic link at path is followed, so the file it points to is replaced and the link
// stays. An existing file keeps its permission bits and its owner; a new file gets 0644
// less the umask. An existing file the user may not write is refused (EACCES), whatever
// its folder allows, so a read-only file or another user's file is never replaced. On any
// failure the temporary file is removed, the old file is left as it was, and the result
// is false, with the system's text for the cause in failureReason when given (after the
// link's target, when a link led to a file that was refused). A temporary file left by a
// save that was killed is removed by the next save of the same file.
//
// When the directory refuses the temporary file or the rename, or a new file cannot be
// given the old one's owner, but the existing file itself is writable, the data is written
// over the file in place instead (truncated to its length and flushed), so that a writable
// file in a folder the user may not change is still saved. That way keeps the link, the
// mode and the owner, and a full disk still leaves the old file as it was (what grows the
// file is written first, past its end, and cut off again when it fails); only a crash or
// an I/O error in the middle of the write can leave a mix of old and new content, and a
// reader may see it half-done.
bool WriteFileAtomically(const std::string& path, std::string_view data,
                         std::string* failureReason = nullptr);

// The file that path finally names after following symbolic links; the path of the
// missing target for a dangling link; empty for a loop of links.
std::string ResolveSymlinks(const std::string& path);

// Makes a new regular file at path holding data, with mode (less nothing: the mode is
// set exactly) from its first moment, written whole before it appears under its name; an
// existing name of any kind (a file, a directory, a dangling link) is never replaced and
// fails with EEXIST.
bool CreateFileExclusively(const std::string& path, std::string_view data, mode_t mode,
                           std::string* failureReason = nullptr);
