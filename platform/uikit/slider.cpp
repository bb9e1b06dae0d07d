#include "platform/uikit/slider.h"

#include <algorithm>

#include "platform/uikit/accessor.h"

namespace {

double touchX(UIView* view, UIEvent* event) {
    return event->touches().front()->locationInView(view).x;
}
double trackLength(const UIView* view) {
    return view->bounds().size.width - UISlider::kThumbSize;
}

}  // namespace

struct UISliderMethods {
    static UISlider* slider(objc::Object* self) { return static_cast<UISlider*>(self); }

    static float clamped(const UISlider* s, float value) {
        return std::clamp(value, s->minimum_, s->maximum_);
    }

    static void setValueAnimated(objc::Object* self, objc::SEL, float value, bool) {
        slider(self)->value_ = clamped(slider(self), value);
    }
    static void setValue(objc::Object* self, objc::SEL, float value) { slider(self)->setValue(value); }
    // A changed range pulls the value back inside it.
    static void setMinimum(objc::Object* self, objc::SEL, float minimum) {
        UISlider* s = slider(self);
        s->minimum_ = minimum;
        s->maximum_ = std::max(s->maximum_, minimum);
        s->setValue(s->value_);
    }
    static void setMaximum(objc::Object* self, objc::SEL, float maximum) {
        UISlider* s = slider(self);
        s->maximum_ = maximum;
        s->minimum_ = std::min(s->minimum_, maximum);
        s->setValue(s->value_);
    }

    // The thumb follows the finger: the track's length spans the whole range.
    static void touchesBegan(objc::Object* self, objc::SEL, objc::Object*, UIEvent* event) {
        UISlider* s = slider(self);
        if (!s->isEnabled() || !event || event->touches().empty()) return;
        objc::send<void>(self, "setHighlighted:", true);
        s->dragStartValue_ = s->value_;
        s->dragStartX_ = touchX(s, event);
        s->draggedChange_ = false;
        s->sendActionsForControlEvents(UIControlEventTouchDown);
    }
    static void touchesMoved(objc::Object* self, objc::SEL, objc::Object*, UIEvent* event) {
        UISlider* s = slider(self);
        double length = trackLength(s);
        if (!s->isHighlighted() || !event || event->touches().empty() || length <= 0) return;
        double moved = (touchX(s, event) - s->dragStartX_) / length * (s->maximum_ - s->minimum_);
        float before = s->value_;
        s->setValue(static_cast<float>(s->dragStartValue_ + moved));
        if (s->value_ == before) return;
        s->draggedChange_ = true;
        if (s->continuous_) s->sendActionsForControlEvents(UIControlEventValueChanged);
    }
    static void touchesEnded(objc::Object* self, objc::SEL cmd, objc::Object* touches, UIEvent* event) {
        UISlider* s = slider(self);
        if (!s->isHighlighted()) return;
        if (s->draggedChange_ && !s->continuous_) s->sendActionsForControlEvents(UIControlEventValueChanged);
        objc::sendSuper<void(objc::id, objc::id)>(UISlider::staticClass(), self, cmd, touches, event);
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UISlider> b("UISlider", UIControl::staticClass());
        addAccessors<&UISlider::continuous_>(b, "isContinuous", "setContinuous:");
        return b.method("value", Accessor<&UISlider::value_>::get)
            .method("setValue:", setValue)
            .method("setValue:animated:", setValueAnimated)
            .method("minimumValue", Accessor<&UISlider::minimum_>::get)
            .method("setMinimumValue:", setMinimum)
            .method("maximumValue", Accessor<&UISlider::maximum_>::get)
            .method("setMaximumValue:", setMaximum)
            .method("touchesBegan:withEvent:", touchesBegan)
            .method("touchesMoved:withEvent:", touchesMoved)
            .method("touchesEnded:withEvent:", touchesEnded)
            .get();
    }
};

objc::Class UISlider::staticClass() {
    static const objc::Class cls = UISliderMethods::define();
    return cls;
}

[[maybe_unused]] const objc::Class registered = UISlider::staticClass();

objc::Ref<UISlider> UISlider::make(CGRect frame) {
    return objc::cast<UISlider>(UIView::make(frame, staticClass()));
}

CGPoint UISlider::thumbCenter(float value) const {
    CGRect b = bounds();
    float range = maximumValue() - minimumValue();
    double fraction = range > 0 ? (value - minimumValue()) / range : 0;
    return {CGRectGetMinX(b) + kThumbSize / 2 + fraction * std::max(0.0, trackLength(this)),
            CGRectGetMidY(b)};
}
