// The real program, started from a copy under another name beside a prepared settings file on a
// private X server, and closed every way a user or a session can close it: the close button
// (the window manager's WM_DELETE_WINDOW), File > Exit, and the signals SIGTERM, SIGINT and
// SIGHUP.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
// Last: Xlib defines macros (None, Bool, Status) that other headers trip over.
#include "tests/support/x11/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kProgram = NUDGER_BINARY_DIR "/ui/nudger";

bool OnPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Waits for a child; -1 when it did not end in time (it is then killed).
int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(20ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// The mapped top-level window titled title, or 0 when none appears in time.
Window WaitForWindow(const XSession& x, const std::string& title, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (const Window found = x.FindViewable(title)) {
            return found;
        }
        std::this_thread::sleep_for(50ms);
    }
    return 0;
}

const char* const kPrepared =
    "; hosts of the lab\n"
    "[SETTING]\n"
    "PORT_NO=9\n"
    "AUTO_REFRESH=0\n"
    "INIT_REFRESH=0\n"
    "ACTIVE_MARK_TEXT=\"[on]\"\n"
    "ACTIVE_MARK_BACK_COLOR=#ff8000\n"
    "DEFAULT_HOST=1\n"
    "[WINDOW]\n"
    "WINDOW_X=40\n"
    "WINDOW_Y=30\n"
    "WINDOW_WIDTH=700\n"
    "WINDOW_HEIGHT=420\n"
    "ITEM_WIDTH_BOOT=50\n"
    "ITEM_WIDTH_NET_MASK=90\n"
    "[HOST_0]\n"
    "HOST_NAME=alpha\n"
    "COMMENT=first floor\n"
    "IP_ADDR=10.1.0.1\n"
    "NET_MASK=255.255.0.0\n"
    "MAC_ADDR=00:11:22:33:44:55\n"
    "[HOST_2]\n"
    "HOST_NAME=ベータ\n"
    "COMMENT=\n"
    "IP_ADDR=10.1.0.2\n"
    "NET_MASK=\n"
    "MAC_ADDR=66:77:88:99:AA:BB\n"
    "[HOST_5]\n"
    "HOST_NAME=gamma\n"
    "IP_ADDR=10.1.0.3\n"
    "[OTHER]\n"
    "KEPT=yes\n";

class RealProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(kProgram)) {
            GTEST_SKIP() << "the program is not built: " << kProgram;
        }
        if (!OnPath("Xvfb")) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        x_ = std::make_unique<XSession>("1280x800x24");
        if (!x_->Running()) {
            GTEST_SKIP() << "Xvfb did not start";
        }
        fs::copy_file(kProgram, Exe());
        TempDir::WriteFile(Settings(), kPrepared);
    }

    std::string Exe() const { return dir_.File("Wakey"); }
    std::string Settings() const { return dir_.File("Wakey.ini"); }

    // Runs xdotool on this display.
    ProcessResult Xdotool(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {"env", "DISPLAY=" + x_->Name(), "xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProcess(argv);
    }

    // True once a menu of the copy shows: a visible window of its class beside the main one.
    bool WaitForMenu() const {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end) {
            const ProcessResult found = Xdotool({"search", "--onlyvisible", "--class", "^Wakey$"});
            if (std::count(found.output.begin(), found.output.end(), '\n') > 1)
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    pid_t Launch() const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("DISPLAY", x_->Name().c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            if (const char* asan = std::getenv("ASAN_OPTIONS")) {
                // libxkbcommon-x11 hands strndup a buffer that is not terminated within the
                // length, which the strict string checks report; the check stays on elsewhere.
                const std::string relaxed = std::string(asan) + ":strict_string_checks=0";
                ::setenv("ASAN_OPTIONS", relaxed.c_str(), 1);
            }
            const int devnull = ::open("/dev/null", O_RDWR);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::execl(Exe().c_str(), "Wakey", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }

    enum class Kind { CloseButton, Exit, Signal };
    struct Way {
        const char* name;
        Kind kind;
        int signo = 0;  // for Kind::Signal
    };

    // Starts the program on the prepared settings file, closes it one way and returns the
    // file it left (which differs from the prepared one only if the program wrote it).
    std::string RunAndClose(const Way& way) {
        TempDir::WriteFile(Settings(), kPrepared);
        const std::string before = kPrepared;
        const pid_t pid = Launch();
        const Window window = WaitForWindow(*x_, "Nudger", 20s);  // the window's caption
        EXPECT_NE(window, 0u) << "no window";
        // Nothing is written while the program runs.
        EXPECT_EQ(TempDir::ReadFile(Settings()), before);
        // The signal handlers are in place before the window shows, and the close button and
        // the keys wait in the window's queue: nothing more to wait for before closing.
        if (window != 0) {
            switch (way.kind) {
                case Kind::CloseButton:
                    x_->SendDeleteWindow(window);
                    break;
                case Kind::Exit:
                    // File > Exit Application by keyboard: Alt+F opens File, X chooses Exit
                    // once the menu shows.
                    EXPECT_EQ(
                        Xdotool({"windowfocus", "--sync", std::to_string(window), "key", "alt+f"})
                            .exitCode,
                        0);
                    EXPECT_TRUE(WaitForMenu()) << "the File menu did not open";
                    EXPECT_EQ(Xdotool({"key", "x"}).exitCode, 0);
                    break;
                case Kind::Signal:
                    ::kill(pid, way.signo);
                    break;
            }
        }
        EXPECT_EQ(WaitForExit(pid, 20s), 0);
        return TempDir::ReadFile(Settings());
    }

    TempDir dir_;
    std::unique_ptr<XSession> x_;
};

TEST_F(RealProgram, EveryWayOfClosingWritesTheSameSettings) {
    const std::string first = RunAndClose({"the close button", Kind::CloseButton});
    // The file is the program's: named after the copy, with what it read written back.
    EXPECT_FALSE(fs::exists(dir_.File("nudger.ini")));
    EXPECT_THAT(first, ::testing::StartsWith("; hosts of the lab\n[SETTING]\nPORT_NO=9\n"));
    for (const char* line :
         {"AUTO_REFRESH=0\n", "INIT_REFRESH=0\n", "ACTIVE_MARK_BACK_COLOR=#FF8000\n",
          "ACTIVE_MARK_TEXT=\"[on]\"\n", "DEFAULT_HOST=1\n", "WINDOW_X=40\nWINDOW_Y=30\n",
          "WINDOW_WIDTH=700\nWINDOW_HEIGHT=420\n", "ITEM_WIDTH_BOOT=50\n",
          "ITEM_WIDTH_NET_MASK=90\n",
          "[HOST_0]\nHOST_NAME=alpha\nCOMMENT=first floor\nIP_ADDR=10.1.0.1\n"
          "NET_MASK=255.255.0.0\nMAC_ADDR=00:11:22:33:44:55\n",
          "[HOST_1]\nHOST_NAME=ベータ\nCOMMENT=\nIP_ADDR=10.1.0.2\nNET_MASK=\n"
          "MAC_ADDR=66:77:88:99:AA:BB\n",
          "[HOST_2]\nHOST_NAME=gamma\nCOMMENT=\nIP_ADDR=10.1.0.3\n", "[OTHER]\nKEPT=yes\n"}) {
        EXPECT_THAT(first, ::testing::HasSubstr(line));
    }
    EXPECT_THAT(first, ::testing::Not(::testing::HasSubstr("[HOST_5]")));

    // Every other way of closing writes the same, and so does the close button again.
    const Way others[] = {
        {"File > Exit", Kind::Exit},
        {"SIGTERM", Kind::Signal, SIGTERM},
        {"SIGINT", Kind::Signal, SIGINT},
        {"SIGHUP", Kind::Signal, SIGHUP},
        {"the close button again", Kind::CloseButton},
    };
    for (const Way& way : others) {
        SCOPED_TRACE(way.name);
        EXPECT_EQ(RunAndClose(way), first);
    }
}

}  // namespace
