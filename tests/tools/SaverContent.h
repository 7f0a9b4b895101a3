#pragma once

#include <string>
#include <vector>

#include "core/HostArray.h"
#include "core/IniFile.h"
#include "core/Options.h"
#include "core/Settings.h"

// What settings_saver writes, shared with the test that kills it: two states of the
// program that differ in every host and in a few options, saved the way the window saves
// at close (load the file, write everything, save).
namespace saver {

inline std::vector<tHostInfo> Hosts(int variant, int count) {
    std::vector<tHostInfo> hosts;
    hosts.reserve(static_cast<std::size_t>(count));
    const std::string tag = variant == 0 ? "alpha" : "beta";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        hosts.push_back(MakeHostInfo(tag + "-host-" + n, tag + " comment " + n,
                                     "10." + std::to_string(variant) + "." +
                                         std::to_string(i / 250) + "." + std::to_string(i % 250),
                                     "255.0.0.0", variant == 0 ? "00:11:22:33:44:55" : ""));
    }
    return hosts;
}

// Which of the two states a file holds (the first unless it holds the second's port).
inline int VariantIn(const IniFile& ini) {
    Options options;
    ColumnWidths widths{};
    LoadSettings(ini, options, widths);
    return options.PORT_NO == 9 ? 1 : 0;
}

// The file text after one save of the given state over the given file text.
inline void Apply(IniFile& ini, int variant, int count) {
    Options options;
    ColumnWidths widths{};
    LoadSettings(ini, options, widths);
    options.PORT_NO = variant == 0 ? 7 : 9;
    options.ACTIVE_MARK_TEXT = variant == 0 ? " * " : " up ";
    SaveSettings(ini, options, variant, WindowRect{10, 20, 640, 480}, widths,
                 Hosts(variant, count));
}

inline std::string SavedText(const std::string& before, int variant, int count) {
    IniFile ini = IniFile::FromText(before);
    Apply(ini, variant, count);
    return ini.Text();
}

}  // namespace saver
