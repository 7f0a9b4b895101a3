#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "ui/window/NudgerDlg.h"
#include "ui/kit/ScriptedAnswers.h"

// The one QApplication of the test process (offscreen on a 1920x1080 screen, English).
QApplication& TestApp();

// A main window on a settings file in a temporary directory, with every message box and
// dialog answered by script: a test fails when a box is left unanswered or an answer unused.
class DlgTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file (when text is given), builds the window, runs its start-up
    // and shows it.
    CNudgerDlg& Start(const std::string& settings = {});
    // Closes the window as its close button does.
    void Close();

    std::string SettingsPath() const { return dir.File("Nudger.ini"); }
    std::string ReadSettings() const { return TempDir::ReadFile(SettingsPath()); }
    int Count(const std::string& step) const;

    TempDir dir;
    ScriptedAnswers answers;
    std::unique_ptr<CNudgerDlg> dlg;
    std::vector<std::string> steps;
};

// A settings file with n hosts host0 .. host<n-1> at 10.<i/250>.<i%250+1>.255/24: addresses
// that are never probed. No check pass at start and no auto refresh.
std::string HostsSettings(int n, const std::string& extraSetting = {});
