#include "module/settings/setting_section.h"

#include "module/core/config/runtime_arguments.h"
#include "module/settings/field_accessors.h"

using objc::Object;
using objc::Ref;
using objc::SEL;
using zn::argumentAs;
using zn::settings::kept;

struct CSSettingSectionMethods {
    static CSSettingSection* section(Object* self) { return static_cast<CSSettingSection*>(self); }

    static void setItems(Object* self, SEL, Object* items) {
        if (items && !objc::cast<NSArray>(items)) return;  // another kind changes nothing
        section(self)->items_ = kept<NSArray>(items);
        if (!section(self)->items_) section(self)->items_ = NSArray::make();
    }
    // An argument of the wrong kind gives nil (runtime_arguments.h).
    static Ref<> make(Object* cls, SEL, Object* header, Object* items, bool allowsReordering,
                      Object* orderChanged) {
        if (!argumentAs<NSString>(header) || !argumentAs<NSArray>(items) ||
            !argumentAs<NSBlock>(orderChanged))
            return nullptr;
        auto made = objc::cast<CSSettingSection>(static_cast<objc::Class>(cls)->createInstance());
        made->header_ = kept<NSString>(header);
        made->items_ = NSArray::make();
        setItems(made.get(), nullptr, items);
        made->allowsReordering_ = allowsReordering;
        made->orderChangedBlock_ = kept<NSBlock>(orderChanged);
        return made;
    }
    static Ref<> makePlain(Object* cls, SEL, Object* header, Object* items) {
        return objc::send<Ref<>(objc::id, objc::id, bool, objc::id)>(
            cls, "sectionWithHeader:items:allowsReordering:orderChangedBlock:", header, items, false,
            nullptr);
    }

    static objc::Class define() {
        using zn::settings::addField;
        objc::ClassBuilder<CSSettingSection> b("CSSettingSection", objc::rootClass());
        addField<&CSSettingSection::allowsReordering_>(b, "allowsReordering", "setAllowsReordering:");
        addField<&CSSettingSection::header_>(b, "header", "setHeader:");
        addField<&CSSettingSection::orderChangedBlock_>(b, "orderChangedBlock", "setOrderChangedBlock:");
        return b.method("items", zn::settings::Field<&CSSettingSection::items_>::get)
            .method("setItems:", setItems)
            .classMethod("sectionWithHeader:items:allowsReordering:orderChangedBlock:", make)
            .classMethod("sectionWithHeader:items:", makePlain)
            .get();
    }
};

objc::Class CSSettingSection::staticClass() {
    static const objc::Class cls = CSSettingSectionMethods::define();
    return cls;
}

Ref<CSSettingSection> CSSettingSection::make(std::string_view header, std::vector<Ref<CSSettingItem>> items) {
    auto list = NSArray::make({items.begin(), items.end()});
    return objc::send<Ref<CSSettingSection>(objc::id, objc::id)>(
        staticClass(), "sectionWithHeader:items:", header.empty() ? nullptr : NSString::make(header).get(),
        list.get());
}

std::optional<std::string> CSSettingSection::header() const {
    return header_ ? std::optional(header_->utf8()) : std::nullopt;
}

std::vector<Ref<CSSettingItem>> CSSettingSection::settingItems() const {
    std::vector<Ref<CSSettingItem>> found;
    for (const auto& item : items_->items())
        if (auto typed = objc::cast<CSSettingItem>(item)) found.push_back(typed);
    return found;
}

namespace {
[[maybe_unused]] const objc::Class registered = CSSettingSection::staticClass();
}  // namespace
