// What a person does on whatever the phone shows: tapping what they read, flipping a row's switch, answering
// alerts, typing, going back, touching and dragging, and checking what shows. Every touch goes through the
// screen, as the device delivers it; after each act the main queue runs what fell due, as the run loop would
// before the next touch.
#include <sstream>
#include <stdexcept>

#include "platform/dispatch/run_loop.h"
#include "platform/uikit/responder.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_bars.h"
#include "platform/uikit/testing_screen.h"
#include "platform/uikit/view_tree.h"
#include "sim/steps.h"
#include "sim/steps/appearance_steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

namespace testing = uikit::testing;

// How long a finger rests for a long press.
constexpr double kPressSeconds = 0.6;

void settle() {
    dispatch::advance(0);
}

CGPoint pointAt(const StepArgs& a, std::size_t first) {
    return {numberArgument(a[first]), numberArgument(a[first + 1])};
}

// "tree": the key window and whatever is presented over it, one view a line.
void printTree(Phone&, const StepArgs&) {
    auto window = testing::keyWindow();
    window->layoutIfNeeded();
    std::istringstream tree(uikit::describeViewTree(window.get()));
    for (std::string line; std::getline(tree, line);) say(Source::device, "  " + line);
}

void tapText(Phone&, const StepArgs& a) {
    testing::tapText(joinedWords(a, 0));
    settle();
}

// The switch as it shows once the tap is taken in.
void flipRow(Phone&, const StepArgs& a) {
    const std::string title = joinedWords(a, 0);
    auto control = testing::switchOfRow(title);
    testing::tap(control);
    settle();
    say(Source::device, title + (control->isOn() ? " [on]" : " [off]"));
}

void touchPoint(Phone&, const StepArgs& a) {
    testing::touchAt(pointAt(a, 0));
    settle();
}

// "press X Y", "press input" (the open chat's input box) or "press TEXT".
void press(Phone&, const StepArgs& a) {
    CGPoint point;
    if (a.size() == 2 && isNumber(a[0]) && isNumber(a[1])) {
        point = pointAt(a, 0);
    } else if (a.size() == 1 && a[0] == "input") {
        if (!openScreen() || !openScreen()->inputToolView())
            throw std::runtime_error("no chat is open, so there is no input box to press");
        point = testing::centerInWindow(openScreen()->inputToolView()->textView());
    } else {
        auto view = testing::viewShowing(joinedWords(a, 0));
        if (!view) throw std::runtime_error("nothing on screen shows \"" + joinedWords(a, 0) + "\"");
        point = testing::centerInWindow(view);
    }
    testing::pressAt(point, kPressSeconds);
    settle();
    if (a.size() == 1 && a[0] == "input") reportEmojiBoard();
}

void drag(Phone&, const StepArgs& a) {
    const double seconds = numberArgument(a[4]);
    if (seconds < 0) throw std::invalid_argument("a drag takes 0 seconds or more, not " + a[4]);
    testing::dragAlong(pointAt(a, 0), pointAt(a, 2), seconds);
    settle();
}

void choose(Phone&, const StepArgs& a) {
    testing::chooseInAlert(joinedWords(a, 0));
    settle();
}

// Into the first field of the alert showing, in place of what it holds (as a person clears a field before
// typing a new name), else at the end of the input that has the focus.
void type(Phone&, const StepArgs& a) {
    const std::string words = joinedWords(a, 0);
    if (auto alert = testing::topAlert(); alert && !alert->textFields().empty()) {
        alert->textFields().front()->setText("");
        testing::typeInAlert(0, words);
    } else if (auto input = uikit::firstResponder()) {
        testing::type(input, words);
    } else {
        throw std::runtime_error(
            "nothing to type into: no alert with a field shows and no input has the focus");
    }
    settle();
}

// "pull down": the sheet in front pulled down and let go, which closes a sheet; a full-screen one stays.
void pullDown(Phone&, const StepArgs& a) {
    if (a[0] != "down") throw std::invalid_argument("pull knows down, not " + a[0]);
    auto front = testing::topController();
    auto presenter = front ? front->presentingViewController() : nullptr;
    if (!presenter) throw std::runtime_error("no sheet shows to pull down");
    if (front->modalPresentationStyle() == UIModalPresentationStyle::fullScreen)
        throw std::runtime_error("the screen in front covers the whole screen: it does not pull down");
    presenter->dismiss(true);
    settle();
}

void back(Phone&, const StepArgs&) {
    testing::tapBackButton();
    settle();
}

void expectText(Phone&, const StepArgs& a) {
    const std::string text = joinedWords(a, 0);
    if (!testing::viewShowing(text)) throw std::runtime_error("\"" + text + "\" does not show on screen");
    say(Source::device, "shows \"" + text + "\"");
}

const StepRegistration personSteps{
    {"tree", {0, false, printTree}},   {"tap", {1, true, tapText}},       {"flip", {1, true, flipRow}},
    {"touch", {2, false, touchPoint}}, {"press", {1, true, press}},       {"drag", {5, false, drag}},
    {"choose", {1, true, choose}},     {"type", {1, true, type}},         {"back", {0, false, back}},
    {"pull", {1, false, pullDown}},    {"expect", {1, true, expectText}},
};

}  // namespace
}  // namespace sim
