// The chat input box's placeholder, corners and border on the stand-in host's chat screen.
#include <gtest/gtest.h>

#include <optional>

#include "appearance_fixture.h"
#include "host/chat_screen.h"
#include "platform/services/color_archive.h"
#include "platform/uikit/attributed_string.h"
#include "platform/uikit/font.h"

namespace {

using appearance_testing::HostWithModule;

// Checks how the module styles the chat input box's text view from user-defaults keys: placeholder
// text, font, colour and opacity, corner radius, clipping and border. Each test starts the host
// with the module, writes settings, opens a chat through openBox and reads the text view and its
// layer. Several tests then change the layer by hand and run layoutSubviews on one view at a time.
// This shows that the input tool view's layout pass is the one that reapplies the style. It also
// shows that styling stops once the switches are off or the chat has closed. The three constants
// below are the switches; other keys are written inline.
constexpr const char* kPlaceholder = "com.zephyrnook.inputText.enabled";
constexpr const char* kCorners = "com.zephyrnook.inputText.roundedCorners";
constexpr const char* kBorder = "com.zephyrnook.inputText.border.enabled";

class InputBox : public HostWithModule {
protected:
    // Opens the chat for a fixed contact and keeps its controller in chat_, so later relayouts and
    // closeChat can reach it.
    host::MMGrowTextView* openBox() {
        chat_ = app_->openChat("wxid_chen02");
        auto* box = chat_->inputToolView()->textView();
        // Lays out the tool view before returning, because the tests see the style only after that
        // view's layout pass.
        chat_->inputToolView()->layoutIfNeeded();
        return box;
    }
    // Calls layoutSubviews directly, so a pass runs on every call, whether or not the view was
    // marked as needing layout.
    static void relayOut(UIView* view) { objc::send<void>(view, "layoutSubviews"); }
    // Colours are stored as archived colour data, the same form that archivedColorData produces
    // for the write-order test below.
    static void storeColor(const char* key, RGBAColor color) {
        NSUserDefaults::standardUserDefaults()->setObject(archivedColorData(color).get(), key);
    }
    objc::Ref<host::BaseMsgContentViewController> chat_;
};

// With every switch on, a text view made outside any chat screen gets no placeholder and no
// border.
TEST_F(InputBox, NothingIsStyledOutsideAChatScreen) {
    start();
    for (const char* key : {kPlaceholder, kCorners, kBorder}) set(key, true);
    auto box = host::MMGrowTextView::make(40);
    EXPECT_EQ(box->placeHolder(), "");
    EXPECT_EQ(box->layer()->borderWidth(), 0);
}

// The stored colour is opaque red, yet the placeholder colour's alpha is 0.8: the separate alpha
// key sets the opacity.
TEST_F(InputBox, ThePlaceholderTakesTheStoredTextSizeWeightAndColour) {
    start();
    set(kPlaceholder, true);
    set("com.zephyrnook.inputText.bold", true);
    NSUserDefaults::standardUserDefaults()->setObject(NSString::make("说点什么").get(),
                                                      "com.zephyrnook.inputText.content");
    setFloat("com.zephyrnook.inputText.fontSize", 17);
    setFloat("com.zephyrnook.inputText.alpha", 0.8f);
    storeColor("com.zephyrnook.inputText.color", {1, 0, 0, 1});
    auto* box = openBox();
    EXPECT_EQ(box->placeHolder(), "说点什么");
    EXPECT_TRUE(box->placeHolderMultiLine());
    ASSERT_NE(box->placeHolderColor(), nullptr);
    EXPECT_EQ(box->placeHolderColor()->rgba().red, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(box->placeHolderColor()->rgba().alpha), 0.8f);
    ASSERT_NE(box->attributePlaceholder(), nullptr);
    EXPECT_EQ(box->attributePlaceholder()->string(), "说点什么");
    auto font = objc::cast<UIFont>(box->attributePlaceholder()->attributeAt(NSFontAttributeName, 0));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pointSize(), 17);
    EXPECT_TRUE(font->isBold());
}

