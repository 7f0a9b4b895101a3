// The plain lines nudgerctl reads without its option parser: each one it takes must mean
// exactly what the option parser makes of it, and everything else goes to the parser.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace {

// argv of "nudgerctl <words>".
struct Argv {
    // Takes a pointer to each word only after "nudgerctl" is inserted, so no later insertion moves
    // a buffer; the pointers point into this object's words_, which must stay unchanged while
    // Words() is in use, and the trailing nullptr ends the list as a real argv does.
    explicit Argv(std::vector<std::string> words) : words_(std::move(words)) {
        words_.insert(words_.begin(), "nudgerctl");
        for (std::string& word : words_)
            pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
    }
    // Counts the program name but not the nullptr: {"wake", "alpha"} gives 3.
    int Count() const { return static_cast<int>(words_.size()); }
    char** Words() { return pointers_.data(); }

  private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Each helper builds its own Argv, which lives until the call under test returns.
std::optional<cli::ParsedLine> ReadPlain(const std::vector<std::string>& words) {
    Argv argv(words);
    return cli::ReadPlainLine(argv.Count(), argv.Words());
}

std::optional<cli::ParsedLine> Parse(const std::vector<std::string>& words) {
    Argv argv(words);
    return cli::ParseOneCommand(argv.Count(), argv.Words());
}

// Quotes each word so that empty words show in failure messages: {"wake", ""} gives "'wake' '' ".
std::string Text(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words)
        text += "'" + word + "' ";
    return text;
}

}  // namespace

TEST(CliPlainLine, ReadsHostsAndTheProgramsOptionsAsTheOptionParserDoes) {
    const std::vector<std::vector<std::string>> lines = {
        {"wake", "alpha"},
        {"wake", "alpha", "beta", "0", "10.1.1.10", "02:4E:55:00:00:0A"},
        {"--settings", "hosts.ini", "wake", "alpha"},
        {"wake", "alpha", "--settings", "hosts.ini"},
        {"--settings", "wake", "wake", "alpha"},  // a file named like the command
        {"-q", "wake", "alpha"},
        {"wake", "alpha", "--quiet", "--settings", "hosts.ini"},
        {"wake", "two words", "a=b", "x/y"},
        {"check", "alpha"},
        {"export", "alpha", "beta"},
        {"shutdown", "alpha"},
        {"suspend", "alpha", "-q"},
    };
    for (const std::vector<std::string>& line : lines) {
        SCOPED_TRACE(Text(line));
        const std::optional<cli::ParsedLine> plain = ReadPlain(line);
        const std::optional<cli::ParsedLine> parsed = Parse(line);
        ASSERT_TRUE(plain.has_value());
        ASSERT_TRUE(parsed.has_value());
        EXPECT_TRUE(*plain == *parsed);
        // Lines that begin with -q or --settings carry wake as their command; every other line
        // here begins with its command.
        EXPECT_EQ(plain->command, line[0] == "-q" || line[0] == "--settings" ? "wake" : line[0]);
    }
    // Options may stand between hosts: "--settings" takes the next word as its value, so f.ini is
    // not a host, and alpha and beta keep their order.
    const std::optional<cli::ParsedLine> line =
        ReadPlain({"-q", "wake", "alpha", "--settings", "f.ini", "beta"});
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->wake.hosts, (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(line->settingsOption, "f.ini");
    EXPECT_TRUE(line->quiet);
}

TEST(CliPlainLine, LeavesEveryOtherLineToTheOptionParser) {
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"wake"},
        {"check"},
        {"list"},
        {"list", "alpha"},
        {"collect", "10.1.1.1", "10.1.1.5"},
        {"relay", "check"},
        {"wakeup", "alpha"},
        {"alpha", "wake"},
        {"wake", "alpha", "wake"},
        {"wake", "alpha", "list"},
        {"wake", "--yes", "alpha"},
        {"wake", "alpha", "-y"},
        {"wake", "alpha", "--wait", "3"},
        {"wake", "--", "alpha"},
        {"wake", "alpha", "-"},
        {"wake", ""},
        {"wake", "alpha", "--help"},
        {"--version", "wake", "alpha"},
        {"-qq", "wake", "alpha"},
        {"-q", "-q", "wake", "alpha"},
        {"--settings=f.ini", "wake", "alpha"},
        {"--settings", "f.ini", "--settings", "g.ini", "wake", "alpha"},
        {"--settings", "-f.ini", "wake", "alpha"},
        {"--settings", "", "wake", "alpha"},
        {"wake", "alpha", "--settings"},
    };
    // Only the plain reader is asked to decline; what the option parser then does with each line
    // is not checked here.
    for (const std::vector<std::string>& line : lines)
        EXPECT_FALSE(ReadPlain(line).has_value()) << Text(line);
}

// Every line of up to four words from a pool of commands, hosts, options and odd words: a
// line read plainly is read the same by the option parser.
TEST(CliPlainLine, NoLineOfAPoolMeansSomethingElseToTheOptionParser) {
    const std::vector<std::string> pool = {"wake",       "check", "list",    "relay", "alpha", "0",
                                           "--settings", "-q",    "--quiet", "-y",    "--",    ""};
    // Starts from one empty line, and each round extends every line by each pool word, so the
    // empty line itself is never checked. The four rounds give 12, 144, 1728 and 20736 lines,
    // 22620 in all.
    std::vector<std::vector<std::string>> lines = {{}};
    int plain = 0;
    for (std::size_t length = 0; length < 4; ++length) {
        std::vector<std::vector<std::string>> longer;
        for (const std::vector<std::string>& line : lines) {
            for (const std::string& word : pool) {
                std::vector<std::string> next = line;
                next.push_back(word);
                // Only lines the plain reader takes are compared with the parser. Declined lines
                // are still extended, because a longer line may be taken: "wake" is declined but
                // "wake alpha" is read.
                if (const std::optional<cli::ParsedLine> read = ReadPlain(next)) {
                    ++plain;
                    const std::optional<cli::ParsedLine> parsed = Parse(next);
                    ASSERT_TRUE(parsed.has_value()) << Text(next);
                    EXPECT_TRUE(*read == *parsed) << Text(next);
                }
                longer.push_back(std::move(next));
            }
        }
        lines = std::move(longer);
    }
    // Checks that enough lines were actually read plainly, so the comparison above cannot pass
    // with nothing compared.
    EXPECT_GT(plain, 50);
}
