#include "module/settings/card_table_view_controller.h"

#include "module/settings/card_appearance.h"
#include "module/settings/card_view_helper.h"
#include "module/settings/field_accessors.h"
#include "module/settings/setting_table_view_cell.h"
#include "module/settings/settings_functions.h"
#include "platform/uikit/font.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

namespace {

constexpr double kFooterTextInset = 6, kFooterSideInset = 20;

CSCardTableViewController* page(Object* self) {
    return static_cast<CSCardTableViewController*>(self);
}

Ref<CSSettingSection> sectionAt(Object* self, long index) {
    auto sections = objc::send<Ref<NSArray>>(self, "sections");
    if (!sections || index < 0 || index >= static_cast<long>(sections->count())) return nullptr;
    return objc::cast<CSSettingSection>(sections->items()[static_cast<std::size_t>(index)]);
}

long itemCount(Object* self, long section) {
    auto found = sectionAt(self, section);
    return found ? static_cast<long>(found->items()->count()) : 0;
}

double topPadding(Object* self, long section) {
    return objc::send<double>(self, "topPaddingForSection:", section);
}
double bottomPadding(Object* self, long section) {
    return objc::send<double>(self, "bottomPaddingForSection:", section);
}

std::string footerText(Object* self, Object* table, long section) {
    return stringValue(
               objc::send<Ref<>(objc::id, long)>(self, "tableView:titleForFooterInSection:", table, section))
        .value_or("");
}

Ref<UILabel> footerLabel(const std::string& text, double tableWidth) {
    auto label = UILabel::make(text);
    label->setNumberOfLines(0);
    label->setFont(UIFont::systemFont(13).get());
    label->setTextColor(UIColor::named("secondaryLabelColor").get());
    const double width = CSCardViewHelper::cardWidth(tableWidth);
    const double height = label->sizeThatFits({width, 0}).height;
    label->setFrame({{kFooterSideInset, kFooterTextInset}, {width, height}});
    return label;
}

}  // namespace

struct CSCardTableViewControllerMethods {
    static void viewDidLoad(Object* self, SEL cmd) {
        objc::sendSuper<void>(CSCardTableViewController::staticClass(), self, cmd);
        CSSettingTableViewCell::registerTo(page(self)->tableView().get());
    }
    static void setSections(Object* self, SEL, Object* sections) {
        if (sections && !objc::cast<NSArray>(sections)) return;  // another kind changes nothing
        page(self)->sections_ = objc::cast<NSArray>(sections);
        if (!page(self)->sections_) page(self)->sections_ = NSArray::make();
    }

    // ---- what a page may override

    static void configureAppearanceWithTitle(Object* self, SEL, Object* title) {
        CSConfigureTableControllerAppearance(page(self), objc::cast<NSString>(title));
    }
    static double topPaddingForSection(Object*, SEL, long section) {
        return section == 0 ? 0 : CSCardTableViewController::kNoHeight;
    }
    static double bottomPaddingForSection(Object* self, SEL, long section) {
        auto sections = objc::send<Ref<NSArray>>(self, "sections");
        const bool last = !sections || section + 1 >= static_cast<long>(sections->count());
        return last ? CSCardTableViewController::kNoHeight : CSCardTableViewController::kSectionGap;
    }
    static Ref<> rightViewForSection(Object*, SEL, long) { return nullptr; }
    static Ref<> titleForFooter(Object*, SEL, Object*, long) { return nullptr; }

    // ---- the table's questions

