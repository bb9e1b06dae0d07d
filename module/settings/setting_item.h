#pragma once
// CSSettingItem: one row of a settings page as data: what it shows, which kind of row it is, and the callbacks
// that carry its behaviour. The model knows no configuration keys: a page reads a key when it builds an item
// and writes it inside the item's callback.
#include <functional>
#include <string>
#include <string_view>

#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/objc/runtime.h"
#include "platform/uikit/color.h"

class UIView;

enum CSSettingItemType : long {
    CSSettingItemTypeDetail = 0,
    CSSettingItemTypeAction = 1,
    CSSettingItemTypeSwitch = 2,
    CSSettingItemTypeInput = 3,
    CSSettingItemTypeDraggable = 5,
};

class CSSettingItem : public objc::Object {
public:
    static objc::Class staticClass();

    // The factories, each sending the class operation of the same name; empty text stands for nil.
    static objc::Ref<CSSettingItem> item(std::string_view title, std::string_view iconName, UIColor* iconColor,
                                         std::string_view detail);
    static objc::Ref<CSSettingItem> actionItem(std::string_view title, std::string_view iconName, UIColor* iconColor,
                                               std::function<void()> action = {});
    static objc::Ref<CSSettingItem> switchItem(std::string_view title, std::string_view iconName, UIColor* iconColor,
                                               bool on, std::function<void(bool)> changed);
    static objc::Ref<CSSettingItem> inputItem(std::string_view title, std::string_view iconName, UIColor* iconColor,
                                              std::string_view value, std::string_view placeholder,
                                              std::function<void(NSString*)> changed = {});
    static objc::Ref<CSSettingItem> draggableItem(std::string_view title, std::string_view iconName,
                                                  UIColor* iconColor, long identifier, long sortIndex);

    bool switchValue() const { return switchValue_; }
    std::string title() const { return title_->utf8(); }
    std::string iconName() const { return iconName_ ? iconName_->utf8() : std::string(); }
    UIColor* iconColor() const { return iconColor_.get(); }
    std::string detail() const { return detail_ ? detail_->utf8() : std::string(); }
    bool hasDetail() const { return detail_ && !detail_->utf8().empty(); }
    CSSettingItemType itemType() const { return static_cast<CSSettingItemType>(itemType_); }
    std::string inputValue() const { return inputValue_ ? inputValue_->utf8() : std::string(); }
    std::string inputPlaceholder() const { return inputPlaceholder_ ? inputPlaceholder_->utf8() : std::string(); }
    long identifier() const { return identifier_; }
    long sortIndex() const { return sortIndex_; }
    NSBlock* switchValueChanged() const { return switchValueChanged_.get(); }
    NSBlock* actionBlock() const { return actionBlock_.get(); }
    NSBlock* cellConfigurationBlock() const { return cellConfigurationBlock_.get(); }

    void setDetail(std::string_view detail) { objc::send<void(objc::id)>(this, "setDetail:", NSString::make(detail).get()); }
    void setActionBlock(std::function<void()> action) {
        objc::send<void(objc::id)>(this, "setActionBlock:", Block<void()>::make(std::move(action)).get());
    }
    void setCellConfigurationBlock(std::function<void(objc::Object* cell)> configure) {
        objc::send<void(objc::id)>(this, "setCellConfigurationBlock:",
                                   Block<void(objc::Object*)>::make(std::move(configure)).get());
    }

    void performAction() { objc::send<void>(this, "performAction"); }
    bool canPerformAction() const { return objc::send<bool>(this, "canPerformAction"); }
    void copyItemDetail() { objc::send<void>(this, "copyItemDetail"); }

private:
    friend struct CSSettingItemMethods;
    bool switchValue_ = false;
    objc::Ref<NSString> title_ = NSString::make("");
    objc::Ref<NSString> iconName_;
    objc::Ref<UIColor> iconColor_;
    objc::Ref<NSString> detail_;
    long itemType_ = CSSettingItemTypeDetail;
    objc::Ref<NSBlock> switchValueChanged_;
    objc::Ref<NSString> inputValue_, inputPlaceholder_;
    objc::Ref<NSBlock> inputValueChanged_, actionBlock_, cellConfigurationBlock_;
    long identifier_ = NSNotFound, sortIndex_ = NSNotFound;
};
