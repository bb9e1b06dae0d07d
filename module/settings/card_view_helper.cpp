#include "module/settings/card_view_helper.h"

#include <algorithm>

#include "module/settings/card_appearance.h"
#include "module/settings/setting_table_view_cell.h"
#include "platform/uikit/font.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "platform/uikit/visual_effect_view.h"

using objc::Object;
using objc::Ref;
using objc::SEL;
using Tag = CSCardViewHelper::Tag;

namespace {

constexpr char kSettingItemKey[] = "settingItem";
constexpr CGSize kPlaceholderRightViewSize{30, 24};
constexpr double kTitleTop = 18, kTitleHeight = 22, kTitleGap = 12, kRightViewRoom = 140;

Ref<UIColor> clear() {
    return UIColor::named("clearColor");
}

Ref<UITableViewCell> freshCardCell(UITableView* table) {
    auto cell = table ? table->dequeueReusableCell(CSCardViewHelper::kCardCellIdentifier) : nullptr;
    if (!cell) {
        cell = UITableViewCell::make(CSCardViewHelper::kCardCellIdentifier);
        objc::send<void>(cell.get(), "setSelectionStyle:", 0L);
        cell->setBackgroundColor(clear().get());
    }
    for (auto subviews = cell->contentView()->subviews(); const auto& view : subviews)
        view->removeFromSuperview();
    return cell;
}

Ref<UIView> makeCard(double width, long itemCount, const UITraitCollection* traits) {
    auto card =
        UIView::make({{CSCardViewHelper::kInset, 0}, {width, CSCardViewHelper::cardCellHeight(itemCount)}});
    card->setTag(Tag::card);
    card->setClipsToBounds(false);
    card->setBackgroundColor(zn::settings::cardBackgroundColor().get());
    CALayer* layer = card->layer();
    layer->setCornerRadius(CSCardViewHelper::kCornerRadius);
    layer->setShadowColor(UIColor::named("blackColor").get());
    layer->setShadowOffset({0, 2});
    layer->setShadowRadius(8);
    layer->setShadowOpacity(zn::settings::cardShadowOpacity(traits));

    auto blur = UIVisualEffectView::make(UIBlurEffect::make(UIBlurEffectStyle::systemMaterial).get());
    blur->setFrame(card->bounds());
    blur->setAlpha(0.6);
    blur->layer()->setCornerRadius(CSCardViewHelper::kCornerRadius);
    blur->setClipsToBounds(true);
    blur->setTag(Tag::blur);
    card->addSubview(blur.get());

    auto container = UIView::make(card->bounds());
    container->setBackgroundColor(clear().get());
    container->setTag(Tag::container);
    card->addSubview(container.get());
    return card;
}

Ref<UILabel> makeTitle(NSString* title, double cardWidth) {
    auto label = UILabel::make(
        title ? title->utf8() : std::string(CSCardViewHelper::kDefaultTitle),
        {{CSCardViewHelper::kInset, kTitleTop}, {cardWidth - 2 * CSCardViewHelper::kInset, kTitleHeight}});
    label->setFont(UIFont::systemFont(16, UIFontWeightSemibold).get());
    label->setTextColor(zn::settings::cardTitleColor().get());
    label->setTag(Tag::title);
    return label;
}

// The width cap keeps 140 points of the title line for the title; on a narrow table it is 0, not negative.
void placeRightView(UIView* rightView, UILabel* title, UIView* container, double cardWidth) {
    CGSize size = rightView->bounds().size;
    if (size.width == 0 || size.height == 0) size = kPlaceholderRightViewSize;
    size.width = std::min(size.width, std::max(0.0, cardWidth - kRightViewRoom));
    rightView->setFrame(
        {{cardWidth - CSCardViewHelper::kInset - size.width, 20 + (24 - size.height) / 2}, size});
    rightView->setTag(Tag::rightView);
    container->addSubview(rightView);
    const double titleWidth = (cardWidth - 2 * CSCardViewHelper::kInset) - size.width - kTitleGap;
    if (titleWidth > 0) {
        CGRect frame = title->frame();
        frame.size.width = titleWidth;
        title->setFrame(frame);
    }
}

void addRow(UIView* container, CSSettingItem* item, long index, double cardWidth) {
    auto row = CSSettingTableViewCell::make();
    row->configure(item);
    row->setFrame(
        {{0, CSCardViewHelper::kRowsTop + CSCardViewHelper::kRowHeight * static_cast<double>(index)},
         {cardWidth, CSCardViewHelper::kRowHeight}});
    row->setTag(Tag::firstRow + index);
    row->layoutIfNeeded();
    auto tap = UITapGestureRecognizer::make(CSCardViewHelper::staticClass(), objc::sel("handleItemTap:"));
    tap->setCancelsTouchesInView(false);
    objc::setAssociatedObject(row.get(), kSettingItemKey, item);
    objc::setAssociatedObject(tap.get(), kSettingItemKey, item);
    row->addGestureRecognizer(tap.get());
    container->addSubview(row.get());
}

}  // namespace

