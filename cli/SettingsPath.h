#pragma once

#include <string>

#include "cli/Commands.h"
#include "core/Settings.h"

namespace engine {
class SettingsStore;
}

namespace cli {

// Where nudgerctl finds the settings file: the one given with --settings, else the file
// of the window installed beside nudgerctl (the executable "nudger" in nudgerctl's own
// directory, by the window's own rule: "<that path>.ini", or the per-user file when
// that cannot be used, with the file passed over and why, as LocateSettingsFile says).
SettingsLocation ChooseSettingsFile(const std::string& given);

// The settings file of a command. When the per-user file stands in for a file beside the
// window that is there but cannot be read, a line on standard error says so, as the window
// says it at start: the user's hosts may be in the other file.
std::string SettingsPathOf(Context& context);

// Loads store for a command that only reads the file. A file named with --settings must be
// there, since a mistyped path must not read as an empty list; the file of the window may
// be missing, as for the window. On failure the error line gives the path and the reason.
bool LoadSettingsToRead(Context& context, engine::SettingsStore& store);
// The same for a command that may run on no file at all (import and collect, which create
// it when they add hosts; relay check): a missing file reads as an empty one.
bool LoadSettingsOrNone(Context& context, engine::SettingsStore& store);

}  // namespace cli
