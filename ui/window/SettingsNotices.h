#pragma once

#include <string>

class IniFile;
struct SettingsLocation;
class QWidget;

// Saves of the settings file from the window, and what the user is told about them: a save
// that fails is never silent, and a file that had to change its encoding is mentioned once.

// Saves ini to path; on failure a message box gives the path and the system's reason.
bool SaveSettingsFile(QWidget* parent, const IniFile& ini, const std::string& path);
// Writes DEFAULT_HOST into the file at once, with the same notices.
bool SaveDefaultHost(QWidget* parent, const std::string& path, int index);
// The message box for a save that did not happen.
void ReportSettingsNotSaved(QWidget* parent, const std::string& path, const std::string& reason);
// At start, when the per-user file stands in for one beside the program that cannot be
// read: a message box with both paths and the reason. Nothing otherwise.
void ReportSettingsFilePassedOver(QWidget* parent, const SettingsLocation& location);
