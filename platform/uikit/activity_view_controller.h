#pragma once
// The share sheet: the items to share and a handler told which activity, if any, a person finished.
#include <string_view>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/view_controller.h"

class UIActivityViewController : public UIViewController {
public:
    static objc::Class staticClass();
    // initWithActivityItems:applicationActivities:; the app's own activities are not offered.
    static objc::Ref<UIActivityViewController> make(NSArray* activityItems);

    objc::Ref<NSArray> activityItems() const { return objc::send<objc::Ref<NSArray>>(this, "activityItems"); }
    // Receives the activity type (nil when cancelled), whether it completed, the returned items and an error.
    objc::Ref<NSBlock> completionWithItemsHandler() const {
        return objc::send<objc::Ref<NSBlock>>(this, "completionWithItemsHandler");
    }
    void setCompletionWithItemsHandler(NSBlock* handler) {
        objc::send<void(objc::id)>(this, "setCompletionWithItemsHandler:", handler);
    }

    // What a person does: the sheet goes away, then the handler runs. An empty type is a cancel.
    void complete(std::string_view activityType);

private:
    friend struct UIActivityViewControllerMethods;
    objc::Ref<NSArray> activityItems_;
    objc::Ref<NSBlock> completion_;
};
