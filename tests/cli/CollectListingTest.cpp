// What collect prints while its reports and the host array move at their own pace: the
// worker may append a host before the command has handled the report of its answer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/CollectListing.h"
#include "core/base/Address.h"

namespace {

const tHostInfo kAlpha = MakeHostInfo("alpha", "", "10.1.1.10", "255.0.0.0", "02:4E:55:00:00:0A");
const tHostInfo kBeta = MakeHostInfo("beta", "", "10.1.1.11", "255.0.0.0", "");

// One handled report: an answer, or any later report, on which the command prints what is
// due given the array as it reads it then. The worker appends an answering host before it
// reports again, so the array read on the report after an answer always holds that host.
// The last report is the sweep's end.
struct Step {
    std::optional<std::uint32_t> answered;
    std::vector<tHostInfo> hostsNow;
    bool over = false;
};

Step Answer(const char* address) {
    return {NET_ParseIPv4(address), {}};
}

Step Report(std::vector<tHostInfo> hostsNow) {
    return {std::nullopt, std::move(hostsNow)};
}

Step End(std::vector<tHostInfo> hostsNow) {
    return {std::nullopt, std::move(hostsNow), true};
}

// What each report printed, one "|" after each.
std::string Printed(int listedBefore, const std::vector<Step>& steps) {
    cli::CollectListing listing(listedBefore);
    std::string printed;
    for (const Step& step : steps) {
        if (step.answered) {
            listing.Answered(*step.answered);
            continue;
        }
        for (const std::string& line : listing.Take(step.hostsNow, step.over))
            printed += line;
        printed += "|";
    }
    return printed;
}

const std::string kAlphaLine = "10.1.1.10  alpha  02:4E:55:00:00:0A\n";
const std::string kBetaLine = "10.1.1.11  beta  -\n";

}  // namespace

TEST(CollectListing, EachHostIsPrintedOnceAfterItsAnswerWhateverTheOrderOfReportAndAppend) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string printed;
    };
    const std::vector<Case> cases = {
        {"each append seen after its answer",
         {Report({}), Answer("10.1.1.10"), Report({kAlpha}), Answer("10.1.1.11"),
          End({kAlpha, kBeta})},
         "|" + kAlphaLine + "|" + kBetaLine + "|"},
        // beta was appended before the report of its answer was handled: it waits for it,
        // so that it never comes before the progress of its own address.
        {"an append seen before its answer",
         {Report({}), Answer("10.1.1.10"), Report({kAlpha, kBeta}), Answer("10.1.1.11"),
          End({kAlpha, kBeta})},
         "|" + kAlphaLine + "|" + kBetaLine + "|"},
        {"both appends seen before both answers",
         {Report({kAlpha, kBeta}), Answer("10.1.1.10"), Report({kAlpha, kBeta}),
          Answer("10.1.1.11"), End({kAlpha, kBeta})},
         "|" + kAlphaLine + "|" + kBetaLine + "|"},
        // The end shows whatever the sweep appended, even without an answer handled for it.
        {"an append whose answer never came",
         {Report({}), Answer("10.1.1.10"), End({kAlpha, kBeta})},
         "|" + kAlphaLine + kBetaLine + "|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Printed(0, c.steps), c.printed);
    }
}

TEST(CollectListing, AnAnswerFromAListedHostIsMarkedSoOnly) {
    const std::string alphaListed = "10.1.1.10  (already listed)\n";
    // alpha was listed before the sweep; beta is appended by it.
    EXPECT_EQ(Printed(1, {Report({kAlpha}), Answer("10.1.1.10"), Report({kAlpha}),
                          Answer("10.1.1.11"), End({kAlpha, kBeta})}),
              "|" + alphaListed + "|" + kBetaLine + "|");
    // The same with beta's append seen before alpha's answer is handled.
    EXPECT_EQ(Printed(1, {Report({kAlpha, kBeta}), Answer("10.1.1.10"), Report({kAlpha, kBeta}),
                          Answer("10.1.1.11"), End({kAlpha, kBeta})}),
              "|" + alphaListed + "|" + kBetaLine + "|");
    // Several answers handled at once (a sweep with probes in flight together) keep their
    // order, listed or not.
    EXPECT_EQ(Printed(1, {Report({kAlpha}), Answer("10.1.1.10"), Answer("10.1.1.11"),
                          End({kAlpha, kBeta})}),
              "|" + alphaListed + kBetaLine + "|");
    EXPECT_EQ(Printed(0, {Answer("10.1.1.10"), Answer("10.1.1.11"), Report({kAlpha, kBeta})}),
              kAlphaLine + kBetaLine + "|");
    // Listed hosts answering one after another are each marked.
    EXPECT_EQ(Printed(2, {Answer("10.1.1.10"), Report({kAlpha, kBeta}), Answer("10.1.1.11"),
                          End({kAlpha, kBeta})}),
              alphaListed + "|10.1.1.11  (already listed)\n|");
}

// The command looks at the array between reports too: an answer whose host is not appended
// yet (its name is still being looked up) is not taken for a listed one; it waits, and the
// answers after it wait with it, until its host is there.
TEST(CollectListing, AnAnswerWaitsForItsHostWhileItsLookUpsRun) {
    EXPECT_EQ(Printed(0, {Answer("10.1.1.10"), Report({}), Answer("10.1.1.11"), Report({}),
                          Report({kAlpha}), Report({kAlpha, kBeta}), End({kAlpha, kBeta})}),
              "||" + kAlphaLine + "|" + kBetaLine + "||");
    // A listed host answering behind one whose look-ups run keeps its place.
    EXPECT_EQ(Printed(1, {Report({kAlpha}), Answer("10.1.1.11"), Answer("10.1.1.10"),
                          Report({kAlpha}), Report({kAlpha, kBeta}), End({kAlpha, kBeta})}),
              "||" + kBetaLine + "10.1.1.10  (already listed)\n||");
}
