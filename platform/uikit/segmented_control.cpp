#include "platform/uikit/segmented_control.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/accessor.h"

struct UISegmentedControlMethods {
    static UISegmentedControl* control(objc::Object* self) { return static_cast<UISegmentedControl*>(self); }
    static long count(const UISegmentedControl* c) { return static_cast<long>(c->titles_.size()); }

    static void requireSegment(const UISegmentedControl* c, long index, std::string_view method) {
        if (index < 0 || index >= count(c))
            objc::raise("NSRangeException", std::string(method) + ": segment " + std::to_string(index) +
                                                " beyond " + std::to_string(count(c)) + " segments");
    }

    static objc::Ref<> initWithItems(objc::Object* self, objc::SEL, NSArray* items) {
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", CGRect{{0, 0}, {0, 32}});
        if (items)
            for (const auto& item : items->items())
                control(self)->titles_.emplace_back(NSString::make(stringValue(item.get()).value_or("")));
        return me;
    }
    static long numberOfSegments(objc::Object* self, objc::SEL) { return count(control(self)); }
    static objc::Ref<NSString> titleAt(objc::Object* self, objc::SEL, long index) {
        UISegmentedControl* c = control(self);
        return index >= 0 && index < count(c) ? c->titles_[static_cast<std::size_t>(index)] : nullptr;
    }
    static void setTitle(objc::Object* self, objc::SEL, NSString* title, long index) {
        requireSegment(control(self), index, "setTitle:forSegmentAtIndex:");
        control(self)->titles_[static_cast<std::size_t>(index)] = title;
    }
    static void insert(objc::Object* self, objc::SEL, NSString* title, long index, bool) {
        auto& titles = control(self)->titles_;
        long at = std::clamp(index, 0L, count(control(self)));
        titles.insert(titles.begin() + at, objc::Ref<NSString>(title));
        if (long& selected = control(self)->selected_; selected >= at) ++selected;
    }
    static void remove(objc::Object* self, objc::SEL, long index, bool) {
        UISegmentedControl* c = control(self);
        requireSegment(c, index, "removeSegmentAtIndex:animated:");
        c->titles_.erase(c->titles_.begin() + index);
        if (c->selected_ == index)
            c->selected_ = UISegmentedControlNoSegment;
        else if (c->selected_ > index)
            --c->selected_;
    }
    static void removeAll(objc::Object* self, objc::SEL) {
        control(self)->titles_.clear();
        control(self)->selected_ = UISegmentedControlNoSegment;
    }
    static void setSelected(objc::Object* self, objc::SEL, long index) {
        if (index != UISegmentedControlNoSegment)
            requireSegment(control(self), index, "setSelectedSegmentIndex:");
        control(self)->selected_ = index;
    }

    static void touchesEnded(objc::Object* self, objc::SEL cmd, objc::Object* touches, UIEvent* event) {
        UISegmentedControl* c = control(self);
        double width = c->bounds().size.width;
        if (c->isEnabled() && event && !event->touches().empty() && count(c) > 0 && width > 0) {
            CGPoint at = event->touches().front()->locationInView(c);
            long segment = static_cast<long>(std::floor(at.x / (width / static_cast<double>(count(c)))));
            if (c->pointInside(at, event) && segment != c->selected_) {
                c->setSelectedSegmentIndex(segment);
                c->sendActionsForControlEvents(UIControlEventValueChanged);
            }
        }
        objc::sendSuper<void(objc::id, objc::id)>(UISegmentedControl::staticClass(), self, cmd, touches,
                                                  event);
    }

    static objc::Class define() {
        return objc::ClassBuilder<UISegmentedControl>("UISegmentedControl", UIControl::staticClass())
            .method("initWithItems:", initWithItems)
            .method("numberOfSegments", numberOfSegments)
            .method("titleForSegmentAtIndex:", titleAt)
            .method("setTitle:forSegmentAtIndex:", setTitle)
            .method("insertSegmentWithTitle:atIndex:animated:", insert)
            .method("removeSegmentAtIndex:animated:", remove)
            .method("removeAllSegments", removeAll)
            .method("selectedSegmentIndex", uikit::Accessor<&UISegmentedControl::selected_>::get)
            .method("setSelectedSegmentIndex:", setSelected)
            .method("touchesEnded:withEvent:", touchesEnded)
            .method("_ownsSingleTap", UIControl::ownsSingleTapWhenEnabled)
            .get();
    }
};

objc::Class UISegmentedControl::staticClass() {
    static const objc::Class cls = UISegmentedControlMethods::define();
    return cls;
}

[[maybe_unused]] const objc::Class registered = UISegmentedControl::staticClass();

objc::Ref<UISegmentedControl> UISegmentedControl::make(const std::vector<std::string>& titles) {
    std::vector<objc::Ref<>> items;
    for (const auto& title : titles) items.emplace_back(NSString::make(title));
    auto made = objc::cast<UISegmentedControl>(staticClass()->createInstance());
    return objc::send<objc::Ref<UISegmentedControl>(objc::id)>(made.get(),
                                                               "initWithItems:", NSArray::make(items).get());
}

std::string UISegmentedControl::titleForSegment(long index) const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "titleForSegmentAtIndex:", index).get())
        .value_or("");
}
void UISegmentedControl::setTitle(std::string_view title, long index) {
    objc::send<void(objc::id, long)>(this, "setTitle:forSegmentAtIndex:", NSString::make(title).get(), index);
}
void UISegmentedControl::insertSegment(std::string_view title, long index) {
    objc::send<void(objc::id, long, bool)>(
        this, "insertSegmentWithTitle:atIndex:animated:", NSString::make(title).get(), index, false);
}

CGRect UISegmentedControl::rectForSegment(long index) const {
    CGRect b = bounds();
    double width = b.size.width / static_cast<double>(std::max(1L, numberOfSegments()));
    return {{CGRectGetMinX(b) + width * static_cast<double>(index), CGRectGetMinY(b)},
            {width, b.size.height}};
}
