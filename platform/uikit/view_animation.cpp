#include "platform/uikit/view_animation.h"

#include <algorithm>

#include "platform/dispatch/main_queue.h"
#include "platform/uikit/application.h"

namespace uikit {
namespace {

std::vector<RecordedViewAnimation>& recorded() {
    static std::vector<RecordedViewAnimation> animations;
    return animations;
}

struct AnimatableState {
    CGPoint center;
    CGRect bounds;
    CGAffineTransform transform;
    double alpha;
    objc::Ref<UIColor> backgroundColor;

    static AnimatableState of(const UIView* view) {
        return {view->center(), view->bounds(), view->transform(), view->alpha(), view->backgroundColor()};
    }
};

bool sameColor(const UIColor* a, const UIColor* b) {
    return a == b || (a && b && a->isEqualToColor(b));
}

std::vector<std::string> differences(const AnimatableState& before, const AnimatableState& after) {
    std::vector<std::string> changed;
    if (before.center != after.center) changed.emplace_back("center");
    if (before.bounds != after.bounds) changed.emplace_back("bounds");
    if (before.transform != after.transform) changed.emplace_back("transform");
    if (before.alpha != after.alpha) changed.emplace_back("alpha");
    if (!sameColor(before.backgroundColor.get(), after.backgroundColor.get()))
        changed.emplace_back("backgroundColor");
    return changed;
}

// Only views on screen animate: a view out of every window, or added by the block, just takes its values.
using Snapshot = std::vector<std::pair<objc::Ref<UIView>, AnimatableState>>;

void addTree(UIView* view, Snapshot& snapshot) {
    snapshot.emplace_back(view, AnimatableState::of(view));
    for (const auto& sub : view->subviews()) addTree(sub.get(), snapshot);
}

Snapshot snapshotOnScreen() {
    Snapshot snapshot;
    for (const auto& window : UIApplication::sharedApplication()->windows()) addTree(window.get(), snapshot);
    return snapshot;
}

void run(const ViewAnimationTiming& timing, NSBlock* animations, NSBlock* completion) {
    Snapshot before = snapshotOnScreen();
    invokeBlock(animations);
    RecordedViewAnimation animation{timing, {}};
    for (const auto& [view, state] : before)
        for (auto& property : differences(state, AnimatableState::of(view.get())))
            animation.changes.push_back({view, std::move(property)});
    recorded().push_back(std::move(animation));
    objc::Ref<NSBlock> keep(completion);
    dispatch::mainQueue().after(std::max(0.0, timing.delay + timing.duration),
                                [keep] { invokeBlock(keep.get(), true); });
}

struct UIViewAnimationMethods {
    static void plain(objc::Object*, objc::SEL, double duration, NSBlock* animations) {
        run({duration, 0, 0, {}}, animations, nullptr);
    }
    static void withCompletion(objc::Object*, objc::SEL, double duration, NSBlock* animations,
                               NSBlock* completion) {
        run({duration, 0, 0, {}}, animations, completion);
    }
    static void withOptions(objc::Object*, objc::SEL, double duration, double delay, unsigned long options,
                            NSBlock* animations, NSBlock* completion) {
        run({duration, delay, options, {}}, animations, completion);
    }
    static void withSpring(objc::Object*, objc::SEL, double duration, double delay, double damping,
                           double velocity, unsigned long options, NSBlock* animations, NSBlock* completion) {
        run({duration, delay, options, Spring{damping, velocity}}, animations, completion);
    }

    static objc::Class extend() {
        objc::Class meta = objc::getMetaClass(UIView::staticClass());
        objc::addMethod(meta, objc::sel("animateWithDuration:animations:"), plain);
        objc::addMethod(meta, objc::sel("animateWithDuration:animations:completion:"), withCompletion);
        objc::addMethod(meta, objc::sel("animateWithDuration:delay:options:animations:completion:"),
                        withOptions);
        objc::addMethod(
            meta,
            objc::sel(
                "animateWithDuration:delay:usingSpringWithDamping:initialSpringVelocity:options:animations:"
                "completion:"),
            withSpring);
        return meta;
    }
};

[[maybe_unused]] const objc::Class registered = UIViewAnimationMethods::extend();

}  // namespace

void animate(const ViewAnimationTiming& timing, NSBlock* animations, NSBlock* completion) {
    objc::Class view = UIView::staticClass();
    if (timing.spring)
        objc::send<void(double, double, double, double, unsigned long, objc::id, objc::id)>(
            view,
            "animateWithDuration:delay:usingSpringWithDamping:initialSpringVelocity:options:animations:"
            "completion:",
            timing.duration, timing.delay, timing.spring->damping, timing.spring->initialVelocity,
            timing.options, animations, completion);
    else
        objc::send<void(double, double, unsigned long, objc::id, objc::id)>(
            view, "animateWithDuration:delay:options:animations:completion:", timing.duration, timing.delay,
            timing.options, animations, completion);
}

const std::vector<RecordedViewAnimation>& recordedViewAnimations() {
    return recorded();
}

}  // namespace uikit
