// Message merge as data: runs, flags, the signature's samples, row heights and the node-index mapping.
#include "module/chat/merge_logic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace zn::merge {
namespace {

using ::testing::ElementsAre;

Message text(std::string sender, double time) {
    return {.type = kTextType, .from = sender, .to = "me", .sender = sender, .time = time};
}
Message inGroup(std::string member, double time) {
    return {.type = kTextType,
            .from = "20431@chatroom",
            .to = "me",
            .sender = member,
            .time = time,
            .group = true};
}

struct Chat {
    std::vector<Message> messages;
    std::vector<const Message*> nodes() const {
        std::vector<const Message*> all;
        for (const Message& m : messages) all.push_back(&m);
        return all;
    }
};

std::vector<std::pair<bool, bool>> flagsOf(const Chat& run, const Settings& s = {}) {
    std::vector<std::pair<bool, bool>> out;
    for (const auto& f : computeFlags(run.nodes(), s))
        out.emplace_back(f ? f->hideAvatar : false, f ? f->merged : false);
    return out;
}
using HideMerged = std::pair<bool, bool>;

// The gaps are 100 s and 190 s, both inside the default window of 300 s, so all three merge. By
// default the first row keeps its avatar; with mergedAvatarPosition set to 1 the last one keeps
// it.
TEST(MergeFlags, ARunWithinTheWindowHidesAllButTheFirstOrTheLastAvatar) {
    Chat run{{text("chen", 1000), text("chen", 1100), text("chen", 1290)}};
    EXPECT_THAT(flagsOf(run),
                ElementsAre(HideMerged{false, true}, HideMerged{true, true}, HideMerged{true, true}));
    Settings onLast;
    onLast.mergedAvatarPosition = 1;
    EXPECT_THAT(flagsOf(run, onLast),
                ElementsAre(HideMerged{true, true}, HideMerged{true, true}, HideMerged{false, true}));
}

// From 1100 to 1401 is 301 s, one past the default 300, so the third message stands alone with
// (false, false). From 1000 to 1300 is exactly 300 and still merges, so the window's bound is
// inclusive.
TEST(MergeFlags, AGapBeyondTheWindowBreaksTheRunAndExactlyTheWindowDoesNot) {
    Chat gap{{text("chen", 1000), text("chen", 1100), text("chen", 1401)}};
    EXPECT_THAT(flagsOf(gap),
                ElementsAre(HideMerged{false, true}, HideMerged{true, true}, HideMerged{false, false}));
    Chat edge{{text("chen", 1000), text("chen", 1300)}};
    EXPECT_THAT(flagsOf(edge), ElementsAre(HideMerged{false, true}, HideMerged{true, true}));
}

// The notice at 1050 gets no flags, yet the text messages on either side of it still form one run
// with the second avatar hidden.
TEST(MergeFlags, NoticesAreSkippedSendersToldApartAndMissingTimesNeverSplit) {
    Message notice{.type = kNoticeType, .from = "chen", .to = "me", .sender = "chen", .time = 1050};
    Chat acrossNotice{{text("chen", 1000), notice, text("chen", 1100)}};
    EXPECT_THAT(flagsOf(acrossNotice),
                ElementsAre(HideMerged{false, true}, HideMerged{false, false}, HideMerged{true, true}));

    // All three messages share the chatroom as from, so the run has to be split by sender: chen
    // stands alone and wu's two merge.
    Chat members{{inGroup("chen", 1000), inGroup("wu", 1010), inGroup("wu", 1020)}};
    EXPECT_THAT(flagsOf(members),
                ElementsAre(HideMerged{false, false}, HideMerged{false, true}, HideMerged{true, true}));

    // Time 0 counts as missing, so a 99999 s gap still merges. With enableMerge off, the same pair
    // is refused.
    const Message a = text("chen", 0), b = text("chen", 99999);
    EXPECT_TRUE(canMerge(&b, &a, Settings{})) << "a message without a time does not split a run";
    Settings off;
    off.enableMerge = false;
    EXPECT_FALSE(canMerge(&b, &a, off));
}

// A single node gets nullopt, not a flag pair of (false, false); flagsOf would hide that
// difference.
TEST(MergeFlags, OneNodeGetsNoFlags) {
    Chat single{{text("chen", 1000)}};
    EXPECT_EQ(computeFlags(single.nodes(), {})[0], std::nullopt);
}

// The window falls back to 300 unless custom logic is on and the window is above zero. For
// example, {true, 0} gives 300 and {true, 1} gives 1.
TEST(MergeWindow, IsTheCustomWindowOnlyWhenTheCustomLogicIsOnAndTheWindowPositive) {
    struct Case {
        bool custom;
        long window;
        double expected;
    } cases[] = {{true, 600, 600}, {false, 600, 300}, {true, 0, 300}, {true, -5, 300}, {true, 1, 1}};
    for (const Case& c : cases) {
        Settings s;
        s.enableCustomMergeLogic = c.custom;
        s.mergeTimeWindow = c.window;
        EXPECT_EQ(effectiveWindow(s), c.expected) << c.custom << " " << c.window;
    }
}

// Values above 100000000000 are read as milliseconds and divided by 1000, so 1700000000000 becomes
// 1700000000. The threshold itself stays as seconds, and one above it becomes 100000000.001.
TEST(MergeTime, MillisecondValuesComeDownToSeconds) {
    EXPECT_EQ(secondsFromRaw(1700000000000), 1700000000);
    EXPECT_EQ(secondsFromRaw(100000000000), 100000000000) << "below the millisecond threshold: seconds";
    EXPECT_EQ(secondsFromRaw(100000000001), 100000000.001);
    EXPECT_EQ(secondsFromRaw(0), 0);
}

// Up to 21 nodes, every index is sampled. For 100 nodes, the test expects the first 20, then 20
// starting at 40, then a last run ending at 99, for 60 in all; 0 nodes give none.
TEST(MergeSignature, SamplesTheFirstMiddleAndLastTwenty) {
    EXPECT_EQ(sampledIndexes(5).size(), 5u);
    EXPECT_EQ(sampledIndexes(21).size(), 21u);
    auto big = sampledIndexes(100);
    EXPECT_EQ(big.size(), 60u);
    EXPECT_EQ(big[20], 40u) << "the middle run starts at n/2 - 10";
    EXPECT_EQ(big.back(), 99u);
    EXPECT_TRUE(sampledIndexes(0).empty());
}

// A privateSpacing of 0.01 puts the private slider at its lowest. groupSpacingOther 0.5 takes a
// group row down by 0.5 × 16 + 2.5 = 10.5, so 80 becomes 69.5. The picture differs from
// privateText only in its type (3).
TEST(MergeHeights, ShrinkBySpacingWithFloorsAndLeaveNonTextAndNativeSpacingAlone) {
    Settings s;
    s.privateSpacing = 0.01;
    s.groupSpacingOther = 0.5;
    const Message privateText = text("chen", 1), groupText = inGroup("wu", 1);
    Message picture = text("chen", 1);
    picture.type = 3;
    struct Case {
        const Message* m;
        double height;
        bool last;
        double expected;
    } cases[] = {
        {&privateText, 60, false, 57.5},  // base 2.5 at the slider's 1
        {&privateText, 35, false, 34},    // never below 34
        {&privateText, 60, true, 59},     // the last of a run gives up at most a point
        {&groupText, 80, false, 80 - (0.5 * 16 + 2.5)},
        {&groupText, 50, false, 44},  // a group row keeps 44
        {&picture, 60, false, 60},    // only text rows change
    };
    // Worked cases: a private row of 35 would drop to 32.5 but is held at 34. A last row of 60
    // loses 1, not 2.5. A group row of 50 would drop to 39.5 but is held at 44.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(mergedRowHeight(c.height, c.m, c.last, s), c.expected) << c.height;
    // Default Settings leave every slider at native spacing, so the 60 comes back unchanged.
    EXPECT_DOUBLE_EQ(mergedRowHeight(60, &privateText, false, Settings{}), 60) << "slider at 100: native";
}

// A message from "me" into a chatroom uses groupSpacingSelf. Out-of-range values are clamped: 7
// gives 1.0 and -1 gives 0.01. A private message and a null message both read privateSpacing.
TEST(MergeSpacing, OwnGroupMessagesUseTheSelfSliderAndScalesAreClamped) {
    Settings s;
    s.groupSpacingSelf = 0.3;
    s.groupSpacingOther = 7;
    s.privateSpacing = -1;
    Message own{
        .type = kTextType, .from = "me", .to = "20431@chatroom", .sender = "me", .time = 1, .group = true};
    Message other = inGroup("wu", 1), mine = text("chen", 1);
    EXPECT_DOUBLE_EQ(spacingScale(&own, s), 0.3);
    EXPECT_DOUBLE_EQ(spacingScale(&other, s), 1.0);
    EXPECT_DOUBLE_EQ(spacingScale(&mine, s), 0.01);
    EXPECT_DOUBLE_EQ(spacingScale(nullptr, s), 0.01);
}

// The hooks return the host's values untouched at native spacing: nothing merging would work out may differ.
TEST(MergeSpacing, AtNativeSpacingNoHeightChangesAndHeadersStayAtTen) {
    Settings s;
    // Clamping brings 1.5 down to 1.0, so this setting is native too.
    s.groupSpacingSelf = 1.5;  // above the range counts as 100
    EXPECT_TRUE(nativeSpacing(s));
    Message own{
        .type = kTextType, .from = "me", .to = "20431@chatroom", .sender = "me", .time = 1, .group = true};
    // One message for each slider: private, another member's group message and the user's own
    // group message.
    const Message shapes[] = {text("chen", 1), inGroup("wu", 1), own};
    for (const Message& m : shapes) {
        // A header of 10 scaled by spacingScale must stay 10 at native spacing for every shape.
        EXPECT_DOUBLE_EQ(10.0 * spacingScale(&m, s), 10.0) << m.from;
        for (double height : {14.0, 36.0, 80.0})
            for (bool last : {false, true})
                EXPECT_DOUBLE_EQ(mergedRowHeight(height, &m, last, s), height) << m.from << " " << height;
    }
    // Any slider below 1, even 0.99, ends native spacing.
    s.privateSpacing = 0.99;
    EXPECT_FALSE(nativeSpacing(s));
}

// A table answering from fixed counts.
TableQueries table(std::optional<long> sections, std::map<long, long> rows,
                   std::optional<long> controllerRows = {}) {
    // The lambdas capture by copy, so the queries stay usable after table() returns. rowsInTable
    // answers nullopt for any section missing from the map, and the controller answers the same
    // count for every section.
    return {.sections = [=] { return sections; },
            .rowsInTable = [=](long s) -> std::optional<long> {
                auto found = rows.find(s);
                return found == rows.end() ? std::nullopt : std::optional<long>(found->second);
            },
            .rowsFromController = [=](long) { return controllerRows; }};
}

// For "rows summed over sections", section 2 row 1 with counts 4 and 3 before it gives 4 + 3 + 1 =
// 8. A count of -4 adds nothing, so section 1 row 0 gives 0. A table that reports no sections sums
// no rows, which also gives 0.
TEST(MergeNodeIndex, MapsSectionsRowsAndSumsAndFailsOutsideTheList) {
    struct Case {
        const char* what;
        long section, row, count;
        TableQueries queries;
        long expected;
    } cases[] = {
        {"a section per node", 3, 0, 5, table(5, {}), 3},
        {"the controller's one row per section", 2, 0, 5, table(9, {}, 1), 2},
        {"rows summed over sections", 2, 1, 10, table(3, {{0, 4}, {1, 3}, {2, 3}}), 8},
        {"negative counts as none", 1, 0, 10, table(3, {{0, -4}}), 0},
        {"past the list: the row", 3, 2, 5, table(4, {{0, 5}, {1, 5}, {2, 5}}), 2},
        {"nothing fits", 3, 7, 5, table(4, {{0, 5}}), kNotFound},
        {"an empty list", 0, 0, 0, table(0, {}), kNotFound},
        {"a failing table counts no rows", 1, 0, 4, table(std::nullopt, {}), 0},
    };
    // Each case's label is printed on failure so the failing table shape can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(nodeIndex(c.section, c.row, c.count, c.queries), c.expected) << c.what;
}

}  // namespace
}  // namespace zn::merge
