#include "platform/uikit/activity_view_controller.h"

#include "platform/uikit/accessor.h"

struct UIActivityViewControllerMethods {
    static objc::Ref<> initWithActivityItems(objc::Object* self, objc::SEL, NSArray* items, NSArray*) {
        if (!items) objc::raise("NSInvalidArgumentException", "activity items cannot be nil");
        auto me = objc::send<objc::Ref<>>(self, "init");
        static_cast<UIActivityViewController*>(self)->activityItems_ = items;
        return me;
    }

    static objc::Class define() {
        using Controller = UIActivityViewController;
        objc::ClassBuilder<Controller> b("UIActivityViewController", UIViewController::staticClass());
        uikit::addAccessors<&Controller::completion_>(b, "completionWithItemsHandler",
                                                      "setCompletionWithItemsHandler:");
        return b.method("initWithActivityItems:applicationActivities:", initWithActivityItems)
            .method("activityItems", uikit::Accessor<&Controller::activityItems_>::get)
            .get();
    }
};

objc::Class UIActivityViewController::staticClass() {
    static const objc::Class cls = UIActivityViewControllerMethods::define();
    return cls;
}

objc::Ref<UIActivityViewController> UIActivityViewController::make(NSArray* activityItems) {
    auto controller = staticClass()->createInstance();
    return objc::cast<UIActivityViewController>(objc::send<objc::Ref<>(objc::id, objc::id)>(
        controller.get(), "initWithActivityItems:applicationActivities:", activityItems, nullptr));
}

void UIActivityViewController::complete(std::string_view activityType) {
    objc::Ref<UIActivityViewController> keep(this);  // the presenter lets go of it while dismissing
    auto type = activityType.empty() ? nullptr : NSString::make(activityType);
    dismiss(true, Block<void()>::make([keep, type] {
                objc::Object* none = nullptr;
                invokeBlock(keep->completionWithItemsHandler().get(), static_cast<objc::Object*>(type.get()),
                            bool(type), none, none);
            }));
}

namespace {
[[maybe_unused]] const objc::Class registered = UIActivityViewController::staticClass();
}  // namespace
