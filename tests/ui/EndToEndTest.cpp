// End-to-end tests of the real program: copies of the built executable on a private X server
// (Xvfb), driven with keyboard events as a user would (xdotool), and judged by the settings files
// they leave and the packets they send. A screenshot of the screen is taken at each step into
// <build>/tests/e2e-output/<test>/ so that a failure can be seen afterwards.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/Subprocess.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestLan.h"

// Last: Xlib defines macros (None, Bool, Status) that other headers trip over.
#include "tests/support/x11/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* const kProgram = NUDGER_BINARY_DIR "/ui/nudger";
const char* const kOutputRoot = NUDGER_BINARY_DIR "/tests/e2e-output";
// The machine is shared and sanitizer builds are slow: every wait is a poll up to this long.
constexpr auto kPatience = 20s;

bool OnPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

// Polls until done() holds or the time is up; the result is done().
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// Waits for a child; its exit code, 128 + signal, or -1 when it did not end in time (it is
// then killed).
int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    int code = -1;
    const bool ended = WaitUntil(
        [&] {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) != pid) {
                return false;
            }
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        },
        limit);
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    return code;
}

// A private X server for one test, and the test's own connection to it.
class Xvfb {
  public:
    Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    bool Running() const { return session_.Running(); }
    const std::string& Name() const { return session_.Name(); }

