/*
 * Reads the file once and takes its options and column widths at construction, so every later host
 * load works from those same options.
 */
#include "core/SettingsLoad.h"

#include <utility>

#include "core/Settings.h"
#include "core/base/MessageIds.h"

SettingsLoad SettingsLoad::Read(const std::string& path) {
    return SettingsLoad(path, IniFile::Load(path));
}

SettingsLoad::SettingsLoad(std::string path, IniFile ini)
    : path_(std::move(path)), ini_(std::move(ini)) {
    LoadSettings(ini_, options_, widths_);
}

Result<SettingsLoad::Reading> SettingsLoad::Readable() const {
    // An empty result means readable; otherwise the message carries the path and the system's
    // reason.
    if (!ini_.IsUnreadable())
        return {};
    return {Reading::Unreadable, {IDS_FMT_SETTINGS_UNREADABLE, {path_, ini_.UnreadableReason()}}};
}

int SettingsLoad::LoadHosts(HostArray& hosts) const {
    return ::LoadHosts(ini_, options_, hosts);
}

std::vector<tHostInfo> SettingsLoad::Hosts() const {
    // A fresh array is filled on each call, so the hosts are read from the file again.
    HostArray hosts;
    LoadHosts(hosts);
    return hosts.Snapshot();
}
