#include "core/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/base/SystemError.h"

namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

constexpr std::size_t kRandomDigits = 12;
constexpr std::string_view kTemporaryEnd = ".tmp";

// ".<base>.<12 hex digits>.tmp": the name of a temporary file of a save of base.
bool IsTemporaryOf(std::string_view name, const std::string& base) {
    const std::size_t length = 1 + base.size() + 1 + kRandomDigits + kTemporaryEnd.size();
    if (name.size() != length || name[0] != '.' || name.substr(1, base.size()) != base ||
        name[1 + base.size()] != '.' || name.substr(length - kTemporaryEnd.size()) != kTemporaryEnd)
        return false;
    for (const char c : name.substr(base.size() + 2, kRandomDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// Creates a new file beside the target under a name nobody else uses, and locks it for as
// long as the save runs. The kernel applies the umask to mode, as for any new file.
int CreateTemporary(const std::string& dir, const std::string& base, mode_t mode,
                    std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long random = 0;
        if (getrandom(&random, sizeof random, 0) != sizeof random)
            random ^= static_cast<unsigned long long>(getpid()) * 2654435761u + attempt;
        char suffix[20];
        std::snprintf(suffix, sizeof suffix, ".%012llx", random & 0xFFFFFFFFFFFFull);
        name = dir + "/." + base + suffix + ".tmp";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A save that is killed before its rename leaves its temporary file behind. Every save
// holds a lock on its own temporary file until it is done, and the kernel drops the lock
// when the process ends however it ends, so a temporary file of this target that can be
// locked belongs to no running save and is removed. (A file caught in the instant between
// another save's create and its lock goes too; that save then fails and leaves the file
// as it was, which is no worse than losing the race to the other writer.)
void RemoveAbandonedTemporaries(const std::string& dir, const std::string& base) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(dir.c_str()), &::closedir);
    if (!listing)
        return;
    const int dirFd = ::dirfd(listing.get());
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!IsTemporaryOf(entry->d_name, base))
            continue;
        const int fd =
            ::openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
}

void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The rename is done: a failure here cannot bring the old file back, so it does not
    // turn the save into a failure.
    ::fsync(fd);
    ::close(fd);
}

bool WriteAllAt(int fd, std::string_view data, off_t offset) {
    while (!data.empty()) {
        const ssize_t n = ::pwrite(fd, data.data(), data.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

// The way left when the file cannot be replaced (its folder is not writable, a sticky
// folder refuses to replace another user's file, or the owner cannot be given to a new
// file) but the target itself is writable: the whole content is written over it, cut to
// length and flushed, as the classic profile functions always wrote. What grows the file
// is written first, past its old end, and flushed: when that fails (a full disk) the file
// is cut back to its old length, so the old content is left byte for byte. This needs no
// fallocate, which ext2, NFSv3 and many FUSE file systems lack.
bool WriteInPlace(const std::string& target, std::string_view data, int& error) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        ok = false;
    }
    const auto oldSize = ok ? static_cast<std::size_t>(st.st_size) : 0;
    if (ok && data.size() > oldSize) {
        const bool grown =
            WriteAllAt(fd, data.substr(oldSize), static_cast<off_t>(oldSize)) && ::fsync(fd) == 0;
        if (!grown) {
            error = errno;
            [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(oldSize));
            ::close(fd);
            return false;
        }
    }
    ok = ok && WriteAllAt(fd, data.substr(0, std::min(oldSize, data.size())), 0) &&
         ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 && ::fsync(fd) == 0;
    error = errno;
    ::close(fd);
    return ok;
}

// The folder refuses a new file or a rename; anything else is not the folder's doing.
bool IsRefusedByFolder(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// Records why a save failed, from the error code, and gives false.
bool Fail(std::string* failureReason, int error) {
    if (failureReason)
        *failureReason = GetSystemErrorText(error);
    return false;
}

bool WriteInPlaceOrFail(const std::string& target, std::string_view data,
                        std::string* failureReason) {
    int error = 0;
    return WriteInPlace(target, data, error) || Fail(failureReason, error);
}

}  // namespace

std::string ResolveSymlinks(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string target(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 256, '\0');
        ssize_t n;
        while ((n = ::readlink(current.c_str(), target.data(), target.size())) >= 0 &&
               static_cast<std::size_t>(n) >= target.size())
            target.resize(target.size() * 2);
        if (n <= 0)
            return current;
        target.resize(static_cast<std::size_t>(n));
        if (target[0] != '/')
            target = DirectoryOf(current) + "/" + target;
        current = target;
    }
    return {};
}

bool WriteFileAtomically(const std::string& path, std::string_view data,
                         std::string* failureReason) {
    const std::string target = ResolveSymlinks(path);
    if (target.empty())
        return Fail(failureReason, ELOOP);
    const std::string dir = DirectoryOf(target);

    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))  // never replace a directory or device
        return Fail(failureReason, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);

    // A file the user may not write is not replaced just because its folder allows it: a
    // read-only file stays so, and another user's file is not taken over.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        if (failureReason)
            *failureReason =
                (target == path ? std::string() : target + ": ") + GetSystemErrorText(error);
        return false;
    }

    RemoveAbandonedTemporaries(dir, BaseNameOf(target));
    std::string temporary;
    const int fd = CreateTemporary(dir, BaseNameOf(target), exists ? 0600 : 0644, temporary);
    if (fd < 0) {
        const int error = errno;
        return exists && IsRefusedByFolder(error) ? WriteInPlaceOrFail(target, data, failureReason)
                                                  : Fail(failureReason, error);
    }

    bool ok = true;
    if (exists && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // A new file would belong to someone else than the old one (a file of root's, or
        // of a group the user is not in): written in place, it keeps its owner.
        ::close(fd);
        ::unlink(temporary.c_str());
        return WriteInPlaceOrFail(target, data, failureReason);
    }
    if (exists)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, data) && ::fsync(fd) == 0;
    const bool written = ok;
    // Renamed while still open, so the lock covers the temporary file until it is gone.
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    const int error = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temporary.c_str());
        if (written && exists && IsRefusedByFolder(error))
            return WriteInPlaceOrFail(target, data, failureReason);
        return Fail(failureReason, error);
    }
    SyncDirectory(dir);
    return true;
}

bool CreateFileExclusively(const std::string& path, std::string_view data, mode_t mode,
                           std::string* failureReason) {
    const std::string dir = DirectoryOf(path);
    std::string temporary;
    const int fd = CreateTemporary(dir, BaseNameOf(path), 0600, temporary);
    if (fd < 0)
        return Fail(failureReason, errno);
    bool ok = ::fchmod(fd, mode & 07777) == 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
    // Neither way replaces an existing name of whatever kind, as rename() would; link()
    // serves the file systems that know no RENAME_NOREPLACE.
    if (ok &&
        ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0)
        ok = errno == EINVAL && ::link(temporary.c_str(), path.c_str()) == 0;
    const int error = errno;
    ::unlink(temporary.c_str());
    ::close(fd);
    if (!ok) {
        Fail(failureReason, error);
        errno = error;  // EEXIST tells the caller to choose another name
        return false;
    }
    SyncDirectory(dir);
    return true;
}
