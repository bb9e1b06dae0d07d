// The stash and the screenshot as a person uses them on the open chat: a swipe over the input box, three
// taps on the screen, and what the indicator at the top right says meanwhile.
#include <optional>
#include <stdexcept>

#include "platform/uikit/label.h"
#include "platform/uikit/pasteboard.h"
#include "platform/uikit/testing.h"
#include "sim/snapshots.h"
#include "sim/steps.h"
#include "sim/steps/row_swipe.h"
#include "sim/transcript.h"

namespace sim {
namespace {

// Long enough for the slowest notice (2.5 s) to come and go.
constexpr double kWatchSeconds = 3.5, kWatchStep = 0.05;

host::BaseMsgContentViewController& chatScreen() {
    auto& screen = openScreen();
    if (!screen || !screen->view()->window()) throw std::runtime_error("no chat screen is open");
    return *screen;
}

// The indicator's text as it reads on the screen; nothing while none shows.
std::optional<std::string> indicatorText(const UIView& view) {
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden() || sub->alpha() == 0 || sub->subviews().size() != 1) continue;
        if (auto* label = objc::cast<UILabel>(sub->subviews()[0].get());
            label && label->text().starts_with("提示："))
            return label->text();
    }
    return std::nullopt;
}

// Moves the clock on in small steps, saying each time the indicator shows, changes or goes.
void watchIndicator(Phone& phone, const UIView& view) {
    auto shown = indicatorText(view);
    if (shown) say(Source::device, "indicator: " + *shown);
    for (double waited = 0; waited < kWatchSeconds; waited += kWatchStep) {
        phone.wait(kWatchStep);
        auto now = indicatorText(view);
        if (now == shown) continue;
        say(Source::device, now ? "indicator: " + *now : "indicator hidden");
        shown = now;
    }
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// "swipe input right|left"; "swipe ROW left|right" is a message row's (row_swipe.h).
void swipe(Phone& phone, const StepArgs& a) {
    if (a[0] != "input") return swipeRow(phone, a);
    if (a.size() != 2 || (a[1] != "right" && a[1] != "left"))
        throw std::invalid_argument("swipe input right|left");
    auto& screen = chatScreen();
    auto* box = screen.inputToolView()->textView();
    uikit::testing::swipe(box, a[1] == "right" ? UISwipeGestureRecognizerDirectionRight
                                               : UISwipeGestureRecognizerDirectionLeft);
    say(Source::scenario, "swiped " + a[1] + " over the input box");
    watchIndicator(phone, *screen.view());
    say(Source::device, "input box: " + quoted(box->text()));
}

std::string pictureSize(const UIImage& image) {
    return std::to_string(image.pixels().width) + "×" + std::to_string(image.pixels().height);
}

// "tripletap X Y": three quick taps at a point of the screen, in points.
void tripleTap(Phone& phone, const StepArgs& a) {
    auto& screen = chatScreen();
    CGPoint at{NSString::make(a[0])->doubleValue(), NSString::make(a[1])->doubleValue()};
    long changes = UIPasteboard::generalPasteboard()->changeCount();
    uikit::testing::tapAt(&phone.app().window(), at, 3);
    say(Source::scenario, "tapped three times at " + a[0] + "," + a[1]);
    watchIndicator(phone, *screen.view());
    auto* board = UIPasteboard::generalPasteboard();
    if (board->changeCount() == changes) return say(Source::device, "pasteboard: unchanged");
    auto picture = board->image();
    say(Source::device,
        picture ? "pasteboard: a picture " + pictureSize(*picture) : "pasteboard: no picture");
    if (auto* pasted = screen.inputToolView()->textView()->pastedImage())
        say(Source::device, "input box: a pasted picture " + pictureSize(*pasted) + ", ready to send");
    if (picture) writePicture(*picture, "screenshot");
}

const StepRegistration gestureSteps{
    {"swipe", {2, true, swipe}},
    {"tripletap", {2, false, tripleTap}},
};

}  // namespace
}  // namespace sim
