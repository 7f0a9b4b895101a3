// The settings file when the file system works against it: a full file system during a
// save, and a settings path that names something other than a readable file. The program
// must start with the defaults, never crash, never destroy what it could not read, and
// report a save that did not happen.
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Settings.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSkipped = 77;

std::vector<tHostInfo> NumberedHosts(const std::string& tag, int count) {
    std::vector<tHostInfo> hosts;
    for (int i = 0; i < count; ++i)
        hosts.push_back(
            MakeHostInfo(tag + "-" + std::to_string(i), "comment " + std::to_string(i),
                         "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1),
                         "255.255.0.0", "00:11:22:33:44:55"));
    return hosts;
}

Options ChangedOptions() {
    Options options;
    options.PORT_NO = 9;
    options.MAX_HOST_NUM = 5000;
    options.ACTIVE_MARK_TEXT = " up ";
    return options;
}

// What the window does at close: read the file afresh, write everything, save.
// expected, when given, gets the text the save means to write.
bool SaveAsAtClose(const std::string& path, const Options& options,
                   const std::vector<tHostInfo>& hosts, std::string* failureReason = nullptr,
                   std::string* expected = nullptr) {
    IniFile ini = IniFile::Load(path);
    SaveSettings(ini, options, hosts.empty() ? -1 : 0, WindowRect{10, 20, 640, 480},
                 ColumnWidths{24, 100, 100, 100, 100, 100}, hosts);
    if (expected)
        *expected = ini.Text();
    return ini.Save(path, failureReason);
}

// What the window finds at start.
struct Started {
    bool unreadable = false;
    Options options;
    ColumnWidths widths{};
    WindowGeometry geometry;
    std::vector<tHostInfo> hosts;
    std::optional<int> defaultHost;
};

Started StartFrom(const std::string& path) {
    Started started;
    const IniFile ini = IniFile::Load(path);
    started.unreadable = ini.IsUnreadable();
    started.widths.fill(-1);
    LoadSettings(ini, started.options, started.widths);
    started.geometry = LoadWindowGeometry(ini);
    HostArray hosts;
    LoadHosts(ini, started.options, hosts);
    started.hosts = hosts.Snapshot();
    started.defaultHost = LoadDefaultHost(ini, hosts.Count());
    return started;
}

void ExpectDefaults(const Started& started) {
    EXPECT_EQ(started.options, Options{});
    EXPECT_EQ(started.widths, ColumnWidths{});
    EXPECT_EQ(started.geometry, WindowGeometry{});
    EXPECT_TRUE(started.hosts.empty());
    EXPECT_FALSE(started.defaultHost.has_value());
}

// Every name under dir with its kind and, for links, where they point: what a failed save
// must leave exactly as it was.
std::vector<std::string> Inventory(const std::string& dir) {
    std::vector<std::string> items;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const fs::file_status status = entry.symlink_status();
        std::string item = entry.path().lexically_relative(dir).string() + " ";
        if (fs::is_symlink(status))
            item += "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_directory(status))
            item += "directory";
        else if (fs::is_fifo(status))
            item += "fifo";
        else
            item += "file: " + TempDir::ReadFile(entry.path().string());
        items.push_back(item);
    }
    std::sort(items.begin(), items.end());
    return items;
}

int TemporaryCount(const std::string& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        count += name.rfind(".nudger.ini.", 0) == 0;
    }
    return count;
}

// Runs work in a child process, which may change its mounts or its user without touching
// the test process, and hands back the facts it gathered. The child ends with kSkipped
// when it cannot set up what it needs.
template <typename Facts>
struct ChildResult {
    int exitCode = -1;  // -1: killed by a signal
    bool reported = false;
    Facts facts{};
};

