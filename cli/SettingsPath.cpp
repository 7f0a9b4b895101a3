#include "cli/SettingsPath.h"

#include <filesystem>
#include <system_error>

#include "core/Settings.h"

namespace cli {

std::string ChooseSettingsPath(const std::string& given) {
    if (!given.empty())
        return given;
    // The window finds its file from its own executable's real path (/proc/self/exe), so
    // a "nudger" beside nudgerctl that is a link counts by the file it leads to.
    const std::string besideMe = GetExeDirectory(GetExecutablePath()) + "nudger";
    std::error_code error;
    const std::filesystem::path window = std::filesystem::canonical(besideMe, error);
    return ResolveSettingsPath(error ? besideMe : window.string());
}

}  // namespace cli