struct CSCardViewHelperMethods {
    static Ref<> cardCell(Object*, SEL, Object* tableObject, Object*, Object* title, Object* items,
                          Object* rightView) {
        auto* table = objc::cast<UITableView>(tableObject);
        auto cell = freshCardCell(table);
        const double width = CSCardViewHelper::cardWidth(table ? table->bounds().size.width : 0);
        std::vector<Ref<CSSettingItem>> rows;
        if (auto* list = objc::cast<NSArray>(items))
            for (const auto& item : list->items())
                if (auto typed = objc::cast<CSSettingItem>(item)) rows.push_back(typed);

        auto card = makeCard(width, static_cast<long>(rows.size()),
                             table ? table->traitCollection().get() : UITraitCollection::current().get());
        UIView* container = card->viewWithTag(Tag::container).get();
        auto titleLabel = makeTitle(objc::cast<NSString>(title), width);
        container->addSubview(titleLabel.get());
        if (auto* right = objc::cast<UIView>(rightView))
            placeRightView(right, titleLabel.get(), container, width);
        for (std::size_t i = 0; i < rows.size(); ++i)
            addRow(container, rows[i].get(), static_cast<long>(i), width);
        cell->contentView()->addSubview(card.get());
        return cell;
    }
    // The item and its block are held through the call: a page may rebuild itself from its action.
    static void handleItemTap(Object*, SEL, Object* recognizer) {
        if (auto item = CSCardViewHelper::itemOf(recognizer))
            invokeBlock(Ref<NSBlock>(item->actionBlock()).get());
    }
    static double cardCellHeight(Object*, SEL, long count) {
        return CSCardViewHelper::kRowHeight * static_cast<double>(count) + CSCardViewHelper::kChromeHeight;
    }

    static objc::Class define() {
        return objc::ClassBuilder<CSCardViewHelper>("CSCardViewHelper", objc::rootClass())
            .classMethod("cardCellForTableView:atIndexPath:withTitle:items:rightView:", cardCell)
            .classMethod("handleItemTap:", handleItemTap)
            .classMethod("cardCellHeightForItemCount:", cardCellHeight)
            .get();
    }
};

objc::Class CSCardViewHelper::staticClass() {
    static const objc::Class cls = CSCardViewHelperMethods::define();
    return cls;
}

Ref<UITableViewCell> CSCardViewHelper::cardCell(UITableView* table, NSIndexPath* indexPath, NSString* title,
                                                NSArray* items, UIView* rightView) {
    return objc::send<Ref<UITableViewCell>(objc::id, objc::id, objc::id, objc::id, objc::id)>(
        staticClass(), "cardCellForTableView:atIndexPath:withTitle:items:rightView:", table, indexPath, title,
        items, rightView);
}

double CSCardViewHelper::cardCellHeight(long itemCount) {
    return objc::send<double>(staticClass(), "cardCellHeightForItemCount:", itemCount);
}

double CSCardViewHelper::cardWidth(double tableWidth) {
    return tableWidth > 0 ? tableWidth - 2 * kInset : kUnsizedCardWidth;
}

Ref<CSSettingItem> CSCardViewHelper::itemOf(const Object* rowOrRecognizer) {
    return objc::cast<CSSettingItem>(objc::getAssociatedObject(rowOrRecognizer, kSettingItemKey));
}

namespace {
[[maybe_unused]] const objc::Class registered = CSCardViewHelper::staticClass();
}  // namespace
