#include "module/settings/setting_item.h"

#include "module/core/config/runtime_arguments.h"
#include "module/settings/field_accessors.h"
#include "platform/uikit/pasteboard.h"

using objc::Object;
using objc::Ref;
using objc::SEL;
using zn::argumentAs;
using zn::settings::kept;

namespace {

Ref<NSString> textOrNil(std::string_view text) {
    return text.empty() ? nullptr : NSString::make(text);
}

// A new instance through the designated initialiser; nil when that refuses an argument.
Ref<CSSettingItem> madeBy(objc::Class cls, Object* title, Object* iconName, Object* iconColor, Object* detail,
                          long type) {
    return objc::cast<CSSettingItem>(objc::send<Ref<>(objc::id, objc::id, objc::id, objc::id, long)>(
        cls->createInstance().get(), "initWithTitle:iconName:iconColor:detail:type:", title, iconName,
        iconColor, detail, type));
}

bool isBlockOrNil(Object* value) {
    return argumentAs<NSBlock>(value).has_value();
}

objc::Class classOf(Object* receiver) {
    return static_cast<objc::Class>(receiver);
}

}  // namespace

struct CSSettingItemMethods {
    static CSSettingItem* item(Object* self) { return static_cast<CSSettingItem*>(self); }

    // An argument of the wrong kind makes the initialiser and every factory give nil (runtime_arguments.h).
    static Ref<> init(Object* self, SEL, Object* title, Object* iconName, Object* iconColor, Object* detail,
                      long type) {
        if (!argumentAs<NSString>(title) || !argumentAs<NSString>(iconName) ||
            !argumentAs<UIColor>(iconColor) || !argumentAs<NSString>(detail))
            return nullptr;
        CSSettingItem* it = item(self);
        it->title_ = kept<NSString>(title);
        if (!it->title_) it->title_ = NSString::make("");
        it->iconName_ = kept<NSString>(iconName);
        it->iconColor_ = kept<UIColor>(iconColor);
        it->detail_ = kept<NSString>(detail);
        it->itemType_ = type;
        return Ref<>(self);
    }
    static void setTitle(Object* self, SEL, Object* title) {
        if (title && !objc::cast<NSString>(title)) return;  // another kind changes nothing
        item(self)->title_ = kept<NSString>(title);
        if (!item(self)->title_) item(self)->title_ = NSString::make("");
    }

    static Ref<> detailItem(Object* cls, SEL, Object* title, Object* iconName, Object* iconColor,
                            Object* detail) {
        return madeBy(classOf(cls), title, iconName, iconColor, detail, CSSettingItemTypeDetail);
    }
    static Ref<> actionItem(Object* cls, SEL, Object* title, Object* iconName, Object* iconColor) {
        return madeBy(classOf(cls), title, iconName, iconColor, nullptr, CSSettingItemTypeAction);
    }
    static Ref<> switchItem(Object* cls, SEL, Object* title, Object* iconName, Object* iconColor, bool on,
                            Object* changed) {
        if (!isBlockOrNil(changed)) return nullptr;
        auto made = madeBy(classOf(cls), title, iconName, iconColor, nullptr, CSSettingItemTypeSwitch);
        if (!made) return nullptr;
        made->switchValue_ = on;
        made->switchValueChanged_ = kept<NSBlock>(changed);
        return made;
    }
    static Ref<> inputItem(Object* cls, SEL, Object* title, Object* iconName, Object* iconColor,
                           Object* value, Object* placeholder, Object* changed) {
        if (!argumentAs<NSString>(placeholder) || !isBlockOrNil(changed)) return nullptr;
        auto made = madeBy(classOf(cls), title, iconName, iconColor, value, CSSettingItemTypeInput);
        if (!made) return nullptr;
        made->inputValue_ = kept<NSString>(value);
        made->inputPlaceholder_ = kept<NSString>(placeholder);
        made->inputValueChanged_ = kept<NSBlock>(changed);
        return made;
    }
    static Ref<> draggableItem(Object* cls, SEL, Object* title, Object* iconName, Object* iconColor,
                               long identifier, long sortIndex) {
        auto made = madeBy(classOf(cls), title, iconName, iconColor, nullptr, CSSettingItemTypeDraggable);
        if (!made) return nullptr;
        made->identifier_ = identifier;
        made->sortIndex_ = sortIndex;
        return made;
    }

    // Held through the call, so an action that rebuilds its page (and releases this item) finishes safely.
    static void performAction(Object* self, SEL) {
        const Ref<> keptItem(self);
        invokeBlock(Ref<NSBlock>(item(self)->actionBlock_).get());
    }
    static bool canPerformAction(Object* self, SEL) {
        const CSSettingItem* it = item(self);
        if (it->itemType() == CSSettingItemTypeSwitch) return false;
        return it->actionBlock_ || it->hasDetail();
    }
    static void copyItemDetail(Object* self, SEL) {
        if (item(self)->hasDetail()) UIPasteboard::generalPasteboard()->setString(item(self)->detail_.get());
    }