    static long numberOfSections(Object* self, SEL, Object*) {
        auto sections = objc::send<Ref<NSArray>>(self, "sections");
        return sections ? static_cast<long>(sections->count()) : 0;
    }
    static long numberOfRows(Object* self, SEL, Object*, long section) {
        return itemCount(self, section) > 0 ? 1 : 0;
    }
    static Ref<> cellForRow(Object* self, SEL, Object* table, NSIndexPath* path) {
        auto section = sectionAt(self, path->section());
        auto header = section ? objc::send<Ref<NSString>>(section.get(), "header") : nullptr;
        auto rightView = objc::send<Ref<UIView>>(self, "rightViewForSection:", path->section());
        return CSCardViewHelper::cardCell(objc::cast<UITableView>(table), path,
                                          header ? header.get() : NSString::make("").get(),
                                          section ? section->items() : nullptr, rightView.get());
    }
    static double heightForRow(Object* self, SEL, Object*, NSIndexPath* path) {
        return CSCardViewHelper::cardCellHeight(itemCount(self, path->section()));
    }
    static void didSelectRow(Object*, SEL, Object* table, NSIndexPath* path) {
        objc::send<void(objc::id, bool)>(table, "deselectRowAtIndexPath:animated:", path, true);
    }
    static double heightForHeader(Object* self, SEL, Object*, long section) {
        return topPadding(self, section);
    }
    static Ref<> viewForHeader(Object* self, SEL, Object* table, long section) {
        if (topPadding(self, section) <= 0) return nullptr;
        auto view = UIView::make();
        view->setBackgroundColor(objc::cast<UIView>(table)->backgroundColor().get());
        return view;
    }
    static double heightForFooter(Object* self, SEL, Object* table, long section) {
        const std::string text = footerText(self, table, section);
        if (!text.empty())
            return footerLabel(text, objc::cast<UIView>(table)->bounds().size.width)->frame().size.height +
                   2 * kFooterTextInset;
        return bottomPadding(self, section);
    }
    static Ref<> viewForFooter(Object* self, SEL, Object* table, long section) {
        auto* tableView = objc::cast<UIView>(table);
        if (const std::string text = footerText(self, table, section); !text.empty()) {
            auto view = UIView::make();
            view->setBackgroundColor(tableView->backgroundColor().get());
            view->addSubview(footerLabel(text, tableView->bounds().size.width).get());
            return view;
        }
        if (bottomPadding(self, section) <= 0) return nullptr;
        auto view = UIView::make();
        view->setBackgroundColor(UIColor::named("clearColor").get());
        return view;
    }
    // The table may have changed width, or the page its appearance, since the card was built.
    static void willDisplayCell(Object* self, SEL, Object* table, Object* cellObject, NSIndexPath*) {
        auto* cell = objc::cast<UITableViewCell>(cellObject);
        if (!cell) return;
        if (auto card = cell->viewWithTag(CSCardViewHelper::Tag::card)) {
            CGRect frame = card->frame();
            frame.origin.x = CSCardViewHelper::kInset;
            frame.size.width = CSCardViewHelper::cardWidth(objc::cast<UIView>(table)->bounds().size.width);
            card->setFrame(frame);
            card->layer()->setShadowOpacity(
                zn::settings::cardShadowOpacity(page(self)->traitCollection().get()));
        }
        auto clear = UIColor::named("clearColor");
        cell->setBackgroundColor(clear.get());
        cell->contentView()->setBackgroundColor(clear.get());
        if (objc::respondsToSelector(cell, objc::sel("setSelectedBackgroundView:"))) {
            auto selected = UIView::make();
            selected->setBackgroundColor(clear.get());
            objc::send<void(objc::id)>(cell, "setSelectedBackgroundView:", selected.get());
        }
    }

    static objc::Class define() {
        return objc::ClassBuilder<CSCardTableViewController>("CSCardTableViewController",
                                                             UITableViewController::staticClass())
            .method("viewDidLoad", viewDidLoad)
            .method("sections", zn::settings::Field<&CSCardTableViewController::sections_>::get)
            .method("setSections:", setSections)
            .method("configureAppearanceWithTitle:", configureAppearanceWithTitle)
            .method("topPaddingForSection:", topPaddingForSection)
            .method("bottomPaddingForSection:", bottomPaddingForSection)
            .method("rightViewForSection:", rightViewForSection)
            .method("tableView:titleForFooterInSection:", titleForFooter)
            .method("numberOfSectionsInTableView:", numberOfSections)
            .method("tableView:numberOfRowsInSection:", numberOfRows)
            .method("tableView:cellForRowAtIndexPath:", cellForRow)
            .method("tableView:heightForRowAtIndexPath:", heightForRow)
            .method("tableView:didSelectRowAtIndexPath:", didSelectRow)
            .method("tableView:heightForHeaderInSection:", heightForHeader)
            .method("tableView:viewForHeaderInSection:", viewForHeader)
            .method("tableView:heightForFooterInSection:", heightForFooter)
            .method("tableView:viewForFooterInSection:", viewForFooter)
            .method("tableView:willDisplayCell:forRowAtIndexPath:", willDisplayCell)
            .get();
    }
};

objc::Class CSCardTableViewController::staticClass() {
    static const objc::Class cls = CSCardTableViewControllerMethods::define();
    return cls;
}

Ref<CSCardTableViewController> CSCardTableViewController::make(objc::Class cls, UITableViewStyle style) {
    return objc::cast<CSCardTableViewController>(UITableViewController::make(style, cls));
}

void CSCardTableViewController::setSections(const std::vector<Ref<CSSettingSection>>& sections) {
    objc::send<void(objc::id)>(this, "setSections:", NSArray::make({sections.begin(), sections.end()}).get());
}

namespace {
[[maybe_unused]] const objc::Class registered = CSCardTableViewController::staticClass();
}  // namespace
