// The program file as built: whatever way it is linked (static in the optimised builds,
// dynamic under the sanitizers), it keeps its hardening. The linker says nothing when a flag
// drops one of these, so the file itself is read, as `readelf` shows it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/CliRunner.h"
#include "tests/support/Subprocess.h"

namespace {

// The flags column of a program header line ("R E", "RW ", "RWE").
std::string SegmentFlags(const std::string& line) {
    // Type, offset, virtual and physical address, file and memory size, then the flags and
    // the alignment: the flags are what stands between the sixth field and the last.
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    std::string flags;
    for (std::size_t i = 6; i + 1 < fields.size(); ++i)
        flags += fields[i];
    return flags;
}

}  // namespace

TEST(CliProgramFile, IsPositionIndependentWithReadOnlyRelocationsAndNoExecutableData) {
    const ProcessResult read = RunProcess({"readelf", "-W", "-h", "-l", "-d", NudgerctlPath()});
    ASSERT_EQ(read.exitCode, 0) << read.output;
    bool pie = false, relro = false, stack = false, bindNow = false;
    for (const std::string& line : Lines(read.output)) {
        if (line.find("Type:") != std::string::npos && line.find("DYN") != std::string::npos)
            pie = true;  // loaded at a random address
        const std::size_t start = line.find_first_not_of(' ');
        const std::string trimmed = start == std::string::npos ? std::string() : line.substr(start);
        if (trimmed.rfind("GNU_RELRO", 0) == 0)
            relro = true;
        if (trimmed.rfind("GNU_STACK", 0) == 0) {
            stack = true;
            EXPECT_EQ(SegmentFlags(trimmed).find('E'), std::string::npos) << line;
        }
        if (trimmed.rfind("LOAD", 0) == 0) {
            const std::string flags = SegmentFlags(trimmed);
            EXPECT_FALSE(flags.find('W') != std::string::npos &&
                         flags.find('E') != std::string::npos)
                << "a segment both writable and executable: " << line;
        }
        if (line.find("(FLAGS)") != std::string::npos &&
            line.find("BIND_NOW") != std::string::npos)
            bindNow = true;  // every relocation applied at start, then read-only
    }
    EXPECT_TRUE(pie) << read.output;
    EXPECT_TRUE(relro) << read.output;
    EXPECT_TRUE(stack) << "no GNU_STACK: the stack would be executable\n" << read.output;
    EXPECT_TRUE(bindNow) << read.output;
}