    // Runs xdotool on this display.
    ProcessResult Xdotool(const std::vector<std::string>& args) const {
        std::vector<std::string> argv = {"env", "DISPLAY=" + Name(), "xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProcess(argv);
    }

    // The visible window titled exactly title, or empty when none appears in time.
    std::string FindWindow(const std::string& title) const {
        std::string id;
        WaitUntil([&] {
            const std::vector<std::string> found = VisibleWindows(title);
            id = found.empty() ? std::string() : found.front();
            return !id.empty();
        });
        return id;
    }
    // The visible main window of a program (by its class, which is its name): its window with
    // the caption "Nudger", or empty when none appears in time.
    std::string FindMainWindow(const std::string& program) const {
        std::string id;
        WaitUntil([&] {
            for (const std::string& window : VisibleWindowsOf(program)) {
                const ProcessResult name = Xdotool({"getwindowname", window});
                if (name.exitCode == 0 && name.output == "Nudger\n") {
                    id = window;
                    return true;
                }
            }
            return false;
        });
        return id;
    }

    // Gives the window the keyboard focus (no window manager runs here to activate it).
    bool Focus(const std::string& window) const {
        return Xdotool({"windowfocus", "--sync", window}).exitCode == 0 && WaitUntil([&] {
                   const ProcessResult focused = Xdotool({"getwindowfocus"});
                   return focused.exitCode == 0 && focused.output.find(window) == 0;
               });
    }

    bool Keys(const std::vector<std::string>& keys) const {
        std::vector<std::string> args = {"key", "--delay", "100"};
        args.insert(args.end(), keys.begin(), keys.end());
        return Xdotool(args).exitCode == 0;
    }

    // Types text into the window that has the keyboard focus, one key after another.
    bool Type(const std::string& text) const {
        return Xdotool({"type", "--delay", "100", text}).exitCode == 0;
    }

    // The visible windows titled exactly title, now.
    std::vector<std::string> VisibleWindows(const std::string& title) const {
        return Search("--name", title);
    }
    // The visible windows of a program (by its class, which is its name), now. Unlike a
    // title search, this finds its open menus too.
    std::vector<std::string> VisibleWindowsOf(const std::string& program) const {
        return Search("--class", program);
    }

    // True once no visible window is titled title (within limit).
    bool WaitUntilGone(const std::string& title, std::chrono::milliseconds limit) const {
        return WaitUntil([&] { return VisibleWindows(title).empty(); }, limit);
    }

    // What a window manager sends when the close button is pressed.
    void PressCloseButton(const std::string& window) const {
        session_.SendDeleteWindow(std::stoul(window));
    }

    // A picture of the whole screen into path (PNG); failures only leave the picture out.
    // ImageMagick reads every window itself: the server's picture of the root window leaves
    // Qt's menus and dialogs black.
    void Screenshot(const std::string& path) const {
        const std::string command =
            "DISPLAY=" + Name() + " import -silent -window root '" + path + "' >/dev/null 2>&1";
        [[maybe_unused]] const int ignored = std::system(command.c_str());
    }

  private:
    std::vector<std::string> Search(const std::string& by, const std::string& text) const {
        std::vector<std::string> ids;
        const ProcessResult found = Xdotool({"search", "--onlyvisible", by, "^" + text + "$"});
        std::istringstream lines(found.output);
        for (std::string id; std::getline(lines, id);) {
            if (!id.empty()) {
                ids.push_back(id);
            }
        }
        return ids;
    }

    XSession session_{"1280x1024x24"};
};

// One running copy of the program, started from its own directory beside its settings file
// (named after the copy), optionally inside a network namespace. Killed if it still runs when
// the object goes.
class RunningCopy {
  public:
    RunningCopy(const Xvfb& x, const std::string& name, const std::string& settings,
                const std::string& logPath, const std::string& ns = {})
        : name_(name) {
        fs::copy_file(kProgram, dir_.File(name));
        TempDir::WriteFile(Settings(), settings);
        const std::string exe = dir_.File(name);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv("DISPLAY", x.Name().c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::setenv("LANG", "C.UTF-8", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            if (const char* asan = std::getenv("ASAN_OPTIONS")) {
                // libxkbcommon-x11 hands strndup a buffer that is not terminated within the
                // length, which the strict string checks report.
                const std::string relaxed = std::string(asan) + ":strict_string_checks=0";
                ::setenv("ASAN_OPTIONS", relaxed.c_str(), 1);
            }
            const int devnull = ::open("/dev/null", O_RDONLY);
            const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(devnull, 0);
            ::dup2(log >= 0 ? log : devnull, 1);
            ::dup2(log >= 0 ? log : devnull, 2);
            if (ns.empty()) {
                ::execl(exe.c_str(), name.c_str(), static_cast<char*>(nullptr));
            } else {
                // ip execs the program in place: the process id stays the program's.
                ::execlp("ip", "ip", "netns", "exec", ns.c_str(), exe.c_str(),
                         static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
    }
    ~RunningCopy() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    const std::string& Name() const { return name_; }
    std::string Settings() const { return dir_.File(name_ + ".ini"); }
    std::string SettingsText() const { return TempDir::ReadFile(Settings()); }

    void Signal(int signo) const { ::kill(pid_, signo); }
    // The exit code once the program has ended (-1 when it did not end in time).
    int WaitForExit() {
        const int code = ::WaitForExit(pid_, kPatience);
        pid_ = -1;
        return code;
    }

  private:
    TempDir dir_;
    std::string name_;
    pid_t pid_ = -1;
};

std::string HostSection(int index, const std::string& name, const std::string& comment,
                        const std::string& address, const std::string& mask,
                        const std::string& mac) {
    return "[HOST_" + std::to_string(index) + "]\nHOST_NAME=" + name + "\nCOMMENT=" + comment +
           "\nIP_ADDR=" + address + "\nNET_MASK=" + mask + "\nMAC_ADDR=" + mac + "\n";
}

// No start-up pass and no timer: the copies never probe on their own.
// Windows side by side (left at x), so that screenshots show every copy.
std::string SettingsWith(const std::string& hosts, const std::string& extra = {}, int x = 20) {
    return "[SETTING]\nPORT_NO=9\nAUTO_REFRESH=0\nINIT_REFRESH=0\n" + extra +
           "[WINDOW]\nWINDOW_X=" + std::to_string(x) +
           "\nWINDOW_Y=20\nWINDOW_WIDTH=600\nWINDOW_HEIGHT=360\n" + hosts;
}

class EndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!fs::exists(kProgram)) {
            GTEST_SKIP() << "the program is not built: " << kProgram;
        }
        if (!OnPath("Xvfb") || !OnPath("xdotool")) {
            GTEST_SKIP() << "needs Xvfb and xdotool";
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        output_ = std::string(kOutputRoot) + "/" + name;
        fs::remove_all(output_);
        fs::create_directories(output_);
        std::printf("screenshots and program logs: %s\n", output_.c_str());
        x_ = std::make_unique<Xvfb>();
        if (!x_->Running()) {
            GTEST_SKIP() << "Xvfb did not start";
        }
    }
    void TearDown() override {
        if (x_ && x_->Running()) {
            Shot("last");
        }
        copies_.clear();  // before the X server goes
        x_.reset();
    }

    RunningCopy& Start(const std::string& name, const std::string& settings,
                       const std::string& ns = {}) {
        copies_.push_back(
            std::make_unique<RunningCopy>(*x_, name, settings, output_ + "/" + name + ".log", ns));
        return *copies_.back();
    }

    void Shot(const std::string& step) {
        // Only for the picture: the windows repaint after the events the step sent.
        std::this_thread::sleep_for(300ms);
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d-", ++shots_);
        x_->Screenshot(output_ + "/" + prefix + step + ".png");
    }

    std::string output_;
    int shots_ = 0;
    std::unique_ptr<Xvfb> x_;
    std::vector<std::unique_ptr<RunningCopy>> copies_;
};

// ---- Copy in one running copy, paste into another ----------------------------------------

enum class CloseWay { CloseButton, Signal };

void PrintTo(CloseWay way, std::ostream* os) {
    *os << (way == CloseWay::CloseButton ? "close button" : "SIGTERM");
}

class EndToEndCopyPaste : public EndToEnd, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(EndToEndCopyPaste, PastedHostsAreInTheOtherCopysSettingsAfterItCloses) {
    const std::string first =
        HostSection(0, "alpha", "first floor", "10.1.0.1", "255.255.0.0", "00:11:22:33:44:55");
    const std::string second =
        HostSection(1, "ベータ", "", "10.1.0.2", "255.255.255.0", "66:77:88:99:AA:BB");
    RunningCopy& a = Start("SourceCopy", SettingsWith(first + second));
    const std::string windowA = x_->FindMainWindow("SourceCopy");
    ASSERT_FALSE(windowA.empty()) << "the first copy shows no window";
    RunningCopy& b = Start("TargetCopy", SettingsWith("", "", 660));
    const std::string windowB = x_->FindMainWindow("TargetCopy");
    ASSERT_FALSE(windowB.empty()) << "the second copy shows no window";
    Shot("both-started");

    ASSERT_TRUE(x_->Focus(windowA));
    ASSERT_TRUE(x_->Keys({"ctrl+a", "ctrl+c"}));
    Shot("copied-in-source");

    ASSERT_TRUE(x_->Focus(windowB));
    ASSERT_TRUE(x_->Keys({"ctrl+v"}));
    Shot("pasted-in-target");
    // The paste waits for the clipboard to come from the other process and holds back the keys
    // typed after it: once Alt+F has opened the File menu, the paste is in.
    ASSERT_TRUE(x_->Keys({"alt+f"}));
    ASSERT_TRUE(WaitUntil([&] { return x_->VisibleWindowsOf("TargetCopy").size() > 1; }))
        << "the File menu did not open after the paste";
    ASSERT_TRUE(x_->Keys({"Escape"}));
    ASSERT_TRUE(WaitUntil([&] { return x_->VisibleWindowsOf("TargetCopy").size() == 1; }));
    Shot("before-close");

    if (GetParam() == CloseWay::CloseButton) {
        x_->PressCloseButton(windowB);
    } else {
        b.Signal(SIGTERM);
    }
    EXPECT_EQ(b.WaitForExit(), 0);
    Shot("target-closed");

    const std::string written = b.SettingsText();
    EXPECT_THAT(written, ::testing::HasSubstr(first));
    EXPECT_THAT(written, ::testing::HasSubstr(second));
    EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr("[HOST_2]")));
    EXPECT_THAT(written, ::testing::HasSubstr("AUTO_REFRESH=0\n"));

