#include "tests/support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Xvfb needs a moment more on a loaded machine or under a sanitizer build of its clients.
constexpr auto kStartLimit = 30s;
constexpr auto kStopLimit = 5s;

// True when the child has ended (it is then reaped).
bool Reaped(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

// True when the server accepts a client: the connection set-up of the X protocol (no
// authorisation, little-endian) is answered with success. Listening is not enough: a client
// that connects while the server is still starting up is refused. Tried on the socket file,
// and on the abstract socket of the same name (which exists only in the server's network
// namespace).
bool Accepts(const std::string& number) {
    const std::string path = "/tmp/.X11-unix/X" + number;
    // Byte order 'l', protocol 11.0, empty authorisation name and data.
    const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const bool abstract : {false, true}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            return false;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;  // a leading NUL names an abstract socket
        std::memcpy(address.sun_path + offset, path.c_str(), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
        unsigned char status = 0;  // 0 failed, 1 success, 2 authenticate
        pollfd pfd{fd, POLLIN, 0};
        const bool accepted =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
            ::send(fd, setup, sizeof setup, MSG_NOSIGNAL) == sizeof setup &&
            ::poll(&pfd, 1, 2000) == 1 && ::recv(fd, &status, 1, 0) == 1 && status == 1;
        ::close(fd);
        if (accepted) {
            return true;
        }
    }
    return false;
}

// The display numbers tried, and the lock file that lets one process at a time choose.
constexpr int kFirstDisplay = 50;
constexpr int kLastDisplay = 250;
const char* const kChoiceLock = "/tmp/.nudger-xvfb-choice.lock";

// ":<number>". Appended rather than concatenated: GCC 12 warns falsely (-Wrestrict) about
// a literal + std::string at -O3.
std::string DisplayName(int number) {
    std::string name = ":";
    name += std::to_string(number);
    return name;
}

// Another server holds the number, or did and left its socket file behind.
bool DisplayTaken(int number) {
    const std::string n = std::to_string(number);
    return ::access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) == 0 ||
           ::access(("/tmp/.X" + n + "-lock").c_str(), F_OK) == 0;
}

}  // namespace

// The number is chosen here rather than by Xvfb (-displayfd): the tests run in network
// namespaces of their own, where each server's abstract socket is private, so two servers
// started by two tests can both find a number free, and the later one then takes over the
// socket file in /tmp/.X11-unix through which programs in other namespaces (the test LAN's)
// reach the earlier one. Choosing under a lock that is held until the chosen server has made
// its socket file keeps the numbers apart.
XvfbServer::XvfbServer(const std::string& screen, const std::vector<std::string>& extraArgs) {
    const int lock = ::open(kChoiceLock, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lock >= 0) {
        ::flock(lock, LOCK_EX);
    }
    for (int number = kFirstDisplay; number <= kLastDisplay && name_.empty(); ++number) {
        if (!DisplayTaken(number) && !Start(number, screen, extraArgs) && pid_ > 0) {
            break;  // started but never served: no use trying further numbers
        }
    }
    if (lock >= 0) {
        ::close(lock);  // and with it the lock
    }
}

bool XvfbServer::Start(int number, const std::string& screen,
                       const std::vector<std::string>& extraArgs) {
    // Everything the child needs is made before fork: it only execs.
    // -noreset: the server would otherwise start over when its last client leaves (the
    // readiness probe below is the first), and refuse connections while it does.
    std::vector<std::string> args = {"Xvfb", DisplayName(number), "-screen", "0",
                                     screen, "-nolisten",         "tcp",     "-noreset"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) {
        return false;
    }
    if (pid_ == 0) {
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        ::execvp("Xvfb", argv.data());
        ::_exit(127);
    }
    const std::string name = std::to_string(number);
    const auto end = Clock::now() + kStartLimit;
    while (!Accepts(name)) {
        if (Reaped(pid_)) {
            pid_ = -1;  // e.g. the number was in use after all: the caller tries the next
            return false;
        }
        if (Clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    name_ = DisplayName(number);
    return true;
}

XvfbServer::~XvfbServer() {
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGTERM);
    const auto end = Clock::now() + kStopLimit;
    while (!Reaped(pid_)) {
        if (Clock::now() >= end) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
}
