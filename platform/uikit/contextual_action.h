#pragma once
// Swipe actions: the buttons a row shows when swiped sideways, each with a handler that says, through its
// completion, whether it did its work, and the configuration that lists them for one edge of a row.
#include <string>
#include <vector>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/color.h"
#include "platform/uikit/image.h"

enum class UIContextualActionStyle : long { normal = 0, destructive = 1 };

class UIContextualAction : public objc::Object {
public:
    static objc::Class staticClass();
    // The handler receives the action, the view it was shown on, and a completion block taking a bool.
    using Handler = void(objc::Object* action, objc::Object* sourceView, objc::Object* completion);
    using Completion = void(bool);
    // contextualActionWithStyle:title:handler:
    static objc::Ref<UIContextualAction> make(UIContextualActionStyle style, std::string_view title,
                                              NSBlock* handler);

    std::string title() const;
    UIContextualActionStyle style() const {
        return static_cast<UIContextualActionStyle>(objc::send<long>(this, "style"));
    }
    objc::Ref<UIColor> backgroundColor() const {
        return objc::send<objc::Ref<UIColor>>(this, "backgroundColor");
    }
    void setBackgroundColor(UIColor* c) { objc::send<void(objc::id)>(this, "setBackgroundColor:", c); }
    objc::Ref<UIImage> image() const { return objc::send<objc::Ref<UIImage>>(this, "image"); }
    void setImage(UIImage* image) { objc::send<void(objc::id)>(this, "setImage:", image); }
    NSBlock* handler() const { return handler_.get(); }

private:
    friend struct UIContextualActionMethods;
    UIContextualAction() = default;
    long style_ = 0;
    objc::Ref<NSString> title_;
    objc::Ref<NSBlock> handler_;
    objc::Ref<UIColor> backgroundColor_;
    objc::Ref<UIImage> image_;
};

class UISwipeActionsConfiguration : public objc::Object {
public:
    static objc::Class staticClass();
    // configurationWithActions:, in order from the row's edge inwards.
    static objc::Ref<UISwipeActionsConfiguration> make(
        const std::vector<objc::Ref<UIContextualAction>>& actions);

    std::vector<objc::Ref<UIContextualAction>> actions() const;
    // Whether swiping all the way across performs the first action.
    bool performsFirstActionWithFullSwipe() const {
        return objc::send<bool>(this, "performsFirstActionWithFullSwipe");
    }
    void setPerformsFirstActionWithFullSwipe(bool p) {
        objc::send<void>(this, "setPerformsFirstActionWithFullSwipe:", p);
    }

private:
    friend struct UISwipeActionsConfigurationMethods;
    UISwipeActionsConfiguration() = default;
    objc::Ref<NSArray> actions_;
    bool performsFirstActionWithFullSwipe_ = true;
};
