#include "core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>

#include "core/AtomicFile.h"
#include "core/base/SystemError.h"

namespace {

TextFileRead ReadBytes(const std::string& path, std::size_t maxSize, std::string& content,
                       int& error) {
    const auto unreadable = [&](int cause) {
        error = cause;
        content.clear();
        return TextFileRead::Unreadable;
    };
    // Non-blocking so that a FIFO in the file's place cannot stall the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? TextFileRead::Missing : unreadable(errno);
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        const int cause = !known ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return unreadable(cause);
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxSize) {
        ::close(fd);
        return unreadable(EFBIG);
    }
    if (st.st_size > 0)
        content.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int cause = errno;
            ::close(fd);
            return unreadable(cause);
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
        if (content.size() > maxSize) {  // grew while being read
            ::close(fd);
            return unreadable(EFBIG);
        }
    }
    ::close(fd);
    return TextFileRead::Loaded;
}

bool Fail(std::string* failureReason, int error) {
    if (failureReason)
        *failureReason = GetSystemErrorText(error);
    return false;
}

// The names a copy of target's original may take: "<target>.orig", then ".orig.1" ...
std::string CopyName(const std::string& target, int attempt) {
    const std::string name = target + ".orig";
    return attempt == 0 ? name : name + "." + std::to_string(attempt);
}

constexpr int kCopyNames = 100;

// Keeps the original bytes of target beside it, once: a regular file under the first name
// of CopyName that is free, made with the original's mode. A regular file under one of
// those names that comes first is the copy an earlier save made and is never replaced; a
// name taken by anything else (a directory, a link, a device) is passed over. copy gets
// the name that holds the original.
bool KeepOriginal(const std::string& target, std::string& copy, std::string* failureReason) {
    std::string bytes;
    int error = 0;
    const TextFileRead read = ReadBytes(target, static_cast<std::size_t>(-1) / 2, bytes, error);
    if (read == TextFileRead::Missing)
        return true;  // nothing to keep
    if (read == TextFileRead::Unreadable)
        return Fail(failureReason, error);
    struct stat original;
    if (::stat(target.c_str(), &original) != 0)
        return Fail(failureReason, errno);
    for (int attempt = 0; attempt < kCopyNames; ++attempt) {
        const std::string name = CopyName(target, attempt);
        struct stat st;
        if (::lstat(name.c_str(), &st) == 0) {
            if (S_ISREG(st.st_mode)) {
                copy = name;
                return true;
            }
            continue;
        }
        if (errno != ENOENT)
            return Fail(failureReason, errno);
        std::string reason;
        if (CreateFileExclusively(name, bytes, original.st_mode & 07777, &reason)) {
            copy = name;
            return true;
        }
        if (errno != EEXIST) {  // taken meanwhile: try the next name
            if (failureReason)
                *failureReason = reason;
            return false;
        }
    }
    return Fail(failureReason, EEXIST);
}

}  // namespace

TextFileRead ReadTextFile(const std::string& path, TextEncoding ansiCodePage, std::size_t maxSize,
                          std::string& utf8, TextFileForm& form, int& error) {
    std::string bytes;
    const TextFileRead result = ReadBytes(path, maxSize, bytes, error);
    form = TextFileForm{};
    if (result != TextFileRead::Loaded)
        return result;
    if (IsPlainUtf8(bytes)) {  // the usual file: no copy
        utf8 = std::move(bytes);
        return result;
    }
    DecodedText decoded = DecodeText(bytes, ansiCodePage);
    form.encoding = decoded.encoding;
    form.lossy = decoded.lossy;
    if (decoded.encoding == TextEncoding::Cp932) {
        form.unchangedBytes = std::move(bytes);
        form.unchangedText = decoded.utf8;
    }
    utf8 = std::move(decoded.utf8);
    return result;
}

bool WriteTextFile(const std::string& path, std::string_view utf8, TextFileForm& form,
                   std::string* failureReason, std::string* originalCopy) {
    if (!form.unchangedBytes.empty() && utf8 == form.unchangedText)
        return WriteFileAtomically(path, form.unchangedBytes, failureReason);
    std::optional<std::string> bytes = EncodeText(utf8, form.encoding);
    if (bytes && !form.lossy)
        return WriteFileAtomically(path, *bytes, failureReason);

    // The file as it is cannot come back from the text: its bytes go beside it first, and
    // the text is written as UTF-8, which holds any text.
    const std::string target = ResolveSymlinks(path);
    if (target.empty())
        return Fail(failureReason, ELOOP);
    std::string copy;
    if (!KeepOriginal(target, copy, failureReason) ||
        !WriteFileAtomically(path, utf8, failureReason))
        return false;
    form = TextFileForm{};
    if (originalCopy && !copy.empty())
        *originalCopy = copy;
    return true;
}
