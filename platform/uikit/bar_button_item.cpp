#include "platform/uikit/bar_button_item.h"

#include <array>

#include "platform/foundation/nsstring.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/application.h"

namespace {

// The words a person reads, or hears, for each system item, in the order of UIBarButtonSystemItem.
constexpr std::array<std::string_view, 25> kSystemItemWords = {
    "Done",  "Cancel",   "Edit",         "Save",   "Add",     "",     "",       "Compose", "Reply",
    "Share", "Organize", "Bookmarks",    "Search", "Refresh", "Stop", "Camera", "Delete",  "Play",
    "Pause", "Rewind",   "Fast Forward", "Undo",   "Redo",    "",     "Close"};

}  // namespace

struct UIBarButtonItemMethods {
    static UIBarButtonItem* item(objc::Object* self) { return static_cast<UIBarButtonItem*>(self); }
    static objc::Ref<> aim(objc::Object* self, long style, objc::Object* target, objc::SEL action) {
        item(self)->style_ = style;
        item(self)->target_ = target;
        item(self)->action_ = action;
        return objc::Ref<>(self);
    }
    static objc::Ref<> initWithTitle(objc::Object* self, objc::SEL, NSString* title, long style,
                                     objc::Object* target, objc::SEL action) {
        item(self)->title_ = title;
        return aim(self, style, target, action);
    }
    static objc::Ref<> initWithImage(objc::Object* self, objc::SEL, UIImage* image, long style,
                                     objc::Object* target, objc::SEL action) {
        item(self)->image_ = image;
        return aim(self, style, target, action);
    }
    static objc::Ref<> initWithSystemItem(objc::Object* self, objc::SEL, long systemItem,
                                          objc::Object* target, objc::SEL action) {
        if (systemItem < 0 || systemItem >= static_cast<long>(kSystemItemWords.size()))
            objc::raise("NSInvalidArgumentException",
                        "no system bar button item " + std::to_string(systemItem));
        item(self)->systemItem_ = systemItem;
        return aim(self, static_cast<long>(UIBarButtonItemStyle::plain), target, action);
    }
    static objc::Ref<> initWithCustomView(objc::Object* self, objc::SEL, UIView* view) {
        item(self)->customView_ = view;
        return objc::Ref<>(self);
    }
    static objc::Ref<> target(objc::Object* self, objc::SEL) { return item(self)->target_.lock(); }
    static void setTarget(objc::Object* self, objc::SEL, objc::Object* target) {
        item(self)->target_ = target;
    }
    // The bar that shows the item lays it out anew, as it now is.
    static void showChange(objc::Object* self) {
        if (auto shown = item(self)->shownIn_.lock())
            if (auto bar = shown->superview()) bar->setNeedsLayout();
    }
    static objc::Ref<UIView> view(objc::Object* self, objc::SEL) {
        if (auto custom = item(self)->customView_) return custom;
        return item(self)->shownIn_.lock();
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UIBarButtonItem> b("UIBarButtonItem", objc::rootClass());
        addAccessors<&UIBarButtonItem::title_, showChange>(b, "title", "setTitle:");
        addAccessors<&UIBarButtonItem::image_, showChange>(b, "image", "setImage:");
        addAccessors<&UIBarButtonItem::style_, showChange>(b, "style", "setStyle:");
        addAccessors<&UIBarButtonItem::action_>(b, "action", "setAction:");
        addAccessors<&UIBarButtonItem::customView_>(b, "customView", "setCustomView:");
        addAccessors<&UIBarButtonItem::enabled_, showChange>(b, "isEnabled", "setEnabled:");
        addAccessors<&UIBarButtonItem::width_, showChange>(b, "width", "setWidth:");
        return b.method("initWithTitle:style:target:action:", initWithTitle)
            .method("initWithImage:style:target:action:", initWithImage)
            .method("initWithBarButtonSystemItem:target:action:", initWithSystemItem)
            .method("initWithCustomView:", initWithCustomView)
            .method("target", target)
            .method("setTarget:", setTarget)
            .method("view", view)
            .get();
    }
};

objc::Class UIBarButtonItem::staticClass() {
    static const objc::Class cls = UIBarButtonItemMethods::define();
    return cls;
}

namespace {
objc::Ref<UIBarButtonItem> allocate() {
    return objc::cast<UIBarButtonItem>(UIBarButtonItem::staticClass()->createInstance());
}
}  // namespace

objc::Ref<UIBarButtonItem> UIBarButtonItem::make(std::string_view title, objc::Object* target,
                                                 objc::SEL action, UIBarButtonItemStyle style) {
    return objc::cast<UIBarButtonItem>(objc::send<objc::Ref<>(objc::id, long, objc::id, objc::SEL)>(
        allocate().get(), "initWithTitle:style:target:action:", NSString::make(title).get(),
        static_cast<long>(style), target, action));
}
objc::Ref<UIBarButtonItem> UIBarButtonItem::make(UIImage* image, objc::Object* target, objc::SEL action,
                                                 UIBarButtonItemStyle style) {
    return objc::cast<UIBarButtonItem>(objc::send<objc::Ref<>(objc::id, long, objc::id, objc::SEL)>(
        allocate().get(), "initWithImage:style:target:action:", image, static_cast<long>(style), target,
        action));
}
objc::Ref<UIBarButtonItem> UIBarButtonItem::make(UIBarButtonSystemItem item, objc::Object* target,
                                                 objc::SEL action) {
    return objc::cast<UIBarButtonItem>(objc::send<objc::Ref<>(long, objc::id, objc::SEL)>(
        allocate().get(), "initWithBarButtonSystemItem:target:action:", static_cast<long>(item), target,
        action));
}
objc::Ref<UIBarButtonItem> UIBarButtonItem::make(UIView* customView) {
    return objc::cast<UIBarButtonItem>(
        objc::send<objc::Ref<>(objc::id)>(allocate().get(), "initWithCustomView:", customView));
}

std::string UIBarButtonItem::title() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "title").get()).value_or("");
}
void UIBarButtonItem::setTitle(std::string_view title) {
    objc::send<void(objc::id)>(this, "setTitle:", NSString::make(title).get());
}
std::optional<UIBarButtonSystemItem> UIBarButtonItem::systemItem() const {
    if (systemItem_ < 0) return std::nullopt;
    return static_cast<UIBarButtonSystemItem>(systemItem_);
}
std::string UIBarButtonItem::displayedTitle() const {
    if (auto own = title(); !own.empty()) return own;
    return systemItem_ < 0 ? "" : std::string(kSystemItemWords[static_cast<std::size_t>(systemItem_)]);
}
bool UIBarButtonItem::sendAction(UIEvent* event) {
    return UIApplication::sharedApplication()->sendAction(action(), target().get(), this, event);
}

namespace {
[[maybe_unused]] const objc::Class barButtonItemClass = UIBarButtonItem::staticClass();
}  // namespace
