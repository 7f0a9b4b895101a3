#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/HostArray.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "core/base/Result.h"

// The settings file turned into options and hosts: the one load both front ends start from
// (the window's LoadSettings and LoadHosts, nudgerctl's SettingsStore). The file is read
// once, in whatever form it has (IniFile::Load); the options start from their defaults; the
// hosts are those of the host sections below the MAX_HOST_NUM of those same options. A
// missing file reads as an empty one. A file that is there but cannot be read gives the
// defaults and no hosts, and Readable() says why; what a front end does then is its own (the
// window opens with the defaults and says so only when it cannot save at close; nudgerctl
// refuses the command).
class SettingsLoad {
  public:
    static SettingsLoad Read(const std::string& path);
    // The file as read already (at path, for what Readable() says).
    SettingsLoad(std::string path, IniFile ini);

    enum class Reading { Read, Unreadable };
    // Unreadable: "cannot read the settings file %1: %2", the path and the system's reason.
    Result<Reading> Readable() const;

    const Options& GetOptions() const { return options_; }
    const ColumnWidths& Widths() const { return widths_; }

    // Empties hosts and fills it from the file (LoadHosts of core/Settings.h with the options
    // above); the number of hosts read.
    int LoadHosts(HostArray& hosts) const;
    std::vector<tHostInfo> Hosts() const;  // the same as a list

    // The file, for what else a front end reads of it (window geometry, DEFAULT_HOST, [RELAY])
    // and for the writes that keep its other lines.
    const IniFile& Ini() const { return ini_; }
    IniFile TakeIni() && { return std::move(ini_); }

  private:
    std::string path_;
    IniFile ini_;
    Options options_;
    ColumnWidths widths_{};
};
