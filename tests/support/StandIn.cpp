/*
 * Lets the test executable stand in for the programs a test expects to be started. StandInPrograms
 * puts, in a temporary directory, a link per name to the running executable, puts that directory
 * first on PATH, and sets environment variables naming the record file, the exit code and a delay;
 * started programs inherit them. When the executable starts under another name, a static
 * initializer writes one record of that start and exits before main. Calls parses the records back
 * in file order. The environment changes are process-wide and are undone by the destructor.
 */
#include "tests/support/StandIn.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

// The started copies read their settings only from these variables; with no record variable set, a
// start runs as an ordinary test run.
constexpr const char* kRecordVariable = "NUDGER_STANDIN_RECORD";
constexpr const char* kExitVariable = "NUDGER_STANDIN_EXIT";
constexpr const char* kDelayVariable = "NUDGER_STANDIN_DELAY_MS";

// Strings are written as "<length>:<bytes>", so any byte may appear; a record ends with
// a line feed.
void Put(std::string& record, const std::string& text) {
    record += std::to_string(text.size()) + ":" + text;
}

// Reads one "length:bytes" field; false at end of file, on a missing colon or when fewer than
// length bytes remain, which ends the field reads in Calls. The >> skips leading white space, so a
// line feed before a length does no harm.
bool Get(std::istream& in, std::string& text) {
    std::size_t length = 0;
    char colon = 0;
    if (!(in >> length) || !in.get(colon) || colon != ':')
        return false;
    text.resize(length);
    return static_cast<bool>(in.read(text.data(), static_cast<std::streamsize>(length)));
}

// /proc/self/cmdline ends each argument with a NUL; splitting on it keeps empty arguments as empty
// entries, e.g. "a\0\0b\0" gives "a", "", "b".
std::vector<std::string> OwnArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> argv;
    std::string argument;
    while (std::getline(in, argument, '\0'))
        argv.push_back(argument);
    return argv;
}

// readlink does not add a terminating NUL, so exactly n bytes are taken; an empty string when the
// link cannot be read.
std::string LinkTarget(const std::string& path) {
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs before main. When this executable was started under a stand-in's name, records
// the start and exits; otherwise returns and the tests run as usual.
bool RecordIfStandIn() {
    const char* recordPath = std::getenv(kRecordVariable);
    if (!recordPath)
        return false;
    const std::vector<std::string> argv = OwnArguments();
    if (argv.empty())
        return false;
    // A start under the executable's own file name (a test run, even with the variable inherited)
    // returns; a start through a link named ping has argv[0] ending in ping, which differs.
    const std::string self = std::filesystem::path(LinkTarget("/proc/self/exe")).filename();
    if (std::filesystem::path(argv[0]).filename() == self)
        return false;

    std::string record;
    // The argument count goes first, as a decimal field, so Calls knows how many argument fields
    // follow.
    Put(record, std::to_string(argv.size()));
    for (const auto& a : argv)
        Put(record, a);
    std::string descriptors;
    // Lists the open descriptors, e.g. "0 1 2 7 "; dot entries and the descriptor opendir itself
    // just opened are left out.
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own)
                continue;
            descriptors += std::string(entry->d_name) + " ";
        }
        ::closedir(dir);
    }
    Put(record, descriptors);
    for (int fd = 0; fd < 3; ++fd)
        Put(record, LinkTarget("/proc/self/fd/" + std::to_string(fd)));
    // Own session id equal to own pid means the program leads its session, as after setsid.
    Put(record, ::getsid(0) == ::getpid() ? "1" : "0");
    // The open succeeds only with a controlling terminal; O_NOCTTY keeps the open from taking one.
    const int tty = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    Put(record, tty >= 0 ? "1" : "0");
    if (tty >= 0)
        ::close(tty);
    Put(record, ReadWhole("/proc/self/status"));
    Put(record, ReadWhole("/proc/" + std::to_string(::getppid()) + "/status"));
    record += "\n";

    // The delay comes after the record is built and before it is written, so a start is recorded
    // only when it ends; a value that is not a number gives 0.
    if (const char* delay = std::getenv(kDelayVariable)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(delay)));
    }
    // O_APPEND puts each write at the file's current end, so records of separate starts follow one
    // another; 0600 applies only when this start creates the file.
    const int out = ::open(recordPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (out >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(out, record.data(), record.size());
        ::close(out);
    }
    // _exit leaves at once: no static destructors, no test code; the code comes from the variable,
    // 0 when unset.
    const char* code = std::getenv(kExitVariable);
    ::_exit(code ? std::atoi(code) : 0);
}