template <typename Facts>
ChildResult<Facts> InChild(const std::function<int(Facts&)>& work) {
    static_assert(std::is_trivially_copyable_v<Facts>);
    ChildResult<Facts> result;
    int fds[2];
    if (::pipe(fds) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Facts facts{};
        const int code = work(facts);
        if (code == 0 && ::write(fds[1], &facts, sizeof facts) != sizeof facts)
            ::_exit(1);
        ::_exit(code);
    }
    ::close(fds[1]);
    std::size_t got = 0;
    while (pid > 0 && got < sizeof result.facts) {
        const ssize_t n =
            ::read(fds[0], reinterpret_cast<char*>(&result.facts) + got, sizeof result.facts - got);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fds[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.reported = result.exitCode == 0 && got == sizeof result.facts;
    return result;
}

template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
    text.copy(field, N - 1);
}

bool DropToNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
           ::setresuid(65534, 65534, 65534) == 0;
}

// A mount namespace of the calling process's own, so that its mounts vanish with it.
bool PrivateMounts() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// A settings path that is no readable file.

TEST(SettingsFault, PathThatIsNoReadableFileStartsWithDefaults) {
    struct Case {
        const char* what;
        const char* path;  // relative to the test directory
        std::function<void(const TempDir&)> make;
        bool unreadable;  // Load tells the caller it found something it could not read
        bool saves;       // a save at close, and a DEFAULT_HOST write, go through
    };
    const Case cases[] = {
        {"a directory", "nudger.ini",
         [](const TempDir& d) {
             fs::create_directory(d.File("nudger.ini"));
             TempDir::WriteFile(d.File("nudger.ini/inside"), "kept");
         },
         true, false},
        {"a FIFO", "nudger.ini",
         [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.File("nudger.ini").c_str(), 0600), 0); }, true,
         false},
        {"a link to a device", "nudger.ini",
         [](const TempDir& d) {
             ASSERT_EQ(::symlink("/dev/zero", d.File("nudger.ini").c_str()), 0);
         },
         true, false},
        {"a link to itself", "nudger.ini",
         [](const TempDir& d) {
             ASSERT_EQ(::symlink("nudger.ini", d.File("nudger.ini").c_str()), 0);
         },
         true, false},
        {"a path through a regular file", "plain/nudger.ini",
         [](const TempDir& d) { TempDir::WriteFile(d.File("plain"), "not a directory"); }, false,
         false},
        {"a dangling link into a missing directory", "nudger.ini",
         [](const TempDir& d) {
             ASSERT_EQ(::symlink("gone/nudger.ini", d.File("nudger.ini").c_str()), 0);
         },
         false, false},
        // Settings kept elsewhere (say, with the user's other configuration) whose file
        // does not exist yet: like a first start, the file is made where the link points.
        {"a dangling link into a directory", "nudger.ini",
         [](const TempDir& d) {
             fs::create_directory(d.File("real"));
             ASSERT_EQ(::symlink("real/nudger.ini", d.File("nudger.ini").c_str()), 0);
         },
         false, true},
    };
    const std::vector<tHostInfo> hosts = NumberedHosts("h", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        c.make(dir);
        const std::string path = dir.File(c.path);
        const std::vector<std::string> before = Inventory(dir.Path());

        const Started started = StartFrom(path);
        EXPECT_EQ(started.unreadable, c.unreadable);
        ExpectDefaults(started);

        EXPECT_EQ(SaveAsAtClose(path, ChangedOptions(), hosts), c.saves);
        EXPECT_EQ(WriteDefaultHost(path, 2), c.saves);
        if (!c.saves) {
            // Nothing destroyed, nothing made, no temporary file left.
            EXPECT_EQ(Inventory(dir.Path()), before);
            continue;
        }
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_TRUE(fs::is_regular_file(dir.File("real/nudger.ini")));
        EXPECT_EQ(TemporaryCount(dir.File("real")), 0);
        const Started again = StartFrom(path);
        EXPECT_EQ(again.options, ChangedOptions());
        EXPECT_EQ(again.hosts, hosts);
        EXPECT_EQ(again.defaultHost, 2);
    }
}

