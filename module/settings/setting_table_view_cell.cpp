#include "module/settings/setting_table_view_cell.h"

#include <algorithm>

#include "module/settings/configurable.h"
#include "module/settings/field_accessors.h"
#include "platform/defaults/user_defaults.h"
#include "platform/uikit/font.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

namespace {

Ref<UIColor> color(std::string_view name) {
    return UIColor::named(name);
}

std::string text(const Ref<>& value) {
    return stringValue(value.get()).value_or("");
}

Ref<UIImage> iconNamed(std::string_view name) {
    if (auto symbol = UIImage::systemImage(name)) return symbol;
    return UIImage::named(name);
}

}  // namespace

struct CSSettingTableViewCellMethods {
    using Cell = CSSettingTableViewCell;
    static Cell* cell(Object* self) { return static_cast<Cell*>(self); }

    static void commonInit(Cell* c) {
        if (c->titleLabel_) return;
        UIView* content = c->contentView();
        objc::send<void>(c, "setSelectionStyle:", 0L);
        c->setBackgroundColor(color("clearColor").get());
        content->setBackgroundColor(color("clearColor").get());

        c->iconImageView_ = UIImageView::make(nullptr);
        c->iconImageView_->setContentMode(UIViewContentMode::scaleAspectFit);
        c->iconImageView_->layer()->setCornerRadius(8);
        c->iconImageView_->setTintColor(color("systemBlueColor").get());
        c->titleLabel_ = UILabel::make();
        c->titleLabel_->setFont(UIFont::systemFont(14, UIFontWeightSemibold).get());
        c->detailLabel_ = UILabel::make();
        c->detailLabel_->setFont(UIFont::systemFont(13).get());
        c->detailLabel_->setNumberOfLines(1);
        c->chevronImageView_ =
            UIImageView::make(objc::send<Ref<UIImage>>(Cell::staticClass(), "chevronImage").get());
        c->chevronImageView_->setTintColor(color("tertiaryLabelColor").get());
        c->chevronImageView_->setHidden(true);
        c->settingSwitch_ = UISwitch::make();
        c->settingSwitch_->setHidden(true);
        c->settingSwitch_->addTarget(c, objc::sel("handleSwitchValueChanged:"), UIControlEventValueChanged);
        for (UIView* part : std::initializer_list<UIView*>{c->iconImageView_.get(), c->titleLabel_.get(),
                                                           c->detailLabel_.get(), c->chevronImageView_.get(),
                                                           c->settingSwitch_.get()})
            content->addSubview(part);
        objc::send<void>(c, "updateAppearance");
    }

    static Ref<> initWithStyle(Object* self, SEL cmd, long, NSString* identifier) {
        auto me = objc::sendSuper<Ref<>(long, objc::id)>(
            Cell::staticClass(), self, cmd, 0L,
            identifier ? identifier : NSString::make(Cell::kReuseIdentifier).get());
        commonInit(cell(self));
        return me;
    }
    // No archives are read here: a cell from a coder is built as a fresh one.
    static Ref<> initWithCoder(Object* self, SEL, Object*) {
        return objc::send<Ref<>(long, objc::id)>(self, "initWithStyle:reuseIdentifier:", 0L, nullptr);
    }

    static void layoutSubviews(Object* self, SEL cmd) {
        objc::sendSuper<void>(Cell::staticClass(), self, cmd);
        Cell* c = cell(self);
        const CGSize size = c->contentView()->bounds().size;
        const double middle = size.height / 2;
        c->iconImageView_->setFrame(
            {{Cell::kMargin, middle - Cell::kIconSize / 2}, {Cell::kIconSize, Cell::kIconSize}});
        const double chevronX = size.width - Cell::kTrailing - Cell::kChevronSize.width;
        c->chevronImageView_->setFrame(
            {{chevronX, middle - Cell::kChevronSize.height / 2}, Cell::kChevronSize});
        const CGSize switchSize = c->settingSwitch_->bounds().size;
        c->settingSwitch_->setFrame(
            {{size.width - Cell::kTrailing - switchSize.width, middle - switchSize.height / 2}, switchSize});

        const double titleX =
            c->titleFollowsIcon_ ? Cell::kMargin + Cell::kIconSize + Cell::kTitleGap : Cell::kMargin;
        const double detailEnd = chevronX - Cell::kDetailGap;
        const CGSize titleFits = c->titleLabel_->sizeThatFits(size);
        const double titleWidth = std::clamp(titleFits.width, 0.0, std::max(0.0, detailEnd - titleX));
        c->titleLabel_->setFrame({{titleX, middle - titleFits.height / 2}, {titleWidth, titleFits.height}});
        const double detailX = titleX + titleWidth + Cell::kDetailGap;
        const double detailHeight = c->detailLabel_->sizeThatFits(size).height;
        c->detailLabel_->setFrame(
            {{detailX, middle - detailHeight / 2}, {std::max(0.0, detailEnd - detailX), detailHeight}});
    }