    // The source copy still holds its hosts and writes them back unchanged.
    a.Signal(SIGTERM);
    EXPECT_EQ(a.WaitForExit(), 0);
    const std::string source = a.SettingsText();
    EXPECT_THAT(source, ::testing::HasSubstr(first + second));
}

INSTANTIATE_TEST_SUITE_P(, EndToEndCopyPaste,
                         ::testing::Values(CloseWay::CloseButton, CloseWay::Signal),
                         [](const ::testing::TestParamInfo<CloseWay>& param) {
                             return param.param == CloseWay::CloseButton ? "ClosedByCloseButton"
                                                                         : "ClosedBySigterm";
                         });

// ---- Wake-up in the test LAN ----------------------------------------------------------------

// A UDP socket bound to the wake port in a LAN machine's namespace.
class WakeListener {
  public:
    explicit WakeListener(const std::string& ns) {
        const ScopedNetworkNamespace inside(ns);
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_port = htons(9);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
            throw std::runtime_error("cannot bind the wake listener");
        }
    }
    ~WakeListener() { ::close(fd_); }
    WakeListener(const WakeListener&) = delete;
    WakeListener& operator=(const WakeListener&) = delete;

    // The datagrams that arrive until none has come for waitMs.
    std::vector<std::vector<std::uint8_t>> Receive(int waitMs) {
        std::vector<std::vector<std::uint8_t>> received;
        pollfd pfd{fd_, POLLIN, 0};
        while (::poll(&pfd, 1, waitMs) == 1) {
            std::uint8_t buffer[512];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n < 0) {
                break;
            }
            received.emplace_back(buffer, buffer + n);
            waitMs = 500;
        }
        return received;
    }

  private:
    int fd_ = -1;
};

