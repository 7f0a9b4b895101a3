#include "tests/support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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

// The display number the server writes to its -displayfd descriptor, or empty.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    const auto end = Clock::now() + kStartLimit;
    while (Clock::now() < end) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 100) != 1) {
            continue;
        }
        char c = 0;
        if (::read(fd, &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    return number;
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

}  // namespace

XvfbServer::XvfbServer(const std::string& screen, const std::vector<std::string>& extraArgs) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return;
    }
    // Everything the child needs is made before fork: it only execs.
    const std::string fd = std::to_string(fds[1]);
    // -noreset: the server would otherwise start over when its last client leaves (the
    // readiness probe below is the first), and refuse connections while it does.
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd,    "-screen", "0",
                                     screen, "-nolisten",  "tcp", "-noreset"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        ::execvp("Xvfb", argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    const std::string number = pid_ > 0 ? ReadDisplayNumber(fds[0]) : std::string();
    ::close(fds[0]);
    if (number.empty()) {
        return;
    }
    // The server announces its number once it listens, before it serves clients.
    const auto end = Clock::now() + kStartLimit;
    while (!Accepts(number)) {
        if (Reaped(pid_)) {
            pid_ = -1;
            return;
        }
        if (Clock::now() >= end) {
            return;
        }
        std::this_thread::sleep_for(20ms);
    }
    name_ = ":" + number;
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
