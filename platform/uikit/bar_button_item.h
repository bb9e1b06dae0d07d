#pragma once
// Bar button items: the buttons of navigation bars and toolbars. An item has a title, an image, a system
// look or a custom view, and sends its action to its target when tapped.
#include <optional>
#include <string>

#include "platform/foundation/nsstring.h"
#include "platform/uikit/image.h"
#include "platform/uikit/view.h"

enum class UIBarButtonItemStyle : long { plain = 0, bordered = 1, done = 2 };
enum class UIBarButtonSystemItem : long {
    done,
    cancel,
    edit,
    save,
    add,
    flexibleSpace,
    fixedSpace,
    compose,
    reply,
    action,
    organize,
    bookmarks,
    search,
    refresh,
    stop,
    camera,
    trash,
    play,
    pause,
    rewind,
    fastForward,
    undo,
    redo,
    pageCurl,
    close
};

class UIBarButtonItem : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithTitle:style:target:action:
    static objc::Ref<UIBarButtonItem> make(std::string_view title, objc::Object* target = nullptr,
                                           objc::SEL action = nullptr,
                                           UIBarButtonItemStyle style = UIBarButtonItemStyle::plain);
    // initWithImage:style:target:action:
    static objc::Ref<UIBarButtonItem> make(UIImage* image, objc::Object* target = nullptr,
                                           objc::SEL action = nullptr,
                                           UIBarButtonItemStyle style = UIBarButtonItemStyle::plain);
    // initWithBarButtonSystemItem:target:action:
    static objc::Ref<UIBarButtonItem> make(UIBarButtonSystemItem item, objc::Object* target = nullptr,
                                           objc::SEL action = nullptr);
    // initWithCustomView:
    static objc::Ref<UIBarButtonItem> make(UIView* customView);

    std::string title() const;  // empty when none
    void setTitle(std::string_view title);
    objc::Ref<UIImage> image() const { return objc::send<objc::Ref<UIImage>>(this, "image"); }
    UIBarButtonItemStyle style() const {
        return static_cast<UIBarButtonItemStyle>(objc::send<long>(this, "style"));
    }
    objc::Ref<> target() const { return objc::send<objc::Ref<>>(this, "target"); }
    objc::SEL action() const { return objc::send<objc::SEL>(this, "action"); }
    objc::Ref<UIView> customView() const { return objc::send<objc::Ref<UIView>>(this, "customView"); }
    bool isEnabled() const { return objc::send<bool>(this, "isEnabled"); }
    void setEnabled(bool e) { objc::send<void>(this, "setEnabled:", e); }
    std::optional<UIBarButtonSystemItem> systemItem() const;
    // The width a fixed space keeps (0: none) or a button takes at least.
    double width() const { return objc::send<double>(this, "width"); }
    void setWidth(double w) { objc::send<void>(this, "setWidth:", w); }
    // The view a bar shows the item with, nil until a bar lays it out; a nil-target action starts up the
    // responder chain there.
    objc::Ref<UIView> view() const { return objc::send<objc::Ref<UIView>>(this, "view"); }
    void setShownIn(UIView* view) { shownIn_ = view; }

    // What a person reads on the item: its title, or the word for a system item ("Done", "Add" …);
    // empty for spaces and items that only show an image.
    std::string displayedTitle() const;
    // What a tap does: the action goes through UIApplication sendAction:to:from:forEvent: with the item as
    // the sender, to its target or, without one, up the responder chain. Whether anyone took it.
    bool sendAction(UIEvent* event = nullptr);

private:
    friend struct UIBarButtonItemMethods;
    objc::Ref<NSString> title_;
    objc::Ref<UIImage> image_;
    objc::Ref<UIView> customView_;
    objc::WeakRef<objc::Object> target_;
    objc::WeakRef<UIView> shownIn_;
    double width_ = 0;
    objc::SEL action_ = nullptr;
    long style_ = 0, systemItem_ = -1;
    bool enabled_ = true;
};