// Rows: nothing stored gives alpha 0.5, size 15, radius 18, width 1. A stored 0 alpha stays 0,
// while a 0 or negative size, radius or width falls back to the same defaults. In-range values are
// kept as stored.
TEST_F(InputBox, StoredValuesOutOfRangeFallBackAndAZeroOpacityStays) {
    struct Case {
        std::optional<float> alpha;
        float fontSize, radius, width;
        double expectedAlpha, expectedSize, expectedRadius, expectedWidth;
    } cases[] = {
        {std::nullopt, 0, 0, 0, 0.5, 15, 18, 1},
        {0.0f, -2, -1, -1, 0, 15, 18, 1},
        {0.3f, 12, 6, 2.5, 0.3, 12, 6, 2.5},
    };
    start();
    for (const char* key : {kPlaceholder, kCorners, kBorder}) set(key, true);
    // Each case opens a fresh chat and closes it at the end of the loop, so no styling carries
    // over into the next case.
    for (const Case& c : cases) {
        auto& d = *NSUserDefaults::standardUserDefaults();
        if (c.alpha)
            d.setFloat(*c.alpha, "com.zephyrnook.inputText.alpha");
        else
            d.removeObjectForKey("com.zephyrnook.inputText.alpha");
        d.setFloat(c.fontSize, "com.zephyrnook.inputText.fontSize");
        d.setFloat(c.radius, "com.zephyrnook.inputText.cornerRadius");
        d.setFloat(c.width, "com.zephyrnook.inputText.border.width");
        auto* box = openBox();
        EXPECT_NEAR(box->placeHolderColor()->rgba().alpha, c.expectedAlpha, 1e-6);
        // No colour key is written here, so the placeholder stays at the 50 % grey default in
        // every case.
        EXPECT_EQ(box->placeHolderColor()->rgba().red, 0.5) << "grey without a stored colour";
        auto font = objc::cast<UIFont>(box->attributePlaceholder()->attributeAt(NSFontAttributeName, 0));
        EXPECT_EQ(font->pointSize(), c.expectedSize);
        EXPECT_NEAR(box->layer()->cornerRadius(), c.expectedRadius, 1e-6);
        EXPECT_NEAR(box->layer()->borderWidth(), c.expectedWidth, 1e-6);
        // Corners are on in every case, so the box clips to its rounded bounds.
        EXPECT_TRUE(box->clipsToBounds());
        app_->closeChat(chat_.get());
    }
}

// With only the border switch on: width 1 by default, the stored blue, no corner radius and no
// clipping.
TEST_F(InputBox, OnlyTheToolViewReappliesABorder) {
    start();
    set(kBorder, true);
    storeColor("com.zephyrnook.inputText.border.color", {0, 0, 1, 1});
    auto* box = openBox();
    EXPECT_EQ(box->layer()->borderWidth(), 1);
    EXPECT_EQ(box->layer()->borderColor()->rgba().blue, 1);
    EXPECT_EQ(box->layer()->cornerRadius(), 0) << "no corners with the border alone";
    EXPECT_FALSE(box->clipsToBounds());
    // The border is cleared by hand. The text view's own layout keeps it cleared, and only the
    // tool view's layout restores width 1.
    box->layer()->setBorderWidth(0);
    relayOut(box);
    EXPECT_EQ(box->layer()->borderWidth(), 0) << "the text view's own layout leaves a border alone";
    relayOut(chat_->inputToolView());
    EXPECT_EQ(box->layer()->borderWidth(), 1);
}