// A file the user may not read (root reads any file, so the check runs as nobody when the
// test is root). Writing DEFAULT_HOST over it would replace settings that were never seen.
TEST(SettingsFault, FileTheUserMayNotReadIsLeftAlone) {
    struct Facts {
        bool unreadable;
        bool defaults;
        bool defaultHostWritten;
    };
    TempDir dir;
    const std::string path = dir.File("nudger.ini");
    ASSERT_TRUE(SaveAsAtClose(path, ChangedOptions(), NumberedHosts("kept", 5)));
    const std::string content = TempDir::ReadFile(path);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    if (::geteuid() == 0) {
        // The directory is the user's own: only the file's mode stands in the way.
        ASSERT_EQ(::chown(dir.Path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }

    const auto result = InChild<Facts>([&](Facts& facts) {
        if (::geteuid() == 0 && !DropToNobody())
            return kSkipped;
        const Started started = StartFrom(path);
        facts.unreadable = started.unreadable;
        facts.defaults = started.options == Options{} && started.hosts.empty();
        facts.defaultHostWritten = WriteDefaultHost(path, 1);
        return 0;
    });
    if (result.exitCode == kSkipped)
        GTEST_SKIP() << "cannot switch to the user nobody";
    ASSERT_TRUE(result.reported) << "the child crashed or could not report, exit "
                                 << result.exitCode;
    EXPECT_TRUE(result.facts.unreadable);
    EXPECT_TRUE(result.facts.defaults);
    EXPECT_FALSE(result.facts.defaultHostWritten);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(TempDir::ReadFile(path), content);
    EXPECT_EQ(TemporaryCount(dir.Path()), 0);
}

// ---------------------------------------------------------------------------------------
// A full file system: a small tmpfs of the test's own, mounted in a child's private mount
// namespace.

TEST(SettingsFault, SaveOnFullFileSystemKeepsTheOldFileAndWorksOnceThereIsRoom) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a tmpfs";

    enum class Fill { NoRoom, RoomForPart, NoInodes };
    struct Case {
        const char* what;
        Fill fill;
        const char* options;
    };
    const Case cases[] = {
        {"no block left", Fill::NoRoom, "size=256k"},
        {"room for part of the new file", Fill::RoomForPart, "size=256k"},
        {"no inode left", Fill::NoInodes, "size=1m,nr_inodes=16"},
    };
    struct Facts {
        bool filled;
        bool saved;
        bool oldIntact;
        bool defaultHostWritten;
        bool oldIntactAfterDefaultHost;
        int temporaries;
        bool savedWithRoom;
        int reloadedHosts;
        bool reloadedOptions;
    };
    const std::vector<tHostInfo> oldHosts = NumberedHosts("old", 300);   // about 30 kB
    const std::vector<tHostInfo> newHosts = NumberedHosts("new", 1000);  // about 100 kB

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string mountPoint = dir.File("small");
        fs::create_directory(mountPoint);
        const std::string path = mountPoint + "/nudger.ini";

        const auto result = InChild<Facts>([&](Facts& facts) {
            if (!PrivateMounts() ||
                ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, c.options) != 0)
                return kSkipped;
            Options oldOptions;
            oldOptions.MAX_HOST_NUM = 5000;
            if (!SaveAsAtClose(path, oldOptions, oldHosts))
                return 2;
            const std::string old = TempDir::ReadFile(path);

            std::vector<std::string> fillers;
            if (c.fill == Fill::NoInodes) {
                for (int i = 0;; ++i) {
                    const std::string name = mountPoint + "/f" + std::to_string(i);
                    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
                    if (fd < 0)
                        break;
                    ::close(fd);
                    fillers.push_back(name);
                }
            } else {
                fillers.push_back(mountPoint + "/filler");
                const int fd = ::open(fillers[0].c_str(), O_WRONLY | O_CREAT, 0600);
                const std::string block(4096, 'f');
                off_t size = 0;
                for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;)
                    size += n;
                // Free half of what the new file needs: it can be begun, not finished.
                if (c.fill == Fill::RoomForPart && ::ftruncate(fd, size - 48 * 1024) != 0)
                    return 2;
                ::close(fd);
            }
            facts.filled = !fillers.empty();

            facts.saved = SaveAsAtClose(path, ChangedOptions(), newHosts);
            facts.oldIntact = TempDir::ReadFile(path) == old;
            facts.defaultHostWritten = WriteDefaultHost(path, 7);
            facts.oldIntactAfterDefaultHost = TempDir::ReadFile(path) == old;
            facts.temporaries = TemporaryCount(mountPoint);

            // The program goes on, and the next save after room is made succeeds.
            for (const std::string& filler : fillers)
                ::unlink(filler.c_str());
            facts.savedWithRoom = SaveAsAtClose(path, ChangedOptions(), newHosts);
            const Started again = StartFrom(path);
            facts.reloadedHosts = static_cast<int>(again.hosts.size());
            facts.reloadedOptions = again.options == ChangedOptions();
            return 0;
        });
        if (result.exitCode == kSkipped)
            GTEST_SKIP() << "cannot mount a tmpfs in a private mount namespace";
        ASSERT_TRUE(result.reported)
            << "the child crashed or could not report, exit " << result.exitCode;
        const Facts& facts = result.facts;
        EXPECT_TRUE(facts.filled);
        EXPECT_FALSE(facts.saved) << "a save that did not happen was reported as done";
        EXPECT_TRUE(facts.oldIntact);
        // Rewriting the old file for one key needs as much room as the old file.
        if (c.fill != Fill::RoomForPart) {
            EXPECT_FALSE(facts.defaultHostWritten);
            EXPECT_TRUE(facts.oldIntactAfterDefaultHost);
        }
        EXPECT_EQ(facts.temporaries, 0);
        EXPECT_TRUE(facts.savedWithRoom);
        EXPECT_EQ(facts.reloadedHosts, static_cast<int>(newHosts.size()));
        EXPECT_TRUE(facts.reloadedOptions);
    }
}

