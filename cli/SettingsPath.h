#pragma once

#include <string>

namespace cli {

// Where nudgerctl finds the settings file: the one given with --settings, else the file
// of the window installed beside nudgerctl (the executable "nudger" in nudgerctl's own
// directory, by the window's own rule: "<that path>.ini", or the per-user file when
// that cannot be used).
std::string ChooseSettingsPath(const std::string& given);

}  // namespace cli