std::vector<std::uint8_t> MagicPacketFor(const std::string& mac) {
    std::vector<std::uint8_t> bytes(6, 0xFF);
    std::vector<std::uint8_t> octets;
    for (std::size_t i = 0; i + 1 < mac.size(); i += 3) {
        octets.push_back(static_cast<std::uint8_t>(std::stoul(mac.substr(i, 2), nullptr, 16)));
    }
    for (int i = 0; i < 16; ++i) {
        bytes.insert(bytes.end(), octets.begin(), octets.end());
    }
    return bytes;
}

class EndToEndLan : public EndToEnd {
  protected:
    void SetUp() override {
        if (const std::string reason = TestLan::SkipReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        EndToEnd::SetUp();
        if (IsSkipped()) {
            return;
        }
        lan_ = std::make_unique<TestLan>();
        listener_ = std::make_unique<WakeListener>(lan_->Alpha().ns);
    }
    void TearDown() override {
        EndToEnd::TearDown();  // the copies end before their namespace goes
        listener_.reset();
        lan_.reset();
    }

    std::unique_ptr<TestLan> lan_;
    std::unique_ptr<WakeListener> listener_;
};

TEST_F(EndToEndLan, CtrlWWakesTheSelectedHostAndWritesDefaultHostAtOnce) {
    const std::string beta =
        HostSection(0, "beta", "", lan_->Beta().address, TestLan::kNetmask, lan_->Beta().mac);
    const std::string alpha = HostSection(1, "alpha", "wake me", lan_->Alpha().address,
                                          TestLan::kNetmask, lan_->Alpha().mac);
    RunningCopy& copy =
        Start("LanCopy", SettingsWith(beta + alpha, "DEFAULT_HOST=0\n"), lan_->Client().ns);
    const std::string window = x_->FindMainWindow("LanCopy");
    ASSERT_FALSE(window.empty()) << "the copy shows no window";
    Shot("started");
    EXPECT_THAT(copy.SettingsText(), ::testing::HasSubstr("DEFAULT_HOST=0\n"));

    // The default host (beta) starts selected: one step down selects alpha alone.
    ASSERT_TRUE(x_->Focus(window));
    ASSERT_TRUE(x_->Keys({"Down"}));
    Shot("alpha-selected");
    ASSERT_TRUE(x_->Keys({"ctrl+w"}));

    const auto received = listener_->Receive(
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(kPatience).count()));
    Shot("woken");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].size(), 102u);
    EXPECT_EQ(received[0], MagicPacketFor(lan_->Alpha().mac));

    // Written at once, while the window is still open; the rest of the file stays.
    EXPECT_TRUE(WaitUntil([&] {
        return copy.SettingsText().find("DEFAULT_HOST=1\n") != std::string::npos;
    })) << copy.SettingsText();
    EXPECT_THAT(copy.SettingsText(), ::testing::HasSubstr(beta + alpha));

    copy.Signal(SIGTERM);
    EXPECT_EQ(copy.WaitForExit(), 0);
    const std::string written = copy.SettingsText();
    EXPECT_THAT(written, ::testing::HasSubstr("DEFAULT_HOST=1\n"));
    EXPECT_THAT(written, ::testing::HasSubstr(beta + alpha));
}

// ---- Host collection in the test LAN ------------------------------------------------------------

