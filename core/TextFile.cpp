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

// Keeps the file at target as copy unless a copy is there already. A copy is written whole
// (by rename) so that a half copy never stands in for the original.
bool KeepOriginal(const std::string& target, const std::string& copy, std::string* failureReason) {
    struct stat st;
    if (::lstat(copy.c_str(), &st) == 0)
        return true;
    if (errno != ENOENT)
        return Fail(failureReason, errno);
    std::string bytes;
    int error = 0;
    const TextFileRead read = ReadBytes(target, static_cast<std::size_t>(-1) / 2, bytes, error);
    if (read == TextFileRead::Missing)
        return true;  // nothing to keep
    if (read == TextFileRead::Unreadable)
        return Fail(failureReason, error);
    if (!WriteFileAtomically(copy, bytes, failureReason))
        return false;
    // As private as the original.
    if (::stat(target.c_str(), &st) == 0)
        ::chmod(copy.c_str(), st.st_mode & 07777);
    return true;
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
    if (bytes)
        return WriteFileAtomically(path, *bytes, failureReason);

    const std::string target = ResolveSymlinks(path);
    if (target.empty())
        return Fail(failureReason, ELOOP);
    const std::string copy = target + ".orig";
    if (!KeepOriginal(target, copy, failureReason) ||
        !WriteFileAtomically(path, utf8, failureReason))
        return false;
    form = TextFileForm{};
    if (originalCopy)
        *originalCopy = copy;
    return true;
}
