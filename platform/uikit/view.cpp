#include "platform/uikit/view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsarray.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/gesture_recognizer.h"
#include "platform/uikit/view_controller.h"
#include "platform/uikit/window.h"

namespace {

// A point in a view's coordinates as its superview sees it, and back.
CGPoint boundsCenter(CGRect bounds) {
    return {bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2};
}

void sendToSubtree(UIView* view, std::string_view selector, UIWindow* window, bool withWindow) {
    if (withWindow)
        objc::send<void(objc::id)>(view, selector, window);
    else
        objc::send<void>(view, selector);
    for (auto subviews = view->subviews(); const auto& sub : subviews)
        sendToSubtree(sub, selector, window, withWindow);
}

}  // namespace

struct UIViewMethods {
    static UIView* view(objc::Object* self) { return static_cast<UIView*>(self); }

    static CGPoint toSuperview(const UIView* v, CGPoint p) {
        CGPoint mid = boundsCenter(v->bounds_);
        CGPoint turned = CGPointApplyAffineTransform({p.x - mid.x, p.y - mid.y}, v->transform_);
        return {v->center_.x + turned.x, v->center_.y + turned.y};
    }
    static CGPoint fromSuperview(const UIView* v, CGPoint p) {
        CGPoint mid = boundsCenter(v->bounds_);
        CGPoint local = CGPointApplyAffineTransform({p.x - v->center_.x, p.y - v->center_.y},
                                                    CGAffineTransformInvert(v->transform_));
        return {local.x + mid.x, local.y + mid.y};
    }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL, CGRect frame) {
        view(self)->setFrame(frame);
        return objc::Ref<>(self);
    }

    static CGRect frame(objc::Object* self, objc::SEL) {
        const UIView* v = view(self);
        CGRect centred{{-v->bounds_.size.width / 2, -v->bounds_.size.height / 2}, v->bounds_.size};
        return CGRectOffset(CGRectApplyAffineTransform(centred, v->transform_), v->center_.x, v->center_.y);
    }
    static void setFrame(objc::Object* self, objc::SEL, CGRect frame) {
        UIView* v = view(self);
        frame = CGRectStandardize(frame);
        v->center_ = {CGRectGetMidX(frame), CGRectGetMidY(frame)};
        resize(v, frame.size);
    }
    static void resize(UIView* v, CGSize size) {
        if (v->bounds_.size == size) return;
        v->bounds_.size = size;
        v->setNeedsLayout();
    }
    static void setBounds(objc::Object* self, objc::SEL, CGRect bounds) {
        view(self)->bounds_.origin = bounds.origin;
        resize(view(self), bounds.size);
    }

    static bool clipsToBounds(objc::Object* self, objc::SEL) { return view(self)->layer_->masksToBounds(); }
    static void setClipsToBounds(objc::Object* self, objc::SEL, bool clips) {
        view(self)->layer_->setMasksToBounds(clips);
    }
    static void setAlpha(objc::Object* self, objc::SEL, double alpha) {
        view(self)->alpha_ = std::clamp(alpha, 0.0, 1.0);
    }
    static objc::Ref<CALayer> layer(objc::Object* self, objc::SEL) { return view(self)->layer_; }

    // The window's safe area, narrowed on the way down by each controller's view whose controller adds
    // insets (its additional ones, the bars over it); what of this view lies outside it.
    static UIEdgeInsets safeAreaInsets(objc::Object* self, objc::SEL) {
        auto window = view(self)->window();
        if (!window || window.get() == self) return {};
        CGRect screen = UIEdgeInsetsInsetRect(window->bounds(), window->safeAreaInsets());
        double top = CGRectGetMinY(screen), left = CGRectGetMinX(screen), bottom = CGRectGetMaxY(screen),
               right = CGRectGetMaxX(screen);
        for (const UIView* v : pathFromRoot(view(self))) {
            auto controller = v->controller_.lock();
            if (!controller) continue;
            UIEdgeInsets added = controller->safeAreaInsetsAdded();
            CGRect own = v->convertRectToView(v->bounds_, nullptr);
            // An edge moves only where something is added, so views reaching past their controller's keep
            // the window's measure.
            if (added.top > 0) top = std::max(top, CGRectGetMinY(own)) + added.top;
            if (added.left > 0) left = std::max(left, CGRectGetMinX(own)) + added.left;
            if (added.bottom > 0) bottom = std::min(bottom, CGRectGetMaxY(own)) - added.bottom;
            if (added.right > 0) right = std::min(right, CGRectGetMaxX(own)) - added.right;
        }
        CGRect inWindow = view(self)->convertRectToView(view(self)->bounds_, nullptr);
        return {std::max(0.0, top - CGRectGetMinY(inWindow)), std::max(0.0, left - CGRectGetMinX(inWindow)),
                std::max(0.0, CGRectGetMaxY(inWindow) - bottom),
                std::max(0.0, CGRectGetMaxX(inWindow) - right)};
    }

    // ---- hierarchy

    static objc::Ref<UIView> superview(objc::Object* self, objc::SEL) {
        return view(self)->superview_.lock();
    }
    static objc::Ref<NSArray> subviews(objc::Object* self, objc::SEL) {
        return NSArray::make({view(self)->subviews_.begin(), view(self)->subviews_.end()});
    }
    static objc::Ref<UIWindow> window(objc::Object* self, objc::SEL) {
        objc::Ref<UIView> root(view(self));
        while (auto parent = root->superview_.lock()) root = parent;
        return objc::cast<UIWindow>(root);
    }

    static void insertSubview(objc::Object* self, objc::SEL, UIView* child, long index) {
        UIView* parent = view(self);
        if (!child || child == parent || parent->isDescendantOfView(child)) return;
        objc::Ref<UIView> keep(child);
        if (child->superview_.lock().get() == parent) return reorder(parent, child, index);
        auto oldWindow = child->window(), newWindow = parent->window();
        bool windowChanges = oldWindow != newWindow;
        objc::send<void(objc::id)>(child, "willMoveToSuperview:", parent);
        if (windowChanges) sendToSubtree(child, "willMoveToWindow:", newWindow, true);
        detach(child);
        auto& list = parent->subviews_;
        auto at = static_cast<std::size_t>(std::clamp(index, 0L, static_cast<long>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), keep);
        child->superview_ = parent;
        placeLayer(parent, child);
        if (windowChanges) sendToSubtree(child, "didMoveToWindow", nullptr, false);
        objc::send<void>(child, "didMoveToSuperview");
        objc::send<void(objc::id)>(parent, "didAddSubview:", child);
        parent->setNeedsLayout();
    }
    static void addSubview(objc::Object* self, objc::SEL cmd, UIView* child) {
        insertSubview(self, cmd, child, static_cast<long>(view(self)->subviews_.size()));
    }
    static void detach(UIView* child) {
        auto parent = child->superview_.lock();
        if (!parent) return;
        auto& list = parent->subviews_;
        list.erase(std::remove(list.begin(), list.end(), objc::Ref<UIView>(child)), list.end());
        child->superview_ = nullptr;
        child->layer_->removeFromSuperlayer();
    }
    // A subview's layer goes just below the layer of the subview above it, so layers added by hand keep
    // their places among the views'.
    static void placeLayer(UIView* parent, UIView* child) {
        auto& list = parent->subviews_;
        auto found = std::find(list.begin(), list.end(), objc::Ref<UIView>(child));
        if (found == list.end()) return;
        CALayer* above = found + 1 == list.end() ? nullptr : (*(found + 1))->layer_.get();
        if (!above || above->superlayer().get() != parent->layer_.get())
            return parent->layer_->addSublayer(child->layer_.get());
        parent->layer_->insertSublayerBelow(child->layer_.get(), above);
    }
    static void removeFromSuperview(objc::Object* self, objc::SEL) {
        UIView* child = view(self);
        auto parent = child->superview_.lock();
        if (!parent) return;
        objc::Ref<UIView> keep(child);
        auto oldWindow = child->window();
        objc::send<void(objc::id)>(parent.get(), "willRemoveSubview:", child);
        objc::send<void(objc::id)>(child, "willMoveToSuperview:", nullptr);
        if (oldWindow) sendToSubtree(child, "willMoveToWindow:", nullptr, true);
        detach(child);
        if (oldWindow) sendToSubtree(child, "didMoveToWindow", nullptr, false);
        objc::send<void>(child, "didMoveToSuperview");
    }
    // Adding a view where it already is only changes its place among its siblings.
    static void reorder(UIView* parent, UIView* child, long index) {
        auto& list = parent->subviews_;
        objc::Ref<UIView> keep(child);
        list.erase(std::find(list.begin(), list.end(), keep));
        auto at = static_cast<std::size_t>(std::clamp(index, 0L, static_cast<long>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), keep);
        placeLayer(parent, child);
    }
    static void moveSubview(UIView* parent, UIView* child, bool toFront) {
        auto& list = parent->subviews_;
        auto found = std::find(list.begin(), list.end(), objc::Ref<UIView>(child));
        if (found == list.end()) return;
        objc::Ref<UIView> keep = *found;
        list.erase(found);
        list.insert(toFront ? list.end() : list.begin(), keep);
        placeLayer(parent, child);
    }
    static void bringSubviewToFront(objc::Object* self, objc::SEL, UIView* child) {
        moveSubview(view(self), child, true);
    }
    static void sendSubviewToBack(objc::Object* self, objc::SEL, UIView* child) {
        moveSubview(view(self), child, false);
    }
    static objc::Ref<UIView> viewWithTag(objc::Object* self, objc::SEL, long tag) {
        if (view(self)->tag() == tag) return objc::Ref<UIView>(view(self));
        for (const auto& sub : view(self)->subviews_)
            if (auto found = sub->viewWithTag(tag)) return found;
        return nullptr;
    }
    static bool isDescendantOfView(objc::Object* self, objc::SEL, UIView* other) {
        return view(self)->isDescendantOfView(other);
    }
    static void nothing(objc::Object*, objc::SEL) {}
    static void nothingWith(objc::Object*, objc::SEL, objc::Object*) {}

    static objc::Ref<UITraitCollection> traitCollection(objc::Object* self, objc::SEL) {
        for (objc::Ref<UIView> v(view(self)); v; v = v->superview_.lock()) {
            if (v->overrideStyle_)
                return UITraitCollection::make(static_cast<UIUserInterfaceStyle>(v->overrideStyle_));
            if (auto controller = v->controller_.lock()) {
                auto style = static_cast<UIUserInterfaceStyle>(
                    objc::send<long>(controller.get(), "overrideUserInterfaceStyle"));
                if (style != UIUserInterfaceStyle::unspecified) return UITraitCollection::make(style);
            }
        }
        return UITraitCollection::current();
    }

    static objc::Ref<UIResponder> nextResponder(objc::Object* self, objc::SEL) {
        if (auto controller = view(self)->controller_.lock()) return controller;
        return view(self)->superview_.lock();
    }

    // ---- layout

    static void setNeedsLayout(objc::Object* self, objc::SEL) {
        UIView* v = view(self);
        v->needsLayout_ = true;
        if (v->layoutScheduled_) return;
        v->layoutScheduled_ = true;
        // As on the platform, the pass runs on the main queue's next turn unless someone forces it sooner.
        dispatch::mainQueue().async([weak = objc::WeakRef<UIView>(v)] {
            if (auto alive = weak.lock()) {
                alive->layoutScheduled_ = false;
                alive->layoutIfNeeded();
            }
        });
    }
    static void layoutIfNeeded(objc::Object* self, objc::SEL) {
        UIView* v = view(self);
        if (v->needsLayout_) {
            v->needsLayout_ = false;
            // A controller's view lets its controller in on its layout, before and after.
            auto controller = v->controller_.lock();
            if (controller) objc::send<void>(controller.get(), "viewWillLayoutSubviews");
            objc::send<void>(v, "layoutSubviews");
            if (controller) objc::send<void>(controller.get(), "viewDidLayoutSubviews");
        }
        for (auto subviews = v->subviews_; const auto& sub : subviews) sub->layoutIfNeeded();
    }
    static CGSize sizeThatFits(objc::Object* self, objc::SEL, CGSize) { return view(self)->bounds_.size; }
    static void sizeToFit(objc::Object* self, objc::SEL) {
        UIView* v = view(self);
        CGRect frame = v->frame();
        frame.size = v->sizeThatFits(frame.size);
        v->setFrame(frame);
    }

    // ---- geometry and touches

    static bool pointInside(objc::Object* self, objc::SEL, CGPoint point, objc::Object*) {
        return CGRectContainsPoint(view(self)->bounds_, point);
    }
    static objc::Ref<UIView> hitTest(objc::Object* self, objc::SEL, CGPoint point, UIEvent* event) {
        UIView* v = view(self);
        if (v->isHidden() || !v->isUserInteractionEnabled() || v->alpha() < 0.01 ||
            !v->pointInside(point, event))
            return nullptr;
        for (auto it = v->subviews_.rbegin(); it != v->subviews_.rend(); ++it)
            if (auto hit = (*it)->hitTest(fromSuperview(*it, point), event)) return hit;
        return objc::Ref<UIView>(v);
    }
    static CGPoint convertPointToView(objc::Object* self, objc::SEL, CGPoint point, UIView* other) {
        return view(self)->convertPointToView(point, other);
    }
    static CGPoint convertPointFromView(objc::Object* self, objc::SEL, CGPoint point, UIView* other) {
        return view(self)->convertPointFromView(point, other);
    }
    static CGRect convertRectToView(objc::Object* self, objc::SEL, CGRect rect, UIView* other) {
        return view(self)->convertRectToView(rect, other);
    }
    static CGRect convertRectFromView(objc::Object* self, objc::SEL, CGRect rect, UIView* other) {
        return other ? other->convertRectToView(rect, view(self))
                     : CGRect{view(self)->convertPointFromView(rect.origin, nullptr), rect.size};
    }

    static objc::Ref<NSArray> gestureRecognizers(objc::Object* self, objc::SEL) {
        return NSArray::make({view(self)->recognizers_.begin(), view(self)->recognizers_.end()});
    }
    static void addGestureRecognizer(objc::Object* self, objc::SEL, UIGestureRecognizer* recognizer) {
        if (!recognizer) return;
        if (auto previous = recognizer->view()) previous->removeGestureRecognizer(recognizer);
        view(self)->recognizers_.emplace_back(recognizer);
        recognizer->attachTo(view(self));
    }
    static void removeGestureRecognizer(objc::Object* self, objc::SEL, UIGestureRecognizer* recognizer) {
        auto& list = view(self)->recognizers_;
        auto found = std::find(list.begin(), list.end(), objc::Ref<UIGestureRecognizer>(recognizer));
        if (found == list.end()) return;
        recognizer->attachTo(nullptr);
        list.erase(found);
    }

    // An interaction belongs to one view at a time, and hears of each move.
    static objc::Ref<NSArray> interactions(objc::Object* self, objc::SEL) {
        return NSArray::make(view(self)->interactions_);
    }
    static void addInteraction(objc::Object* self, objc::SEL, objc::Object* interaction) {
        if (!interaction) return;
        if (auto previous = objc::send<objc::Ref<UIView>>(interaction, "view"))
            previous->removeInteraction(interaction);
        objc::send<void(objc::id)>(interaction, "willMoveToView:", self);
        view(self)->interactions_.emplace_back(interaction);
        objc::send<void(objc::id)>(interaction, "didMoveToView:", self);
    }
    static void removeInteraction(objc::Object* self, objc::SEL, objc::Object* interaction) {
        auto& list = view(self)->interactions_;
        auto found = std::find(list.begin(), list.end(), objc::Ref<>(interaction));
        if (found == list.end()) return;
        objc::Ref<> keep = *found;  // the view may hold the only reference
        objc::send<void(objc::id)>(interaction, "willMoveToView:", nullptr);
        list.erase(found);
        objc::send<void(objc::id)>(interaction, "didMoveToView:", nullptr);
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UIView> b("UIView", UIResponder::staticClass());
        addAccessors<&UIView::center_>(b, "center", "setCenter:");
        addAccessors<&UIView::transform_>(b, "transform", "setTransform:");
        addAccessors<&UIView::hidden_>(b, "isHidden", "setHidden:");
        addAccessors<&UIView::tag_>(b, "tag", "setTag:");
        addAccessors<&UIView::contentMode_>(b, "contentMode", "setContentMode:");
        addAccessors<&UIView::overrideStyle_>(b, "overrideUserInterfaceStyle",
                                              "setOverrideUserInterfaceStyle:");
        addAccessors<&UIView::backgroundColor_>(b, "backgroundColor", "setBackgroundColor:");
        addAccessors<&UIView::userInteractionEnabled_>(b, "isUserInteractionEnabled",
                                                       "setUserInteractionEnabled:");
        return b.method("initWithFrame:", initWithFrame)
            .method("frame", frame)
            .method("setFrame:", setFrame)
            .method("bounds", Accessor<&UIView::bounds_>::get)
            .method("setBounds:", setBounds)
            .method("alpha", Accessor<&UIView::alpha_>::get)
            .method("setAlpha:", setAlpha)
            .method("clipsToBounds", clipsToBounds)
            .method("setClipsToBounds:", setClipsToBounds)
            .method("layer", layer)
            .method("safeAreaInsets", safeAreaInsets)
            .method("superview", superview)
            .method("subviews", subviews)
            .method("window", window)
            .method("addSubview:", addSubview)
            .method("insertSubview:atIndex:", insertSubview)
            .method("removeFromSuperview", removeFromSuperview)
            .method("bringSubviewToFront:", bringSubviewToFront)
            .method("sendSubviewToBack:", sendSubviewToBack)
            .method("viewWithTag:", viewWithTag)
            .method("isDescendantOfView:", isDescendantOfView)
            .method("willMoveToSuperview:", nothingWith)
            .method("didMoveToSuperview", nothing)
            .method("willMoveToWindow:", nothingWith)
            .method("didMoveToWindow", nothing)
            .method("didAddSubview:", nothingWith)
            .method("willRemoveSubview:", nothingWith)
            .method("nextResponder", nextResponder)
            .method("traitCollection", traitCollection)
            .method("traitCollectionDidChange:", nothingWith)
            .method("setNeedsLayout", setNeedsLayout)
            .method("layoutIfNeeded", layoutIfNeeded)
            .method("layoutSubviews", nothing)
            .method("sizeThatFits:", sizeThatFits)
            .method("sizeToFit", sizeToFit)
            .method("pointInside:withEvent:", pointInside)
            .method("hitTest:withEvent:", hitTest)
            .method("convertPoint:toView:", convertPointToView)
            .method("convertPoint:fromView:", convertPointFromView)
            .method("convertRect:toView:", convertRectToView)
            .method("convertRect:fromView:", convertRectFromView)
            .method("gestureRecognizers", gestureRecognizers)
            .method("addGestureRecognizer:", addGestureRecognizer)
            .method("removeGestureRecognizer:", removeGestureRecognizer)
            .method("interactions", interactions)
            .method("addInteraction:", addInteraction)
            .method("removeInteraction:", removeInteraction)
            .get();
    }

    // The chain from the root down to `v`.
    static std::vector<const UIView*> pathFromRoot(const UIView* v) {
        std::vector<const UIView*> path;
        objc::Ref<UIView> keep;
        for (const UIView* at = v; at; at = keep.get()) {
            path.push_back(at);
            keep = at->superview_.lock();
        }
        std::reverse(path.begin(), path.end());
        return path;
    }
    static CGPoint toRoot(const UIView* v, CGPoint p) {
        auto path = pathFromRoot(v);
        for (auto it = path.rbegin(); it + 1 != path.rend(); ++it) p = toSuperview(*it, p);
        return p;
    }
    static CGPoint fromRoot(const UIView* v, CGPoint p) {
        auto path = pathFromRoot(v);
        for (auto it = path.begin() + 1; it != path.end(); ++it) p = fromSuperview(*it, p);
        return p;
    }
};