// ---------------------------------------------------------------------------------------
// A settings file the user may write in a folder the user may not change: a shared tools
// folder of root's (mode 755) with the file made writable for everyone, or a sticky folder
// where another user's file cannot be replaced. The saves run as nobody, in a child, with
// root owning the folder and the file.

TEST(SettingsFault, WritableFileInAFolderTheUserMayNotChangeIsWrittenInPlace) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder and the file to another user";

    struct Case {
        const char* what;
        mode_t folderMode;
        mode_t fileMode;
        bool saves;
        bool inPlace;  // the same file, rather than a new one renamed over it
    };
    const Case cases[] = {
        {"folder 755, file 666", 0755, 0666, true, true},
        {"sticky folder 1777, another user's file 666", 01777, 0666, true, true},
        {"folder 755, file 644", 0755, 0644, false, false},
        // A folder that allows a new file does not make root's file the saver's: a new file
        // could not keep root as its owner, so the file is written in place, or not at all.
        {"folder 777, file 666", 0777, 0666, true, true},
        {"folder 777, file 644", 0777, 0644, false, false},
    };
    struct Facts {
        bool grew, grewExact;  // a save with more hosts than the file held
        bool shrank, shrankExact;
        bool defaultHost, defaultHostExact;
        char saveReason[128];
        char defaultHostReason[128];
    };
    const std::vector<tHostInfo> oldHosts = NumberedHosts("old", 20);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
        const std::string folder = dir.File("tools");
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
        const std::string path = folder + "/nudger.ini";
        ASSERT_TRUE(SaveAsAtClose(path, Options{}, oldHosts));
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        const std::string old = TempDir::ReadFile(path);
        // Held open so that its inode number cannot be handed to a replacement file.
        const int original = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(original, 0);
        struct stat before;
        ASSERT_EQ(::fstat(original, &before), 0);

        const auto result = InChild<Facts>([&](Facts& facts) {
            if (!DropToNobody())
                return kSkipped;
            std::string reason, expected;
            facts.grew = SaveAsAtClose(path, ChangedOptions(), NumberedHosts("more", 50), &reason,
                                       &expected);
            facts.grewExact = TempDir::ReadFile(path) == expected;
            CopyText(facts.saveReason, reason);
            facts.shrank =
                SaveAsAtClose(path, ChangedOptions(), NumberedHosts("few", 2), &reason, &expected);
            facts.shrankExact = TempDir::ReadFile(path) == expected;

            IniFile withDefault = IniFile::FromText(TempDir::ReadFile(path));
            withDefault.Write(kSectionSetting, kKeyDefaultHost, "1");
            facts.defaultHost = WriteDefaultHost(path, 1, &reason);
            facts.defaultHostExact = TempDir::ReadFile(path) == withDefault.Text();
            CopyText(facts.defaultHostReason, reason);
            return 0;
        });
        if (result.exitCode == kSkipped)
            GTEST_SKIP() << "cannot switch to the user nobody";
        ASSERT_TRUE(result.reported)
            << "the child crashed or could not report, exit " << result.exitCode;
        const Facts& facts = result.facts;
        EXPECT_EQ(TemporaryCount(folder), 0);
        struct stat after;
        const int statResult = ::stat(path.c_str(), &after);
        ::close(original);
        ASSERT_EQ(statResult, 0);
        EXPECT_EQ(after.st_mode & 07777, c.fileMode);
        if (!c.saves) {
            EXPECT_FALSE(facts.grew);
            EXPECT_FALSE(facts.defaultHost);
            EXPECT_STREQ(facts.saveReason, "Permission denied");
            EXPECT_STREQ(facts.defaultHostReason, "Permission denied");
            EXPECT_EQ(TempDir::ReadFile(path), old);
            continue;
        }
        EXPECT_TRUE(facts.grew) << facts.saveReason;
        EXPECT_TRUE(facts.grewExact);
        EXPECT_TRUE(facts.shrank);
        EXPECT_TRUE(facts.shrankExact) << "the end of the longer old content was left behind";
        EXPECT_TRUE(facts.defaultHost) << facts.defaultHostReason;
        EXPECT_TRUE(facts.defaultHostExact);
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
        EXPECT_EQ(after.st_uid, 0u);  // root's file stays root's
        const Started again = StartFrom(path);
        EXPECT_EQ(again.options, ChangedOptions());
        EXPECT_EQ(again.hosts, NumberedHosts("few", 2));
        EXPECT_EQ(again.defaultHost, 1);
    }
}

