// The settings file survives the program being killed in the middle of a save: a separate
// process saves a large host list again and again and is killed with SIGKILL at random
// moments; each time the file must hold exactly the old or the new content.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/tools/SaverContent.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kHostCount = 1000;  // about 110 kB of settings, ten times the default limit
constexpr int kKills = 200;

// Temporary files of saves of the settings file at path, as the atomic save names them.
std::vector<std::string> Temporaries(const std::string& path) {
    const std::string prefix = "." + fs::path(path).filename().string() + ".";
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0)
            found.push_back(name);
    }
    return found;
}

// Changes with every save: a new file is renamed into place, and a new file is written.
std::tuple<ino_t, time_t, long> Version(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return {st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

void Stop(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

pid_t StartSaver(const std::string& path) {
    const std::string program = NUDGER_SETTINGS_SAVER;
    const std::string count = std::to_string(kHostCount);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()),
                    const_cast<char*>(count.c_str()), nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    EXPECT_EQ(error, 0) << program;
    return error == 0 ? pid : -1;
}

}  // namespace

TEST(SettingsCrashSafety, KilledSavesLeaveTheOldOrTheNewFile) {
    TempDir dir;
    const std::string path = dir.File("nudger.ini");
    const std::string initial =
        "; kept by hand\n[Other tool]\nkey=value\n[SETTING]\nUNKNOWN_OPTION=1\n";
    const std::string first = saver::SavedText(initial, 0, kHostCount);
    const std::string second = saver::SavedText(first, 1, kHostCount);
    // A save of either state over the other gives the same two texts, so every complete
    // file the saver can leave is one of them.
    ASSERT_NE(first, second);
    ASSERT_EQ(saver::SavedText(second, 0, kHostCount), first);
    ASSERT_EQ(saver::SavedText(first, 1, kHostCount), second);
    TempDir::WriteFile(path, first);

    // How long the saver takes from its start to its third completed save here, so that the kills
    // spread over its start and several saves whatever the build's speed.
    const auto calibrationStart = std::chrono::steady_clock::now();
    const pid_t timed = StartSaver(path);
    ASSERT_GT(timed, 0);
    int saves = 0;
    for (auto last = Version(path); saves < 3;) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto now = Version(path);
        saves += now != last;
        last = now;
        if (std::chrono::steady_clock::now() - calibrationStart > std::chrono::seconds(60))
            break;
    }
    const auto threeSaves = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - calibrationStart);
    Stop(timed);
    ASSERT_EQ(saves, 3) << "the saver did not save three times within a minute";
    TempDir::WriteFile(path, first);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayMicroseconds(0, threeSaves.count());

    std::string previous = first;
    int changes = 0;             // kills after which the file held the other state
    int killedWhileWriting = 0;  // kills that left the killed save's temporary file
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t pid = StartSaver(path);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself, exit status "
                                         << WEXITSTATUS(status) << ", kill " << kill;

        const std::string now = TempDir::ReadFile(path);
        ASSERT_TRUE(now == first || now == second)
            << "kill " << kill << " left a file of " << now.size() << " bytes that is neither "
            << "the old nor the new content";
        changes += now != previous;
        previous = now;

        // A killed save may leave its own temporary file; the next save clears it away, so
        // they never pile up.
        const std::vector<std::string> left = Temporaries(path);
        ASSERT_LE(left.size(), 1u) << "kill " << kill << ": temporaries pile up";
        killedWhileWriting += !left.empty();
    }
    std::printf(
        "[ figures  ] start and three saves %lld us; %d kills: the file changed after "
        "%d, %d landed while a temporary file was open\n",
        static_cast<long long>(threeSaves.count()), kKills, changes, killedWhileWriting);
    // Otherwise the loop proved nothing: saves must complete between kills, and kills must
    // land inside saves.
    EXPECT_GT(changes, 0);
    EXPECT_GT(killedWhileWriting, 0);

    // One complete save leaves no temporary file behind.
    IniFile ini = IniFile::Load(path);
    saver::Apply(ini, 0, kHostCount);
    ASSERT_TRUE(ini.Save(path));
    EXPECT_EQ(TempDir::ReadFile(path), first);
    EXPECT_TRUE(Temporaries(path).empty());
}
