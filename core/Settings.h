#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/HostArray.h"
#include "core/IniFile.h"
#include "core/Options.h"

// The settings file: what is read at start and written at close. Both front ends read it
// through SettingsLoad (core/SettingsLoad.h), over LoadSettings and LoadHosts below; the
// window's SaveSettings hands over to SaveSettings.

// Section and key names.
inline constexpr const char* kSectionSetting = "SETTING";
inline constexpr const char* kSectionWindow = "WINDOW";
inline constexpr const char* kKeyDefaultHost = "DEFAULT_HOST";

// Conversions of the file's texts.
int32_t ProfileToInt(std::string_view text);              // strtol base 10, clamped to 32 bits
bool ProfileToColor(std::string_view text, Rgb& colour);  // "#%02X%02X%02X"; false keeps it
std::string ColorToProfile(const Rgb& colour);            // "#RRGGBB", upper case

// Reads the SETTING options and the six column widths of WINDOW.
void LoadSettings(const IniFile& ini, Options& options, ColumnWidths& widths);

// Reads WINDOW_X, WINDOW_Y, WINDOW_WIDTH and WINDOW_HEIGHT.
WindowGeometry LoadWindowGeometry(const IniFile& ini);

// The numbers n of the sections "HOST_<n>" (exactly that form, the prefix in any case)
// with from <= n < to, ascending and each once. Only the sections that exist are looked
// at, so the work is bounded by the file whatever limit the file itself sets.
std::vector<int32_t> HostSectionNumbers(const IniFile& ini, long long from, long long to);

// The host sections below limit that hold a host, ascending: the one rule of what is a host
// (a section whose IP_ADDR is not empty). LoadHosts loads these, in this order.
std::vector<long long> LoadedHostSectionNumbers(const IniFile& ini, long long limit);

// "HOST_<n>": the section of the host at list index n.
std::string HostSectionName(long long n);

// Writes the five keys of a host into section HOST_<n>, each with its field's text unchanged:
// the one writer of hosts, for the whole save and for hosts appended to the file alike.
void WriteHostSection(IniFile& ini, long long n, const tHostInfo& host);

// Empties hosts and fills it from the sections HOST_0 .. HOST_<MAX_HOST_NUM - 1> that have
// an IP address, packed in section order. Returns the number of hosts read. The array fills
// host by host: meant for start-up, before any other thread uses it.
int LoadHosts(const IniFile& ini, const Options& options, HostArray& hosts);

// DEFAULT_HOST when it names one of hostCount rows.
std::optional<int> LoadDefaultHost(const IniFile& ini, int hostCount);

// Writes options, DEFAULT_HOST (-1 for none), the window rectangle, column widths and
// hosts, and removes stale host sections, in the order the file has always been written.
void SaveSettings(IniFile& ini, const Options& options, int defaultHost, const WindowRect& window,
                  const ColumnWidths& widths, const std::vector<tHostInfo>& hosts);

// Writes DEFAULT_HOST into the file at path at once, keeping everything else in it. False
// when the file could not be saved, or exists but could not be read (it is left alone);
// failureReason, when given, gets the system's text for why; originalCopy as for
// IniFile::Save.
bool WriteDefaultHost(const std::string& path, int index, std::string* failureReason = nullptr,
                      std::string* originalCopy = nullptr);

// Where things live. The settings file is the executable's path with a final ".exe"
// replaced by ".ini", or ".ini" appended; when it can neither be read nor created there,
// ~/.config/nudger/<name>.ini.
std::string GetExecutablePath();                                // from /proc/self/exe
std::string SettingsPathForExecutable(const std::string& exe);  // beside it
std::string ResolveSettingsPath(const std::string& exe);        // with the per-user fall-back
// The same, and when the per-user file is used because the file beside the executable is
// there but cannot be read, that file and the system's reason, so that the user is told
// rather than shown an empty list.
struct SettingsLocation {
    std::string path;
    std::string passedOver;  // empty when nothing was passed over
    std::string reason;
};
SettingsLocation LocateSettingsFile(const std::string& exe);
std::string GetExeDirectory();                                  // with a trailing '/'
std::string GetExeDirectory(const std::string& exe);            // of that path
std::string ProgramName(const std::string& exe);                // file name without extension