// A file in a Windows code page that must become UTF-8 in such a folder: the copy of the
// original cannot be made beside it, so the save fails with the reason and the file stays
// as it was, rather than lose the original bytes.
TEST(SettingsFault, CodePageChangeWithoutRoomForTheCopyKeepsTheFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder to another user";
    struct Facts {
        bool saved;
        char reason[128];
    };
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string path = dir.File("nudger.ini");
    const std::string original = "[HOST_0]\r\nHOST_NAME=Caf\xE9\r\n";  // Windows-1252
    TempDir::WriteFile(path, original);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);

    const auto result = InChild<Facts>([&](Facts& facts) {
        if (!DropToNobody())
            return kSkipped;
        IniFile ini = IniFile::Load(path, TextEncoding::Windows1252);
        ini.Write("HOST_0", "HOST_NAME", "\xE3\x82\xB5");  // a katakana letter
        std::string reason;
        facts.saved = ini.Save(path, &reason);
        CopyText(facts.reason, reason);
        return 0;
    });
    if (result.exitCode == kSkipped)
        GTEST_SKIP() << "cannot switch to the user nobody";
    ASSERT_TRUE(result.reported) << "the child crashed or could not report, exit "
                                 << result.exitCode;
    EXPECT_FALSE(result.facts.saved);
    EXPECT_STREQ(result.facts.reason, "Permission denied");
    EXPECT_EQ(TempDir::ReadFile(path), original);
    EXPECT_FALSE(fs::exists(path + ".orig"));
}

// ---------------------------------------------------------------------------------------
// A file system without fallocate: a small ext2 image of the test's own, loop-mounted in a
// child's private mount namespace. The folder is root's, the file writable for everyone, so
// that the saver (nobody) can only write the file in place.

