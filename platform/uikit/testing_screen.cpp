#include "platform/uikit/testing_screen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/dispatch/run_loop.h"
#include "platform/uikit/application.h"
#include "platform/uikit/button.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/view_tree.h"

namespace uikit::testing {
namespace {

constexpr double kMoveInterval = 1.0 / 60;

bool seen(const UIView* view) {
    for (objc::Ref<UIView> v(const_cast<UIView*>(view)); v; v = v->superview())
        if (v->isHidden() || v->alpha() < 0.01) return false;
    return true;
}

// Whether a finger at the centre of `view` lands on it: on it or on what it holds, or, for a view that takes
// no touches itself (a label), on the nearest view around it that does, the point lying inside every view
// on the way.
bool reachable(UIWindow* window, const UIView* view) {
    const CGPoint point = centerInWindow(view);
    auto hit = window->hitTest(point);
    if (!hit) return false;
    if (hit.get() == view || hit->isDescendantOfView(view)) return true;
    objc::Ref<UIView> v(const_cast<UIView*>(view));
    for (; v && v != hit; v = v->superview())
        if (!v->pointInside(v->convertPointFromView(point, nullptr))) return false;
    return v == hit;
}

// Views in the reverse of the order they are drawn in: the front-most first.
objc::Ref<UIView> frontMost(UIView* view, const auto& matches) {
    const auto& subviews = view->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        if (auto found = frontMost(it->get(), matches)) return found;
    return matches(view) ? objc::Ref<UIView>(view) : nullptr;
}

objc::Ref<UIView> requireShowing(std::string_view text) {
    auto view = viewShowing(text);
    if (!view) throw std::logic_error("nothing on screen shows \"" + std::string(text) + "\"");
    return view;
}

}  // namespace

objc::Ref<UIWindow> keyWindow() {
    auto window = UIApplication::sharedApplication()->keyWindow();
    if (!window) throw std::logic_error("no window is key, so nothing shows");
    return window;
}

objc::Ref<UIView> viewShowing(std::string_view text) {
    auto window = keyWindow();
    window->layoutIfNeeded();  // what a person sees once the pending layout passes have run
    return frontMost(window.get(), [&](const UIView* view) {
        return shownText(view) == text && seen(view) && reachable(window.get(), view);
    });
}

void tapText(std::string_view text) {
    tap(requireShowing(text));
}

objc::Ref<UISwitch> switchOfRow(std::string_view title) {
    auto label = requireShowing(title);
    for (auto around = label->superview(); around; around = around->superview()) {
        std::vector<objc::Ref<UISwitch>> switches;
        frontMost(around.get(), [&](const UIView* view) {
            if (auto* toggle = objc::cast<UISwitch>(const_cast<UIView*>(view)); toggle && seen(toggle))
                switches.emplace_back(toggle);
            return false;
        });
        if (switches.size() == 1) return switches.front();
        if (switches.size() > 1) break;
    }
    throw std::logic_error("no switch belongs with the row \"" + std::string(title) + "\"");
}

void chooseInAlert(std::string_view title) {
    auto alert = topAlert();
    if (!alert) throw std::logic_error("no alert or sheet is showing");
    const auto& actions = alert->actions();
    auto action = std::find_if(actions.begin(), actions.end(),
                               [&](const auto& a) { return a->title() == title && a->isEnabled(); });
    std::string offered;
    for (const auto& a : actions) offered += (offered.empty() ? "" : ", ") + a->title();
    auto button = action == actions.end() ? nullptr : frontMost(alert->view().get(), [&](const UIView* view) {
        return objc::cast<UIButton>(const_cast<UIView*>(view)) && view->tag() == action - actions.begin();
    });
    if (!button)
        throw std::logic_error("the alert \"" + alert->title() + "\" has no enabled button \"" +
                               std::string(title) + "\" (it offers: " + offered + ")");
    tap(button);
}

void touchAt(CGPoint point) {
    Finger::down(keyWindow(), point).lift();
}

void pressAt(CGPoint point, double seconds) {
    auto finger = Finger::down(keyWindow(), point);
    dispatch::advance(seconds);
    finger.lift();
}

void dragAlong(CGPoint from, CGPoint to, double seconds) {
    const long moves = std::max(1L, std::lround(seconds / kMoveInterval));
    const double interval = seconds / static_cast<double>(moves);
    auto finger = Finger::down(keyWindow(), from);
    for (long i = 1; i <= moves; ++i) {
        const double part = static_cast<double>(i) / static_cast<double>(moves);
        dispatch::advance(interval);
        finger.moveTo({from.x + (to.x - from.x) * part, from.y + (to.y - from.y) * part}, interval);
    }
    finger.lift();
}

}  // namespace uikit::testing