    static void alignDetail(Cell* c) {
        c->detailLabel_->setTextAlignment(c->shouldAlignRight_ ? NSTextAlignment::right
                                                               : NSTextAlignment::natural);
    }
    static void setShouldAlignRight(Object* self, SEL, bool right) {
        if (cell(self)->shouldAlignRight_ == right) return;
        cell(self)->shouldAlignRight_ = right;
        alignDetail(cell(self));
    }

    static void showIcon(Cell* c, const CSSettingItem* item) {
        const std::string name = item ? item->iconName() : std::string();
        c->titleFollowsIcon_ = !name.empty();
        if (name.empty()) {
            c->iconImageView_->setHidden(true);
            return;
        }
        auto image = iconNamed(name);
        c->iconImageView_->setImage(image.get());
        c->iconImageView_->setTintColor(item->iconColor() ? item->iconColor()
                                                          : color("systemBlueColor").get());
        c->iconImageView_->setBackgroundColor(color("clearColor").get());
        c->iconImageView_->setHidden(!image);
    }

    static void configureWithItem(Object* self, SEL, Object* item) {
        if (!zn::settings::isConfigurableItem(item)) return;
        Cell* c = cell(self);
        auto* setting = objc::cast<CSSettingItem>(item);
        c->currentItem_ = item;
        c->titleLabel_->setText(text(objc::send<Ref<>>(item, "title")));
        const std::string detail = text(objc::send<Ref<>>(item, "detail"));
        c->detailLabel_->setText(detail);
        c->detailLabel_->setHidden(detail.empty());
        alignDetail(c);
        c->setAccessoryView(nullptr);
        c->setAccessoryType(UITableViewCellAccessoryType::none);
        showIcon(c, setting);
        c->setNeedsLayout();
        c->layoutIfNeeded();
        c->chevronImageView_->setHidden(true);
        c->settingSwitch_->setHidden(true);
        if (!setting) return;
        switch (setting->itemType()) {
            case CSSettingItemTypeAction:
            case CSSettingItemTypeInput:
            case CSSettingItemTypeDraggable:
                c->chevronImageView_->setHidden(false);
                break;
            case CSSettingItemTypeSwitch:
                c->settingSwitch_->setOn(setting->switchValue(), false);
                c->settingSwitch_->setHidden(false);
                c->detailLabel_->setHidden(true);
                break;
            case CSSettingItemTypeDetail:
                break;
        }
        invokeBlock(setting->cellConfigurationBlock(), static_cast<Object*>(c));
    }

    static void prepareForReuse(Object* self, SEL cmd) {
        objc::sendSuper<void>(Cell::staticClass(), self, cmd);
        Cell* c = cell(self);
        c->currentItem_ = nullptr;
        c->detailLabel_->setText("");
        c->detailLabel_->setHidden(false);
        c->iconImageView_->setHidden(false);
        c->chevronImageView_->setHidden(true);
        c->settingSwitch_->setHidden(true);
        c->detailLabel_->setTextAlignment(NSTextAlignment::natural);
        c->titleFollowsIcon_ = true;
        c->setAccessoryView(nullptr);
        c->setAccessoryType(UITableViewCellAccessoryType::none);
        c->setNeedsLayout();
    }

