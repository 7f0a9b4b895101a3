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
struct Step {
    std::optional<std::uint32_t> answered;
    std::vector<tHostInfo> hostsNow;
};

Step Answer(const char* address) {
    return {NET_ParseIPv4(address), {}};
}

Step Report(std::vector<tHostInfo> hostsNow) {
    return {std::nullopt, std::move(hostsNow)};
}

std::string Printed(int listedBefore, const std::vector<Step>& steps) {
    cli::CollectListing listing(listedBefore);
    std::string printed;
    for (const Step& step : steps) {
        if (step.answered) {
            listing.Answered(*step.answered);
            continue;
        }
        for (const std::string& line : listing.Take(step.hostsNow))
            printed += line;
    }
    return printed;
}

}  // namespace

TEST(CollectListing, EachAnswerIsPrintedOnceWhateverTheOrderOfReportAndAppend) {
    const std::string both = "10.1.1.10  alpha  02:4E:55:00:00:0A\n10.1.1.11  beta  -\n";
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"each append seen after its answer",
         {Report({}), Answer("10.1.1.10"), Report({kAlpha}), Answer("10.1.1.11"),
          Report({kAlpha, kBeta})}},
        // beta was appended before the report of its answer was handled: it is printed when
        // seen, and its answer then finds it among this sweep's hosts.
        {"an append seen before its answer",
         {Report({}), Answer("10.1.1.10"), Report({kAlpha, kBeta}), Answer("10.1.1.11"),
          Report({kAlpha, kBeta})}},
        {"both appends seen before both answers",
         {Report({kAlpha, kBeta}), Answer("10.1.1.10"), Answer("10.1.1.11"),
          Report({kAlpha, kBeta})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Printed(0, c.steps), both);
    }
}

TEST(CollectListing, AnAnswerFromAListedHostIsMarkedSoOnly) {
    // alpha was listed before the sweep; beta is appended by it.
    EXPECT_EQ(Printed(1, {Report({kAlpha}), Answer("10.1.1.10"), Report({kAlpha}),
                          Answer("10.1.1.11"), Report({kAlpha, kBeta})}),
              "10.1.1.10  (already listed)\n10.1.1.11  beta  -\n");
    // The same with beta's append seen before alpha's answer is handled.
    EXPECT_EQ(Printed(1, {Report({kAlpha, kBeta}), Answer("10.1.1.10"), Report({kAlpha, kBeta}),
                          Answer("10.1.1.11"), Report({kAlpha, kBeta})}),
              "10.1.1.11  beta  -\n10.1.1.10  (already listed)\n");
    // Several answers handled at once (a sweep with probes in flight together) keep their
    // order, listed or not.
    EXPECT_EQ(Printed(1, {Report({kAlpha}), Answer("10.1.1.10"), Answer("10.1.1.11"),
                          Report({kAlpha, kBeta})}),
              "10.1.1.10  (already listed)\n10.1.1.11  beta  -\n");
    EXPECT_EQ(Printed(0, {Answer("10.1.1.10"), Answer("10.1.1.11"), Report({kAlpha, kBeta})}),
              "10.1.1.10  alpha  02:4E:55:00:00:0A\n10.1.1.11  beta  -\n");
    // Listed hosts answering one after another are each marked.
    EXPECT_EQ(Printed(2, {Answer("10.1.1.10"), Report({kAlpha, kBeta}), Answer("10.1.1.11"),
                          Report({kAlpha, kBeta})}),
              "10.1.1.10  (already listed)\n10.1.1.11  (already listed)\n");
}
