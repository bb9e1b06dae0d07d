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

    // What a person reads on the item: its title, or the word for a system item ("Done", "Add" …);
    // empty for spaces and items that only show an image.
    std::string displayedTitle() const;
    // What a tap does: the action goes to the target, with the item as the sender when it takes one.
    void sendAction();

private:
    friend struct UIBarButtonItemMethods;
    objc::Ref<NSString> title_;
    objc::Ref<UIImage> image_;
    objc::Ref<UIView> customView_;
    objc::WeakRef<objc::Object> target_;
    objc::SEL action_ = nullptr;
    long style_ = 0, systemItem_ = -1;
    bool enabled_ = true;
};
