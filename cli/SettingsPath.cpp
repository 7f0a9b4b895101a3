/*
 * Decides which settings file a command uses and loads it, reporting failures on the console.
 * ChooseSettingsFile picks the path and SettingsPathOf warns when a fallback file was chosen. The
 * two loaders differ only in whether a path given with --settings must exist before Load runs.
 */
#include "cli/SettingsPath.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/SettingsStore.h"
#include "engine/Texts.h"

namespace cli {

namespace {

bool IsMissing(const std::string& path) {
    struct stat st;
    // Only ENOENT and ENOTDIR count as missing; other stat failures are left to Load, which
    // reports its own reason.
    return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

bool Load(Context& context, engine::SettingsStore& store) {
    const Result<SettingsLoad::Reading> loaded = store.Load();
    if (!loaded.Succeeded())
        context.console.Error(engine::EnglishMessage(loaded.message));
    return loaded.Succeeded();
}

}  // namespace

SettingsLocation ChooseSettingsFile(const std::string& given) {
    if (!given.empty())
        return {given, {}, {}};
    // The window finds its file from its own executable's real path (/proc/self/exe), so
    // a "nudger" beside nudgerctl that is a link counts by the file it leads to.
    const std::string besideMe = GetExeDirectory(GetExecutablePath()) + "nudger";
    std::error_code error;
    const std::filesystem::path window = std::filesystem::canonical(besideMe, error);
    // When canonical fails, the unresolved path is used, so LocateSettingsFile still works from
    // the "nudger" name beside nudgerctl.
    return LocateSettingsFile(error ? besideMe : window.string());
}

std::string SettingsPathOf(Context& context) {
    const SettingsLocation location = ChooseSettingsFile(context.settingsOption);
    if (!location.passedOver.empty())
        context.console.Error("using the settings file " + location.path + ", since " +
                              location.passedOver + " cannot be read: " + location.reason);
    return location.path;
}

bool LoadSettingsToRead(Context& context, engine::SettingsStore& store) {
    // The existence check applies only to a path given with --settings; the window's own file may
    // be absent.
    if (!context.settingsOption.empty() && IsMissing(store.Path())) {
        context.console.Error("the settings file " + store.Path() + " does not exist");
        return false;
    }
    return Load(context, store);
}

bool LoadSettingsOrNone(Context& context, engine::SettingsStore& store) {
    return Load(context, store);
}

}  // namespace cli