    static objc::Class define() {
        using zn::settings::addField;
        objc::ClassBuilder<CSSettingItem> b("CSSettingItem", objc::rootClass());
        addField<&CSSettingItem::switchValue_>(b, "switchValue", "setSwitchValue:");
        addField<&CSSettingItem::iconName_>(b, "iconName", "setIconName:");
        addField<&CSSettingItem::iconColor_>(b, "iconColor", "setIconColor:");
        addField<&CSSettingItem::detail_>(b, "detail", "setDetail:");
        addField<&CSSettingItem::switchValueChanged_>(b, "switchValueChanged", "setSwitchValueChanged:");
        addField<&CSSettingItem::inputValue_>(b, "inputValue", "setInputValue:");
        addField<&CSSettingItem::inputPlaceholder_>(b, "inputPlaceholder", "setInputPlaceholder:");
        addField<&CSSettingItem::inputValueChanged_>(b, "inputValueChanged", "setInputValueChanged:");
        addField<&CSSettingItem::actionBlock_>(b, "actionBlock", "setActionBlock:");
        addField<&CSSettingItem::cellConfigurationBlock_>(b, "cellConfigurationBlock",
                                                          "setCellConfigurationBlock:");
        addField<&CSSettingItem::identifier_>(b, "identifier", "setIdentifier:");
        addField<&CSSettingItem::sortIndex_>(b, "sortIndex", "setSortIndex:");
        return b.method("title", zn::settings::Field<&CSSettingItem::title_>::get)
            .method("setTitle:", setTitle)
            .method("itemType", zn::settings::Field<&CSSettingItem::itemType_>::get)
            .method("initWithTitle:iconName:iconColor:detail:type:", init)
            .classMethod("itemWithTitle:iconName:iconColor:detail:", detailItem)
            .classMethod("actionItemWithTitle:iconName:iconColor:", actionItem)
            .classMethod("switchItemWithTitle:iconName:iconColor:switchValue:valueChangedBlock:", switchItem)
            .classMethod(
                "inputItemWithTitle:iconName:iconColor:inputValue:inputPlaceholder:valueChangedBlock:",
                inputItem)
            .classMethod("draggableItemWithTitle:iconName:iconColor:identifier:sortIndex:", draggableItem)
            .method("performAction", performAction)
            .method("canPerformAction", canPerformAction)
            .method("copyItemDetail", copyItemDetail)
            .get();
    }
};

objc::Class CSSettingItem::staticClass() {
    static const objc::Class cls = CSSettingItemMethods::define();
    return cls;
}

Ref<CSSettingItem> CSSettingItem::item(std::string_view title, std::string_view iconName, UIColor* iconColor,
                                       std::string_view detail) {
    return objc::send<Ref<CSSettingItem>(objc::id, objc::id, objc::id, objc::id)>(
        staticClass(), "itemWithTitle:iconName:iconColor:detail:", textOrNil(title).get(),
        textOrNil(iconName).get(), iconColor, textOrNil(detail).get());
}

Ref<CSSettingItem> CSSettingItem::actionItem(std::string_view title, std::string_view iconName,
                                             UIColor* iconColor, std::function<void()> action) {
    auto made = objc::send<Ref<CSSettingItem>(objc::id, objc::id, objc::id)>(
        staticClass(), "actionItemWithTitle:iconName:iconColor:", textOrNil(title).get(),
        textOrNil(iconName).get(), iconColor);
    if (action) made->setActionBlock(std::move(action));
    return made;
}

Ref<CSSettingItem> CSSettingItem::switchItem(std::string_view title, std::string_view iconName,
                                             UIColor* iconColor, bool on, std::function<void(bool)> changed) {
    return objc::send<Ref<CSSettingItem>(objc::id, objc::id, objc::id, bool, objc::id)>(
        staticClass(),
        "switchItemWithTitle:iconName:iconColor:switchValue:valueChangedBlock:", textOrNil(title).get(),
        textOrNil(iconName).get(), iconColor, on,
        changed ? Block<void(bool)>::make(std::move(changed)).get() : nullptr);
}

Ref<CSSettingItem> CSSettingItem::inputItem(std::string_view title, std::string_view iconName,
                                            UIColor* iconColor, std::string_view value,
                                            std::string_view placeholder,
                                            std::function<void(NSString*)> changed) {
    return objc::send<Ref<CSSettingItem>(objc::id, objc::id, objc::id, objc::id, objc::id, objc::id)>(
        staticClass(), "inputItemWithTitle:iconName:iconColor:inputValue:inputPlaceholder:valueChangedBlock:",
        textOrNil(title).get(), textOrNil(iconName).get(), iconColor, NSString::make(value).get(),
        textOrNil(placeholder).get(),
        changed ? Block<void(objc::Object*)>::make([changed = std::move(changed)](objc::Object* text) {
                      changed(objc::cast<NSString>(text));
                  }).get()
                : nullptr);
}

Ref<CSSettingItem> CSSettingItem::draggableItem(std::string_view title, std::string_view iconName,
                                                UIColor* iconColor, long identifier, long sortIndex) {
    return objc::send<Ref<CSSettingItem>(objc::id, objc::id, objc::id, long, long)>(
        staticClass(),
        "draggableItemWithTitle:iconName:iconColor:identifier:sortIndex:", textOrNil(title).get(),
        textOrNil(iconName).get(), iconColor, identifier, sortIndex);
}

namespace {
[[maybe_unused]] const objc::Class registered = CSSettingItem::staticClass();
}  // namespace
