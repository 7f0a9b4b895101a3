/*
 * Turns the outcome of each settings save into a message box, so that a failed save is always
 * shown and a successful one that leaves an original copy names both paths. SaveSettingsFile and
 * SaveDefaultHost collect a reason and a copy path from their writer and hand both to Reported,
 * which picks the box and passes the saved flag back unchanged. Every path is decoded by PathText
 * before it is formatted into a text.
 */
#include "ui/window/SettingsNotices.h"

#include <QFile>

#include "core/IniFile.h"
#include "core/Settings.h"
#include "res/Resources.h"
#include "res/StringIds.h"
#include "ui/kit/MessageBox.h"

namespace {

// Paths are bytes in the file system's encoding, as QFile names them.
QString PathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// A failure shows the not-saved box; a success with a non-empty originalCopy shows both paths; a
// plain success shows nothing. The flag is returned as given, so callers can test it.
bool Reported(QWidget* parent, bool saved, const std::string& path, const std::string& reason,
              const std::string& originalCopy) {
    if (!saved) {
        ReportSettingsNotSaved(parent, path, reason);
    } else if (!originalCopy.empty()) {
        NudgerMessageBox(parent, res::Format(res::IDS_FMT_SETTINGS_WRITTEN_AS_UTF8,
                                             {PathText(path), PathText(originalCopy)}));
    }
    return saved;
}

}  // namespace

void ReportSettingsNotSaved(QWidget* parent, const std::string& path, const std::string& reason) {
    NudgerMessageBox(parent, res::Format(res::IDS_FMT_SETTINGS_NOT_SAVED,
                                         {PathText(path), QString::fromStdString(reason)}));
}

bool SaveSettingsFile(QWidget* parent, const IniFile& ini, const std::string& path) {
    std::string reason;
    std::string originalCopy;
    // reason and originalCopy stay empty unless Save fills them; an empty originalCopy means no
    // second box.
    const bool saved = ini.Save(path, &reason, &originalCopy);
    return Reported(parent, saved, path, reason, originalCopy);
}

bool SaveDefaultHost(QWidget* parent, const std::string& path, int index) {
    std::string reason;
    std::string originalCopy;
    const bool saved = WriteDefaultHost(path, index, &reason, &originalCopy);
    return Reported(parent, saved, path, reason, originalCopy);
}

void ReportSettingsFilePassedOver(QWidget* parent, const SettingsLocation& location) {
    // An empty passedOver means no file was passed over, so no box is shown.
    if (location.passedOver.empty()) {
        return;
    }
    NudgerMessageBox(parent, res::Format(res::IDS_FMT_SETTINGS_FILE_PASSED_OVER,
                                         {PathText(location.passedOver),
                                          QString::fromStdString(location.reason),
                                          PathText(location.path)}));
}