objc::Class UIView::staticClass() {
    static const objc::Class cls = UIViewMethods::define();
    return cls;
}

objc::Ref<UIView> UIView::make(CGRect frame, objc::Class cls) {
    auto view = objc::cast<UIView>(cls->createInstance());
    if (!view) throw std::logic_error(cls->name() + " is not a view class");
    objc::send<objc::Ref<>>(view.get(), "initWithFrame:", frame);
    return view;
}

UIView::UIView() {
    layer_->delegate_ = this;
}

UIView::~UIView() {
    layer_->delegate_ = nullptr;
}

objc::Ref<UIWindow> UIView::window() const {
    return objc::send<objc::Ref<UIWindow>>(this, "window");
}

bool UIView::isDescendantOfView(const UIView* view) const {
    if (!view) return false;
    auto path = UIViewMethods::pathFromRoot(this);
    return std::find(path.begin(), path.end(), view) != path.end();
}

// Both sides are related through their roots; views in different windows share the screen's coordinates,
// and every window sits at the screen's origin.
CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const {
    CGPoint inRoot = UIViewMethods::toRoot(this, point);
    return view ? UIViewMethods::fromRoot(view, inRoot) : inRoot;
}
CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const {
    CGPoint inRoot = view ? UIViewMethods::toRoot(view, point) : point;
    return UIViewMethods::fromRoot(this, inRoot);
}
CGRect UIView::convertRectToView(CGRect rect, const UIView* view) const {
    rect = CGRectStandardize(rect);
    CGPoint a = convertPointToView(rect.origin, view);
    CGPoint b = convertPointToView({CGRectGetMaxX(rect), CGRectGetMaxY(rect)}, view);
    return CGRectStandardize({a, {b.x - a.x, b.y - a.y}});
}

void UIView::addGestureRecognizer(UIGestureRecognizer* recognizer) {
    objc::send<void(objc::id)>(this, "addGestureRecognizer:", recognizer);
}
void UIView::removeGestureRecognizer(UIGestureRecognizer* recognizer) {
    objc::send<void(objc::id)>(this, "removeGestureRecognizer:", recognizer);
}

void UIView::setViewController(UIViewController* controller) {
    controller_ = controller;
}
objc::Ref<UIViewController> UIView::viewController() const {
    return controller_.lock();
}
