/*
 * Checks the installed font hooks: while no custom font can be used, every font request answers
 * the system's own font, and once a font is picked and the switch is on, every request answers the
 * picked font at the asked size. kRequests lists the ways the host asks for a font, and describe
 * turns each answer into "name size" for comparison. Loading is lazy, happening on the first
 * request after setSwitch, and the tests also check how a font is found when its stored name is
 * empty or stale, how attributed text is handled run by run, and loading from several threads at
 * once.
 */
#include <gmock/gmock.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/uikit/attributed_string.h"
#include "platform/uikit/label.h"
#include "tests/module/fonts/font_fixture.h"

namespace zn::testing {
namespace {

// Every way the host gets a font, each answering the font's name and size.
struct Request {
    const char* what;
    // Returns the font the host would get for a request of the given size.
    objc::Ref<UIFont> (*ask)(double size);
};
// The heavy weight and the named font are listed too, to show the picked font replaces them as
// well.
const Request kRequests[] = {
    {"systemFontOfSize:", [](double size) { return UIFont::systemFont(size); }},
    {"systemFontOfSize:weight:", [](double size) { return UIFont::systemFont(size, UIFontWeightHeavy); }},
    {"boldSystemFontOfSize:", [](double size) { return UIFont::boldSystemFont(size); }},
    {"fontWithName:size:", [](double size) { return UIFont::named("Menlo-Regular", size); }},
    {"UILabel initWithFrame:", [](double) { return UILabel::make()->font(); }},
    {"UILabel setFont:",
     [](double size) {
         auto label = UILabel::make();
         label->setFont(UIFont::make(uikit::systemFontFace(UIFontWeightRegular), size));
         return label->font();
     }},
};

std::string describe(const UIFont* font) {
    // The size is cut to a whole number, so 23.0 reads "… 23"; a null font reads "nil".
    return font ? font->fontName() + " " + std::to_string(static_cast<int>(font->pointSize())) : "nil";
}

using FontHooks = FontTest;

TEST_F(FontHooks, PassThroughWhileThereIsNoFontToUse) {
    struct Case {
        const char* name;
        bool on;
        std::function<void()> prepare;
    };
    // Each case leaves no usable font: the switch is off, no path is stored, the file is removed
    // after picking, or the file does not parse; the broken case stores a path but no name.
    const Case cases[] = {
        {"switch off", false, [this] { pick(kTrueTypeFile, "DejaVuSans.ttf", "DejaVuSans"); }},
        {"nothing picked", true, [] {}},
        {"file gone", true,
         [this] { std::filesystem::remove(pick(kTrueTypeFile, "DejaVuSans.ttf", "DejaVuSans")); }},
        {"broken file", true,
         [this] {
             write("Broken.ttf", "garbage bytes named .ttf");
             defaults().setObject(NSString::make(at("Broken.ttf")), kZNConfigCustomFontPath->utf8());
         }},
    };
    for (const Case& c : cases) {
        // Both keys are cleared first so a pick from an earlier case never carries over.
        defaults().removeObjectForKey(kZNConfigCustomFontPath->utf8());
        defaults().removeObjectForKey(kZNConfigCustomFontName->utf8());
        c.prepare();
        setSwitch(c.on);
        // Loading is forced only when the switch is on, to show that even a deliberate load finds
        // nothing.
        if (c.on) fonts::loadCustomFont();  // as at an activation
        EXPECT_FALSE(fonts::isLoaded()) << c.name;
        EXPECT_EQ(describe(UIFont::systemFont(15)), ".SFUI-Regular 15") << c.name;
        EXPECT_EQ(describe(UIFont::systemFont(15, UIFontWeightHeavy)), ".SFUI-Heavy 15") << c.name;
        EXPECT_EQ(describe(UIFont::boldSystemFont(16)), ".SFUI-Bold 16") << c.name;
        EXPECT_EQ(describe(UIFont::named("Menlo-Regular", 11)), "Menlo-Regular 11") << c.name;
        // An unknown name still answers nil; the hooks do not stand in for a missing font.
        EXPECT_EQ(describe(UIFont::named("NoSuchFont", 11)), "nil") << c.name;
        EXPECT_EQ(describe(UILabel::make()->font()), ".SFUI-Regular 17") << c.name;
    }
}

TEST_F(FontHooks, EveryRequestGetsThePickedFontAtItsSize) {
    pick(kCffFile, "Cantarell-Regular.otf", "Cantarell-Regular");
    setSwitch(true);
    for (const Request& request : kRequests) {
        // A label's starting font ignores the asked size and has the label's default of 17; every
        // other request gets 23.
        EXPECT_EQ(describe(request.ask(23)), request.what == std::string("UILabel initWithFrame:")
                                                 ? "Cantarell-Regular 17"
                                                 : "Cantarell-Regular 23")
            << request.what;
    }
    // No load is left half done once the requests have been answered.
    EXPECT_FALSE(fonts::isLookupInProgress());
    EXPECT_EQ(fonts::loadedFont().familyName, "Cantarell");

    // Only the cached switch changes; the next request already answers the system font.
    setSwitch(false);  // as an activation after the switch went off
    EXPECT_EQ(describe(UIFont::systemFont(23)), ".SFUI-Regular 23");
}

TEST_F(FontHooks, FindsTheFontByItsOwnNameWhenNoneIsStored) {
    // The stored name is empty and the file name says nothing of the font, so the name must come
    // from the font itself.
    pick(kTrueTypeFile, "my font.ttf", "");
    setSwitch(true);
    EXPECT_EQ(describe(UIFont::systemFont(14)), "DejaVuSans 14");
    EXPECT_EQ(fonts::loadedFont().familyName, "DejaVu Sans");
}

TEST_F(FontHooks, FindsTheFontByFileNameWhenTheStoredNameIsStale) {
    pick(kTrueTypeFile, "DejaVuSans.ttf", "Renamed-Since");
    setSwitch(true);
    EXPECT_EQ(describe(UIFont::systemFont(14)), "DejaVuSans 14");
    EXPECT_EQ(fonts::loadedFont().familyName, "");  // the stale name named no font to take a family from
    EXPECT_FALSE(fonts::isLookupInProgress());
}

TEST_F(FontHooks, AttributedTextGetsTheFontRunByRun) {
    pick(kCffFile, "Cantarell-Regular.otf", "Cantarell-Regular");
    setSwitch(true);
    auto label = UILabel::make();

    auto plain = NSAttributedString::make("no fonts here");
    label->setAttributedText(plain);
    EXPECT_TRUE(label->attributedText()->isEqualToAttributedString(plain));

    // "small" takes characters 0 to 5 and "big" 6 to 9; the space at 5 has no font attribute.
    auto text = NSMutableAttributedString::make("small big");
    text->addAttribute(NSFontAttributeName, UIFont::make(uikit::systemFontFace(0), 12), {0, 5});
    text->addAttribute(NSFontAttributeName, UIFont::make(uikit::systemFontFace(0.4), 17), {6, 3});
    label->setAttributedText(text);
    std::vector<std::string> runs;
    for (const auto& run : label->attributedText()->runs())
        runs.push_back(describe(objc::cast<UIFont>(run.attributes->objectForKey(NSFontAttributeName))));
    // The label fills the unattributed space with its own font.
    EXPECT_THAT(runs, ::testing::ElementsAre("Cantarell-Regular 12", "nil", "Cantarell-Regular 17"));
    // The caller's text stays as it was.
    EXPECT_EQ(describe(objc::cast<UIFont>(text->attributeAt(NSFontAttributeName, 0))), ".SFUI-Regular 12");
}

TEST_F(FontHooks, ConcurrentFirstUseLoadsOnce) {
    pick(kCffFile, "Cantarell-Regular.otf", "");
    setSwitch(true);
    // Eight threads ask for sizes 10 to 17 at once, before any load has happened.
    std::vector<std::string> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = describe(UIFont::systemFont(10 + static_cast<double>(i))); });
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], "Cantarell-Regular " + std::to_string(10 + i));
    // The family lists the font once, so concurrent first use registered it a single time.
    EXPECT_EQ(uikit::fontNamesForFamily("Cantarell"), std::vector<std::string>{"Cantarell-Regular"});
}

}  // namespace
}  // namespace zn::testing
