// Numbers typed into the pages' dialogs, and the swipe actions as the page names and stores them.
#include <gtest/gtest.h>

#include <string>

#include "module/settings/dialog_number.h"
#include "module/settings/swipe_choices.h"

namespace {

using zn::settings::dialogNumber;
using zn::settings::kDelaySecondsRange;

// The reading takes leading digits after optional spaces or a plus sign, stops at the first other
// character, reads nothing as 0 and then clamps into the range, so "3601" gives 3600 and "-5"
// gives 0.
TEST(DialogNumber, ReadsLenientlyAndKeepsToTheRange) {
    struct Case {
        const char* typed;
        long delay;
    } cases[] = {
        {"12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-5", 0},
        {" 7", 7},
        {"+9", 9},
        {"3600", 3600},
        {"3601", 3600},
        {"12345678901234567890", 3600},  // twenty digits saturate, then the range holds
        {"-12345678901234567890", 0},
    };
    // The typed text is printed on failure to name the case.
    for (const Case& c : cases) EXPECT_EQ(dialogNumber(c.typed, kDelaySecondsRange), c.delay) << c.typed;
    // The same saturation with a wider range stops at its upper end of 100000.
    EXPECT_EQ(dialogNumber("99999999999999999999", zn::settings::kStepCountRange), 100000);
}

// Only the three known names come back as they are; any other name, an empty one or a null pointer
// becomes quote.
TEST(SwipeChoices, UnknownOrMissingActionsAreQuotes) {
    const std::string revoke = "revoke", remove = "delete", quote = "quote", other = "forward", empty;
    EXPECT_EQ(zn::settings::knownSwipeAction(&revoke), "revoke");
    EXPECT_EQ(zn::settings::knownSwipeAction(&remove), "delete");
    EXPECT_EQ(zn::settings::knownSwipeAction(&quote), "quote");
    EXPECT_EQ(zn::settings::knownSwipeAction(&other), "quote");
    EXPECT_EQ(zn::settings::knownSwipeAction(&empty), "quote");
    EXPECT_EQ(zn::settings::knownSwipeAction(nullptr), "quote");
    // Each stored name maps to the label the page shows.
    EXPECT_EQ(zn::settings::swipeActionName("revoke"), "撤回");
    EXPECT_EQ(zn::settings::swipeActionName("delete"), "删除");
    EXPECT_EQ(zn::settings::swipeActionName("quote"), "引用");
}

}  // namespace