// Runs while this file's statics are initialized, before main.
[[maybe_unused]] const bool kStandInChecked = RecordIfStandIn();

}  // namespace

// dir_ is declared before names_, so the directory exists when the links are made; create_symlink
// throws for a name given twice.
StandInPrograms::StandInPrograms(const std::vector<std::string>& names) : names_(names) {
    const std::string self = LinkTarget("/proc/self/exe");
    for (const auto& name : names) {
        std::filesystem::create_symlink(self, dir_.File(name));
    }
    if (const char* path = std::getenv("PATH")) {
        hadPath_ = true;
        oldPath_ = path;
    }
    // A directory /tmp/x with PATH /usr/bin gives "/tmp/x:/usr/bin"; with no PATH, just the
    // directory. Exit code 0 and no delay are the defaults for each new object.
    const std::string path = dir_.Path() + (hadPath_ ? ":" + oldPath_ : "");
    ::setenv("PATH", path.c_str(), 1);
    ::setenv(kRecordVariable, dir_.File("calls").c_str(), 1);
    ::setenv(kExitVariable, "0", 1);
    ::unsetenv(kDelayVariable);
}

StandInPrograms::~StandInPrograms() {
    if (hadPath_) {
        ::setenv("PATH", oldPath_.c_str(), 1);
    } else {
        ::unsetenv("PATH");
    }
    ::unsetenv(kRecordVariable);
    ::unsetenv(kExitVariable);
    ::unsetenv(kDelayVariable);
}

void StandInPrograms::SetExitCode(int code) {
    ::setenv(kExitVariable, std::to_string(code).c_str(), 1);
}

void StandInPrograms::SetDelayMs(int ms) {
    ::setenv(kDelayVariable, std::to_string(ms).c_str(), 1);
}

// The directory is opened to everyone for reading and entering, so the other user can reach the
// links.
void StandInPrograms::AllowUser(uid_t uid, gid_t gid) {
    namespace fs = std::filesystem;
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    // The build tree may sit in a folder the user cannot enter (a private home): the links
    // point to a copy of the test program here instead (a hard link where it can be made).
    const std::string self = LinkTarget("/proc/self/exe");
    const std::string own = dir_.File("stand-in");
    // A hard link fails across file systems; a full copy is made then.
    if (::link(self.c_str(), own.c_str()) != 0)
        fs::copy_file(self, own);
    fs::permissions(own, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    // Each link is replaced to point to the reachable copy.
    for (const std::string& name : names_) {
        fs::remove(dir_.File(name));
        fs::create_symlink(own, dir_.File(name));
    }
    const std::string calls = dir_.File("calls");
    // Writes the record file back with its current content so a file exists to hand over; the
    // chown then lets the other user's starts append to it.
    TempDir::WriteFile(calls, TempDir::ReadFile(calls));
    if (::chown(calls.c_str(), uid, gid) != 0)
        throw std::runtime_error("cannot hand " + calls + " to another user");
}

// Reads fields in the order RecordIfStandIn writes them: count, arguments, descriptor list, three
// stream targets, session flag, terminal flag, own status, parent status, line feed. Parsing stops
// at the first record whose descriptor field cannot be read.
std::vector<StandInCall> StandInPrograms::Calls() const {
    std::ifstream in(dir_.File("calls"), std::ios::binary);
    std::vector<StandInCall> calls;
    std::string text;
    while (Get(in, text)) {
        StandInCall call;
        const int argc = std::atoi(text.c_str());
        for (int i = 0; i < argc && Get(in, text); ++i)
            call.argv.push_back(text);
        if (!Get(in, text))
            break;
        std::istringstream descriptors(text);
        for (int fd; descriptors >> fd;)
            call.openDescriptors.push_back(fd);
        for (auto& stream : call.standardStreams)
            Get(in, stream);
        if (Get(in, text))
            call.sessionLeader = text == "1";
        if (Get(in, text))
            call.hasTerminal = text == "1";
        Get(in, call.status);
        Get(in, call.parentStatus);
        in.get();  // the record's line feed
        calls.push_back(std::move(call));
    }
    return calls;
}

std::vector<std::string> OptionValues(const std::vector<StandInCall>& calls,
                                      const std::string& option) {
    std::vector<std::string> values;
    for (const StandInCall& call : calls) {
        const auto at = std::find(call.argv.begin(), call.argv.end(), option);
        values.push_back(at != call.argv.end() && at + 1 != call.argv.end() ? *(at + 1) : "?");
    }
    return values;
}
