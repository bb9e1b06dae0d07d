#include "platform/uikit/contextual_action.h"

#include "platform/foundation/nsstring.h"
#include "platform/uikit/accessor.h"

struct UIContextualActionMethods {
    static objc::Ref<UIContextualAction> withStyle(objc::Object*, objc::SEL, long style, NSString* title,
                                                   NSBlock* handler) {
        auto* action = new UIContextualAction;
        action->setIsa(UIContextualAction::staticClass());
        action->style_ = style;
        action->title_ = title;
        action->handler_ = handler;
        return objc::Ref<UIContextualAction>::adopt(action);
    }

    static objc::Class define() {
        using uikit::Accessor;
        objc::ClassBuilder<UIContextualAction> b("UIContextualAction", objc::rootClass());
        uikit::addAccessors<&UIContextualAction::title_>(b, "title", "setTitle:");
        uikit::addAccessors<&UIContextualAction::backgroundColor_>(b, "backgroundColor",
                                                                   "setBackgroundColor:");
        uikit::addAccessors<&UIContextualAction::image_>(b, "image", "setImage:");
        return b.classMethod("contextualActionWithStyle:title:handler:", withStyle)
            .method("style", Accessor<&UIContextualAction::style_>::get)
            .method("handler", Accessor<&UIContextualAction::handler_>::get)
            .get();
    }
};

struct UISwipeActionsConfigurationMethods {
    static objc::Ref<UISwipeActionsConfiguration> withActions(objc::Object*, objc::SEL, NSArray* actions) {
        auto* configuration = new UISwipeActionsConfiguration;
        configuration->setIsa(UISwipeActionsConfiguration::staticClass());
        configuration->actions_ = actions ? objc::Ref<NSArray>(actions) : NSArray::make();
        return objc::Ref<UISwipeActionsConfiguration>::adopt(configuration);
    }

    static objc::Class define() {
        using uikit::Accessor;
        objc::ClassBuilder<UISwipeActionsConfiguration> b("UISwipeActionsConfiguration", objc::rootClass());
        uikit::addAccessors<&UISwipeActionsConfiguration::performsFirstActionWithFullSwipe_>(
            b, "performsFirstActionWithFullSwipe", "setPerformsFirstActionWithFullSwipe:");
        return b.classMethod("configurationWithActions:", withActions)
            .method("actions", Accessor<&UISwipeActionsConfiguration::actions_>::get)
            .get();
    }
};

objc::Class UIContextualAction::staticClass() {
    static const objc::Class cls = UIContextualActionMethods::define();
    return cls;
}
objc::Ref<UIContextualAction> UIContextualAction::make(UIContextualActionStyle style, std::string_view title,
                                                       NSBlock* handler) {
    return objc::send<objc::Ref<UIContextualAction>(long, objc::id, objc::id)>(
        staticClass(), "contextualActionWithStyle:title:handler:", static_cast<long>(style),
        NSString::make(title).get(), handler);
}
std::string UIContextualAction::title() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "title").get()).value_or("");
}

objc::Class UISwipeActionsConfiguration::staticClass() {
    static const objc::Class cls = UISwipeActionsConfigurationMethods::define();
    return cls;
}
objc::Ref<UISwipeActionsConfiguration> UISwipeActionsConfiguration::make(
    const std::vector<objc::Ref<UIContextualAction>>& actions) {
    return objc::send<objc::Ref<UISwipeActionsConfiguration>(objc::id)>(
        staticClass(), "configurationWithActions:", NSArray::make({actions.begin(), actions.end()}).get());
}
std::vector<objc::Ref<UIContextualAction>> UISwipeActionsConfiguration::actions() const {
    std::vector<objc::Ref<UIContextualAction>> out;
    if (auto list = objc::send<objc::Ref<NSArray>>(this, "actions"))
        for (const auto& item : list->items())
            if (auto action = objc::cast<UIContextualAction>(item)) out.push_back(action);
    return out;
}

namespace {
[[maybe_unused]] const objc::Class contextualActionClass = UIContextualAction::staticClass();
[[maybe_unused]] const objc::Class swipeConfigurationClass = UISwipeActionsConfiguration::staticClass();
}  // namespace
