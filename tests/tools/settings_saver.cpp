// Saves the settings file again and again, as the program does at close, each time with
// the state that the file does not hold, until it is killed. Used by the settings crash-safety
// test.
//
//   settings_saver <settings file> <host count>
//
// Exits 2 when a save fails and 3 when the file cannot be read; otherwise runs for ever.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/tools/SaverContent.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <settings file> <host count>\n", argv[0]);
        return 1;
    }
    const std::string path = argv[1];
    const int count = std::atoi(argv[2]);
    for (;;) {
        IniFile ini = IniFile::Load(path);
        if (ini.IsUnreadable())
            return 3;
        saver::Apply(ini, 1 - saver::VariantIn(ini), count);
        if (!ini.Save(path))
            return 2;
    }
}