// The collect command from the Tool menu, driven by keyboard as a user would: the range typed
// into the dialog, the confirmation answered, the sweep watched until its progress window
// goes, and the window closed by its close button. The hosts that answered are in the file
// with the names the client's resolver gives and their MACs; the silent addresses are not.
TEST_F(EndToEndLan, CollectFromTheToolMenuSavesTheAnsweringHostsWithNamesAndMacs) {
    // One host outside the swept range, which the sweep must keep in front of what it finds.
    const std::string kept = HostSection(0, "printer", "kept", "10.9.0.7", "255.255.0.0", "");
    // The sweep probes with its own ICMP socket (the program runs as root in the client),
    // one address after another, so that its progress window stays long enough to be seen.
    RunningCopy& copy =
        Start("CollectCopy", SettingsWith(kept, "NO_EXTERNAL_COMMAND=1\nPARALLEL_PROBES=1\n"),
              lan_->Client().ns);
    const std::string window = x_->FindMainWindow("CollectCopy");
    ASSERT_FALSE(window.empty()) << "the copy shows no window";
    Shot("started");

    // &Tools, then &Collect Hosts...
    ASSERT_TRUE(x_->Focus(window));
    ASSERT_TRUE(x_->Keys({"alt+t"}));
    // The open menu is a second window of the program.
    ASSERT_TRUE(WaitUntil([&] { return x_->VisibleWindowsOf("CollectCopy").size() == 2; }))
        << "the Tool menu did not open";
    Shot("tool-menu");
    ASSERT_TRUE(x_->Keys({"c"}));
    const std::string range = x_->FindWindow("Collect Hosts");
    ASSERT_FALSE(range.empty()) << "the collect command opened no range dialog";
    ASSERT_TRUE(x_->Focus(range));
    Shot("range-proposed");

    // The focus starts on Start; the tab order goes on with Cancel, the start address, the
    // end address, the timeout and the netmask. A field entered by Tab is selected, so typing
    // replaces the proposal; a dot moves to the next field of an address, and so does a third
    // digit by itself (the dot typed after it then only separates).
    ASSERT_TRUE(x_->Keys({"Tab", "Tab"}));
    ASSERT_TRUE(x_->Type("10.1.1.1"));
    ASSERT_TRUE(x_->Keys({"Tab"}));
    ASSERT_TRUE(x_->Type("10.1.1.200"));
    ASSERT_TRUE(x_->Keys({"Tab"}));
    ASSERT_TRUE(x_->Type("30"));
    ASSERT_TRUE(x_->Keys({"Tab"}));
    ASSERT_TRUE(x_->Type("255.255.255.0"));
    Shot("range-filled");
    ASSERT_TRUE(x_->Keys({"Return"}));  // Start, the default button

    const std::string confirm = x_->FindWindow("Host Collection");
    ASSERT_FALSE(confirm.empty()) << "no confirmation after Start";
    ASSERT_TRUE(x_->Focus(confirm));
    Shot("confirmation");
    ASSERT_TRUE(x_->Keys({"Return"}));  // Yes, the default button

    // 200 addresses at up to 30 ms each: the progress window stays a few seconds.
    EXPECT_FALSE(x_->FindWindow("Collecting Hosts").empty()) << "no progress window";
    Shot("sweep-running");
    ASSERT_TRUE(x_->WaitUntilGone("Collecting Hosts", 3 * kPatience)) << "the sweep did not end";
    Shot("sweep-ended");
    // A sweep that added hosts ends without a message: the main window is alone.
    EXPECT_EQ(x_->VisibleWindowsOf("CollectCopy"), std::vector<std::string>{window});

    x_->PressCloseButton(window);
    EXPECT_EQ(copy.WaitForExit(), 0);
    Shot("closed");

    const std::string written = copy.SettingsText();
    const auto found = [&](int index, const LanMachine& m) {
        return HostSection(index, m.name, "", m.address, TestLan::kNetmask, m.mac);
    };
    // The mute machine ignores echo but resets TCP: it is found too.
    EXPECT_THAT(written, ::testing::HasSubstr(kept + found(1, lan_->Client()) +
                                              found(2, lan_->Alpha()) + found(3, lan_->Beta()) +
                                              found(4, lan_->Mute())));
    EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr("[HOST_5]")));
    EXPECT_THAT(written, ::testing::Not(::testing::HasSubstr(TestLan::kAbsentAddress)));
    // The timeout typed for this sweep is the one kept for the next.
    EXPECT_THAT(written, ::testing::HasSubstr("COLLECT_HOST_ICMP_TIME_OUT=30\n"));
}

}  // namespace
