#include "engine/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>

#include "core/HostArray.h"
#include "core/IniFile.h"
#include "core/Settings.h"
#include "core/SettingsLoad.h"
#include "engine/HostTransfer.h"
#include "engine/RunningWindow.h"
#include "engine/Texts.h"

namespace engine {
namespace {

// A section that takes a new host starts empty: keys left there by hand (a section the
// window skips for want of an address) must not become part of the new host.
void WriteNewHost(IniFile& ini, long long n, const tHostInfo& host) {
    ini.RemoveSection(HostSectionName(n));
    WriteHostSection(ini, n, host);
}

struct Loaded {
    Result<SettingsLoad::Reading> readable;
    Options options;
    std::vector<tHostInfo> hosts;
    IniFile ini;
};

Loaded Read(const std::string& path) {
    SettingsLoad load = SettingsLoad::Read(path);
    return {load.Readable(), load.GetOptions(), load.Hosts(), std::move(load).TakeIni()};
}

// An exclusive advisory lock on the directory of the file for the object's life; other
// nudgerctl runs that change the same directory's files wait for it. The file itself is
// replaced by rename on every save, so a lock on it would guard a file that is gone.
class DirectoryLock {
  public:
    explicit DirectoryLock(const std::string& file) {
        const std::filesystem::path dir = std::filesystem::path(file).parent_path();
        fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~DirectoryLock() {
        if (fd_ >= 0)
            ::close(fd_);  // releases the lock
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

Result<SettingsLoad::Reading> SettingsStore::Load() {
    Loaded loaded = Read(path_);
    options_ = loaded.options;
    hosts_ = std::move(loaded.hosts);
    relays_ = ParseRelayLines(RelaySectionLines(loaded.ini));
    return std::move(loaded.readable);
}

SettingsStore::AppendResult SettingsStore::Append(const std::vector<tHostInfo>& hosts,
                                                  AppendRule rule) {
    AppendResult result;
    if (const std::optional<pid_t> window = FindWindowUsing(path_)) {
        result.outcome = AppendOutcome::InUse;
        result.message = {IDS_FMT_SETTINGS_IN_USE, {path_, std::to_string(*window)}};
        return result;
    }
    DirectoryLock lock(path_);
    Loaded current = Read(path_);
    if (!current.readable.Succeeded()) {
        result.outcome = AppendOutcome::Unreadable;
        result.message = std::move(current.readable.message);
        return result;
    }
    options_ = current.options;
    hosts_ = current.hosts;

    const long long limit = current.options.MAX_HOST_NUM;
    const auto count = static_cast<long long>(current.hosts.size());
    if (rule == AppendRule::Paste) {
        if (engine::HostsThatFit(count, hosts.size(), limit, engine::ImportLimit::AllOrNothing) <
            hosts.size()) {
            result.outcome = AppendOutcome::Full;
            result.message = {IDS_MAX_HOSTS_EXCEEDED, {}};
            return result;
        }
        result.added = hosts;
    } else {
        std::set<std::string> listed;
        for (const tHostInfo& host : current.hosts)
            listed.insert(host.szIpAddr);
        for (const tHostInfo& host : hosts) {
            const bool known = !listed.insert(host.szIpAddr).second;
            switch (HostArray::JudgeAppend(
                known, count + static_cast<long long>(result.added.size()), limit)) {
                case HostArray::AppendResult::Duplicate:
                    result.duplicates.push_back(host);
                    break;
                case HostArray::AppendResult::Full:
                    result.overLimit.push_back(host);
                    break;
                case HostArray::AppendResult::Added:
                    result.added.push_back(host);
                    break;
            }
        }
    }
    result.firstIndex = static_cast<int>(count);
    if (result.added.empty()) {
        return result;  // nothing to write is not a failure
    }

    IniFile& ini = current.ini;
    // The sections the hosts were loaded from, in their order (one rule for both).
    std::vector<long long> sections = LoadedHostSectionNumbers(ini, limit);
    const auto adding = static_cast<long long>(result.added.size());
    long long next = sections.empty() ? 0 : sections.back() + 1;
    // Should they ever disagree, packing the hosts is the safe way, since it stores exactly
    // what was loaded.
    const bool agree = static_cast<long long>(sections.size()) == count;
    if (!agree || next + adding > limit) {
        // Gaps leave no room below the limit: store the hosts packed, in their order.
        // Sections are taken in ascending order, so a host moves down only into a
        // section that no host still needs.
        for (long long i = 0; i < count; ++i) {
            if (agree && sections[static_cast<std::size_t>(i)] == i)
                continue;
            WriteNewHost(ini, i, current.hosts[static_cast<std::size_t>(i)]);
        }
        for (const long long n : sections)
            if (n >= count)
                ini.RemoveSection(HostSectionName(n));
        next = count;
    }
    for (long long i = 0; i < adding; ++i)
        WriteNewHost(ini, next + i, result.added[static_cast<std::size_t>(i)]);

    std::string reason;
    std::string originalCopy;
    if (!ini.Save(path_, &reason, &originalCopy)) {
        result.outcome = AppendOutcome::Unwritable;
        result.message = {IDS_FMT_SETTINGS_NOT_WRITTEN, {path_, reason}};
        result.added.clear();
        return result;
    }
    if (!originalCopy.empty())
        result.notice = {IDS_FMT_SETTINGS_NOW_UTF8, {path_, originalCopy}};
    Load();
    return result;
}

}  // namespace engine