// While the placeholder switch is still on, a tool-view layout resets radius, border and clipping
// to their plain values. Once the placeholder is off as well, a hand-set radius of 7 survives.
TEST_F(InputBox, CornersAndBorderOffUnderAPlaceholderResetTheFrameAndThenNothingTouchesIt) {
    start();
    for (const char* key : {kPlaceholder, kCorners, kBorder}) set(key, true);
    auto* box = openBox();
    EXPECT_EQ(box->layer()->cornerRadius(), 18);
    set(kCorners, false);
    set(kBorder, false);
    relayOut(chat_->inputToolView());
    EXPECT_EQ(box->layer()->cornerRadius(), 0);
    EXPECT_EQ(box->layer()->borderWidth(), 0);
    EXPECT_FALSE(box->clipsToBounds());
    set(kPlaceholder, false);
    box->layer()->setCornerRadius(7);
    relayOut(chat_->inputToolView());
    EXPECT_EQ(box->layer()->cornerRadius(), 7);
}

// chat_ still holds the closed controller, so its tool view can be laid out. The hand-set radius 3
// is left alone.
TEST_F(InputBox, LeavingTheChatStopsTheStyling) {
    start();
    set(kCorners, true);
    auto* box = openBox();
    app_->closeChat(chat_.get());
    box->layer()->setCornerRadius(3);
    relayOut(chat_->inputToolView());
    EXPECT_EQ(box->layer()->cornerRadius(), 3);
}

// Each writer from the fixture writes border colour, text colour and text, and one tool-view
// layout then shows all three. The writer's value indexes colours, and the text "第N次" carries the
// same number.
TEST_F(InputBox, AColourOrTextWrittenBetweenTwoLayoutPassesShowsAtTheSecond) {
    start();
    set(kPlaceholder, true);
    set(kBorder, true);
    auto* box = openBox();
    const RGBAColor colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (Writer writer : kWriters) {
        const RGBAColor& c = colours[static_cast<std::size_t>(writer)];
        const std::string text = "第" + std::to_string(static_cast<int>(writer)) + "次";
        SCOPED_TRACE(text);
        write(writer, "com.zephyrnook.inputText.border.color", archivedColorData(c).get());
        write(writer, "com.zephyrnook.inputText.color", archivedColorData(c).get());
        write(writer, "com.zephyrnook.inputText.content", NSString::make(text).get());
        relayOut(chat_->inputToolView());
        EXPECT_EQ(box->layer()->borderColor()->rgba(), c);
        EXPECT_EQ(box->placeHolderColor()->rgba().green, c.green);
        EXPECT_EQ(box->placeHolder(), text);
    }
    // A later plain store is shown at the next layout. Once the key is removed, the test expects
    // the loop's last colour, which its message attributes to a registered value.
    storeColor("com.zephyrnook.inputText.border.color", {1, 1, 1, 1});
    relayOut(chat_->inputToolView());
    EXPECT_EQ(box->layer()->borderColor()->rgba(), (RGBAColor{1, 1, 1, 1}));
    NSUserDefaults::standardUserDefaults()->removeObjectForKey("com.zephyrnook.inputText.border.color");
    relayOut(chat_->inputToolView());
    EXPECT_EQ(box->layer()->borderColor()->rgba(), colours[2]) << "removed: the registered colour answers";
}

// The host is started with the four listed placeholder selectors. The placeholder stays empty, but
// the corner radius of 18 is still applied.
TEST_F(InputBox, AHostWithoutThePlaceholderSettersStillGetsItsFrame) {
    start({.selectors = {{"MMGrowTextView", "setPlaceHolder:"},
                         {"MMGrowTextView", "setAttributePlaceholder:"},
                         {"MMGrowTextView", "setPlaceHolderColor:"},
                         {"MMGrowTextView", "setPlaceHolderMultiLine:"}}});
    set(kPlaceholder, true);
    set(kCorners, true);
    auto* box = openBox();
    EXPECT_EQ(box->placeHolder(), "");
    EXPECT_EQ(box->layer()->cornerRadius(), 18);
}

}  // namespace