TEST(SettingsFault, InPlaceSaveOnExt2GrowsOnlyWithRoomAndElseLeavesTheFile) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a file system image";
    if (std::system("command -v mkfs.ext2 >/dev/null") != 0)
        GTEST_SKIP() << "mkfs.ext2 (e2fsprogs) is not installed";
    struct Facts {
        bool filled;
        bool savedWhenFull;
        bool oldIntactWhenFull;
        bool savedWithRoom;
        bool exactWithRoom;
        char reasonWhenFull[128];
        char reasonWithRoom[128];
    };
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const std::string image = dir.File("small.ext2");
    const std::string mountPoint = dir.File("small");
    fs::create_directory(mountPoint);
    ASSERT_EQ(std::system(("mkfs.ext2 -q -F -m 0 " + image + " 1024").c_str()), 0);

    const auto result = InChild<Facts>([&](Facts& facts) {
        if (!PrivateMounts() ||
            std::system(("mount -o loop -t ext2 " + image + " " + mountPoint).c_str()) != 0)
            return kSkipped;
        const std::string path = mountPoint + "/nudger.ini";
        const std::string spare = mountPoint + "/spare";
        if (::chmod(mountPoint.c_str(), 0755) != 0 || ::mkdir(spare.c_str(), 0777) != 0 ||
            ::chmod(spare.c_str(), 0777) != 0)
            return 2;
        TempDir::WriteFile(path, "[SETTING]\r\nPORT_NO=9\r\n[HOST_0]\r\nHOST_NAME=old\r\n"
                                 "IP_ADDR=10.0.0.1\r\n");
        if (::chmod(path.c_str(), 0666) != 0)
            return 2;
        const std::string old = TempDir::ReadFile(path);
        // Every block taken, by a file that nobody may remove later.
        const std::string filler = spare + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT, 0666);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        for (char byte = 'f'; ::write(fd, &byte, 1) == 1;) {
        }
        ::close(fd);
        facts.filled = true;
        if (!DropToNobody())
            return kSkipped;

        std::string reason;
        facts.savedWhenFull = SaveAsAtClose(path, ChangedOptions(), NumberedHosts("new", 40),
                                            &reason);
        CopyText(facts.reasonWhenFull, reason);
        facts.oldIntactWhenFull = TempDir::ReadFile(path) == old;

        ::unlink(filler.c_str());
        std::string expected;
        facts.savedWithRoom = SaveAsAtClose(path, ChangedOptions(), NumberedHosts("new", 40),
                                            &reason, &expected);
        CopyText(facts.reasonWithRoom, reason);
        facts.exactWithRoom = TempDir::ReadFile(path) == expected;
        return 0;
    });
    if (result.exitCode == kSkipped)
        GTEST_SKIP() << "cannot loop-mount an ext2 image here";
    ASSERT_TRUE(result.reported) << "the child crashed or could not report, exit "
                                 << result.exitCode;
    const Facts& facts = result.facts;
    EXPECT_TRUE(facts.filled);
    EXPECT_FALSE(facts.savedWhenFull);
    EXPECT_STREQ(facts.reasonWhenFull, "No space left on device");
    EXPECT_TRUE(facts.oldIntactWhenFull) << "a failed save changed the old file";
    EXPECT_TRUE(facts.savedWithRoom) << facts.reasonWithRoom;
    EXPECT_TRUE(facts.exactWithRoom);
}

// ---------------------------------------------------------------------------------------
// Whose file a save may replace. The saves run as nobody in a child; the folder always lets
// nobody make and rename files, so only the file's own mode and owner can refuse.