    static void updateAppearance(Object* self, SEL) {
        cell(self)->titleLabel_->setTextColor(color("labelColor").get());
        cell(self)->detailLabel_->setTextColor(color("secondaryLabelColor").get());
    }
    static void traitCollectionDidChange(Object* self, SEL cmd, Object* previous) {
        objc::sendSuper<void(objc::id)>(Cell::staticClass(), self, cmd, previous);
        objc::send<void>(self, "updateAppearance");
    }

    static void handleSelection(Object* self, SEL) {
        auto& item = cell(self)->currentItem_;
        if (item && objc::respondsToSelector(item.get(), objc::sel("canPerformAction")) &&
            objc::send<bool>(item.get(), "canPerformAction"))
            objc::send<void>(item.get(), "performAction");
    }
    // Store first, then the page's callback, then the disk, so the callback's own writes are saved too. Many
    // pages rebuild themselves from inside the callback, releasing this row, its item and the running block:
    // all are held until the call is over.
    static void handleSwitchValueChanged(Object* self, SEL, Object* sender) {
        const Ref<> keptRow(self);
        const Ref<CSSettingItem> setting = objc::cast<CSSettingItem>(cell(self)->currentItem_.get());
        auto* toggle = objc::cast<UISwitch>(sender);
        if (!setting || !toggle) return;
        const bool on = toggle->isOn();
        objc::send<void>(setting.get(), "setSwitchValue:", on);
        const Ref<NSBlock> changed(setting->switchValueChanged());
        invokeBlock(changed.get(), on);
        NSUserDefaults::standardUserDefaults()->synchronize();
    }

    static void registerToTableView(Object* cls, SEL, Object* table) {
        if (auto* t = objc::cast<UITableView>(table))
            t->registerClass(static_cast<objc::Class>(cls), Cell::kReuseIdentifier);
    }
    static Ref<> reuseIdentifier(Object*, SEL) { return NSString::make(Cell::kReuseIdentifier); }
    static Ref<> chevronImage(Object*, SEL) {
        return UIImage::systemImage(
            "chevron.right", UIImageSymbolConfiguration::make(14, UIImageSymbolWeight::semibold).get());
    }

    static objc::Class define() {
        using zn::settings::Field;
        return objc::ClassBuilder<Cell>("CSSettingTableViewCell", UITableViewCell::staticClass())
            .method("initWithStyle:reuseIdentifier:", initWithStyle)
            .method("initWithCoder:", initWithCoder)
            .method("layoutSubviews", layoutSubviews)
            .method("shouldAlignRight", Field<&Cell::shouldAlignRight_>::get)
            .method("setShouldAlignRight:", setShouldAlignRight)
            .method("settingSwitch", Field<&Cell::settingSwitch_>::get)
            .method("iconImageView", Field<&Cell::iconImageView_>::get)
            .method("titleLabel", Field<&Cell::titleLabel_>::get)
            .method("detailLabel", Field<&Cell::detailLabel_>::get)
            .method("chevronImageView", Field<&Cell::chevronImageView_>::get)
            .method("currentItem", Field<&Cell::currentItem_>::get)
            .method("configureWithItem:", configureWithItem)
            .method("prepareForReuse", prepareForReuse)
            .method("updateAppearance", updateAppearance)
            .method("traitCollectionDidChange:", traitCollectionDidChange)
            .method("handleSelection", handleSelection)
            .method("handleSwitchValueChanged:", handleSwitchValueChanged)
            .classMethod("registerToTableView:", registerToTableView)
            .classMethod("reuseIdentifier", reuseIdentifier)
            .classMethod("chevronImage", chevronImage)
            .get();
    }
};

objc::Class CSSettingTableViewCell::staticClass() {
    static const objc::Class cls = CSSettingTableViewCellMethods::define();
    return cls;
}

Ref<CSSettingTableViewCell> CSSettingTableViewCell::make() {
    return objc::cast<CSSettingTableViewCell>(
        UITableViewCell::make(kReuseIdentifier, UITableViewCellStyle::normal, staticClass()));
}

namespace {
[[maybe_unused]] const objc::Class registered = CSSettingTableViewCell::staticClass();
}  // namespace
