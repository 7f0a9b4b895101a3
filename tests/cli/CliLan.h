#pragma once

#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/net/LanFixture.h"
#include "tests/support/TempDir.h"

// The real nudgerctl on the client of the test LAN, with a settings file of its own.
class CliLan : public LanTest {
  protected:
    CtlResult Ctl(std::vector<std::string> args, const std::string& input = {}) {
        return RunCtl(Run(std::move(args), input));
    }
    CtlRun Run(std::vector<std::string> args, const std::string& input = {}) const {
        args.insert(args.begin(), {"--settings", settings_});
        return CtlRun{args, input, Lan().Client().ns};
    }
    void SetFile(const std::string& text) const { TempDir::WriteFile(settings_, text); }
    std::string File() const { return TempDir::ReadFile(settings_); }
    const std::string& SettingsPath() const { return settings_; }

    // A host section in the form the window writes.
    static std::string Host(int n, const std::string& name, const std::string& ip,
                            const std::string& netmask, const std::string& mac) {
        return "[HOST_" + std::to_string(n) + "]\nHOST_NAME=" + name + "\nCOMMENT=\nIP_ADDR=" + ip +
               "\nNET_MASK=" + netmask + "\nMAC_ADDR=" + mac + "\n";
    }

    // Standard error without collect's lines on how it sweeps ("nudgerctl: collect: ...").
    static std::string WithoutSweepWay(const std::string& err) {
        std::string kept;
        for (const std::string& line : Lines(err))
            if (line.rfind("nudgerctl: collect: ", 0) != 0)
                kept += line + "\n";
        return kept;
    }

  private:
    TempDir dir_;
    const std::string settings_ = dir_.File("nudger.ini");
};
