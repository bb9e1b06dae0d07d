#pragma once
// CSSettingSection: a card of a settings page: an optional header over an ordered list of items.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/settings/setting_item.h"

class CSSettingSection : public objc::Object {
public:
    static objc::Class staticClass();
    // sectionWithHeader:items:; an empty header stands for none.
    static objc::Ref<CSSettingSection> make(std::string_view header, std::vector<objc::Ref<CSSettingItem>> items);

    bool allowsReordering() const { return allowsReordering_; }
    std::optional<std::string> header() const;
    NSArray* items() const { return items_.get(); }
    // The items that are CSSettingItems, in order.
    std::vector<objc::Ref<CSSettingItem>> settingItems() const;

private:
    friend struct CSSettingSectionMethods;
    bool allowsReordering_ = false;
    objc::Ref<NSString> header_;
    objc::Ref<NSArray> items_ = NSArray::make();
    objc::Ref<NSBlock> orderChangedBlock_;
};
