#pragma once

#include <string>
#include <vector>

#include "core/HostInfo.h"
#include "core/Options.h"
#include "core/SettingsLoad.h"
#include "core/base/Result.h"
#include "engine/Relay.h"

namespace engine {

// The settings file as nudgerctl uses it: read the way the window reads it at start, and
// changed only by appending hosts (import and collect).
//
// How nudgerctl and the window meet on the file. The window reads it once at start and
// writes all of it when it closes; nudgerctl never writes options, window keys or
// DEFAULT_HOST, only new host sections. Each change is a load-modify-save of the file as
// it is at that moment (under an advisory lock on its directory, so that two nudgerctl
// runs never interleave), written atomically with every other line kept. New hosts go
// into new sections "HOST_<n>" after the last host; only when the host sections have gaps
// that leave no room below MAX_HOST_NUM are the existing hosts renumbered first, packed
// in their order, as the window's own save would store them. A change is refused while a
// window that uses the same file runs, since that window would overwrite it at close.
class SettingsStore {
  public:
    explicit SettingsStore(std::string path);

    const std::string& Path() const { return path_; }

    // Reads the options and the hosts as SettingsLoad does: Unreadable when the file exists
    // but cannot be read (a missing file is an empty one with the default options, as for
    // the window).
    Result<SettingsLoad::Reading> Load();
    const Options& GetOptions() const { return options_; }
    const std::vector<tHostInfo>& Hosts() const { return hosts_; }
    const RelayTable& Relays() const { return relays_; }  // [RELAY]

    enum class AppendRule {
        Paste,    // all or nothing: refused when the hosts would pass MAX_HOST_NUM
        Collect,  // skips hosts whose address text is listed, and stops at MAX_HOST_NUM
    };
    enum class AppendOutcome {
        Saved,       // written, or nothing to write
        InUse,       // a window that uses the file runs
        Unreadable,  // the file is there but cannot be read
        Full,        // Paste: the hosts would pass MAX_HOST_NUM
        Unwritable,  // the file could not be saved
    };
    // Anything but Saved wrote nothing; its message says why, in one line.
    struct AppendResult : Result<AppendOutcome> {
        Message notice;      // one line the user must see once even when saved, or none
        int firstIndex = 0;  // list index of the first added host
        std::vector<tHostInfo> added;
        std::vector<tHostInfo> duplicates;  // Collect: address text already listed
        std::vector<tHostInfo> overLimit;   // Collect: no room under MAX_HOST_NUM
    };
    // Appends hosts to the file as it is now (it is read again first), then reads it
    // back into Hosts().
    AppendResult Append(const std::vector<tHostInfo>& hosts, AppendRule rule);

  private:
    std::string path_;
    Options options_;
    std::vector<tHostInfo> hosts_;
    RelayTable relays_;
};

}  // namespace engine