TEST(SettingsFault, SaveKeepsTheFilesModeOwnerAndLink) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give files to another user";
    enum class Layout { Plain, LinkToFile, LinkToLink };
    struct Case {
        const char* what;
        Layout layout;
        uid_t owner;  // of the file itself
        mode_t mode;
        bool saves;
        const char* reason;  // when refused
    };
    const Case cases[] = {
        {"nobody's own read-only file", Layout::Plain, 65534, 0444, false, "Permission denied"},
        {"root's file 644", Layout::Plain, 0, 0644, false, "Permission denied"},
        {"root's file 666 keeps root as owner", Layout::Plain, 0, 0666, true, ""},
        {"nobody's file 600", Layout::Plain, 65534, 0600, true, ""},
        {"a link to nobody's file stays a link", Layout::LinkToFile, 65534, 0640, true, ""},
        {"a link to a link to nobody's file", Layout::LinkToLink, 65534, 0600, true, ""},
        {"a link to root's file 644", Layout::LinkToFile, 0, 0644, false,
         "/data/real.ini: Permission denied"},
    };
    struct Facts {
        bool saved;
        char reason[256];
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
        const std::string data = dir.File("data");
        fs::create_directory(data);
        ASSERT_EQ(::chmod(data.c_str(), 0777), 0);
        const std::string real = data + "/real.ini";
        const std::string path = dir.File("nudger.ini");
        ASSERT_TRUE(SaveAsAtClose(c.layout == Layout::Plain ? path : real, Options{},
                                  NumberedHosts("old", 3)));
        const std::string file = c.layout == Layout::Plain ? path : real;
        ASSERT_EQ(::chown(file.c_str(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        if (c.layout == Layout::LinkToFile)
            fs::create_symlink("data/real.ini", path);
        if (c.layout == Layout::LinkToLink) {
            fs::create_symlink("real.ini", data + "/middle.ini");
            fs::create_symlink(data + "/middle.ini", path);
        }
        const std::vector<std::string> before = Inventory(dir.Path());

        const auto result = InChild<Facts>([&](Facts& facts) {
            if (!DropToNobody())
                return kSkipped;
            std::string reason;
            facts.saved = SaveAsAtClose(path, ChangedOptions(), NumberedHosts("new", 2), &reason);
            CopyText(facts.reason, reason);
            return 0;
        });
        if (result.exitCode == kSkipped)
            GTEST_SKIP() << "cannot switch to the user nobody";
        ASSERT_TRUE(result.reported) << "exit " << result.exitCode;
        EXPECT_EQ(result.facts.saved, c.saves) << result.facts.reason;
        struct stat st;
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        if (!c.saves) {
            const std::string reason = c.reason[0] == '/' ? dir.Path() + c.reason : c.reason;
            EXPECT_EQ(result.facts.reason, reason);
            EXPECT_EQ(Inventory(dir.Path()), before);
            continue;
        }
        EXPECT_EQ(fs::is_symlink(path), c.layout != Layout::Plain);
        if (c.layout == Layout::LinkToLink) {
            EXPECT_TRUE(fs::is_symlink(data + "/middle.ini"));
        }
        EXPECT_EQ(StartFrom(path).hosts, NumberedHosts("new", 2));
        EXPECT_EQ(TemporaryCount(dir.Path()) + TemporaryCount(data), 0);
    }
}

// ---------------------------------------------------------------------------------------
// A settings file larger than any list of hosts makes is not read, and never saved over.

TEST(SettingsFault, FileLargerThanAnyListIsRefusedAndKept) {
    TempDir dir;
    const std::string path = dir.File("nudger.ini");
    TempDir::WriteFile(path, "[HOST_0]\nHOST_NAME=kept\nIP_ADDR=10.0.0.1\n");
    // Sparse: 65 MB that take no room.
    ASSERT_EQ(::truncate(path.c_str(), off_t{65} << 20), 0);
    const Started started = StartFrom(path);
    EXPECT_TRUE(started.unreadable);
    ExpectDefaults(started);
    EXPECT_EQ(IniFile::Load(path).UnreadableReason(),
              "the file is larger than 64 MB, more than any list of hosts fills");
    std::string reason;
    EXPECT_FALSE(WriteDefaultHost(path, 0, &reason));
    EXPECT_EQ(reason, "the file is larger than 64 MB, more than any list of hosts fills");
    EXPECT_EQ(fs::file_size(path), std::uintmax_t{65} << 20);
    EXPECT_EQ(TempDir::ReadFile(path).substr(0, 9), "[HOST_0]\n");

    // The largest list the window can hold still loads.
    std::string largest;
    const std::string longText(127, 'n');
    for (int i = 0; i < 65535; ++i)
        largest += "[HOST_" + std::to_string(i) + "]\r\nHOST_NAME=" + longText +
                   "\r\nCOMMENT=" + longText + "\r\nIP_ADDR=10.0.0.1\r\n";
    TempDir::WriteFile(path, largest);
    EXPECT_FALSE(IniFile::Load(path).IsUnreadable());
}
