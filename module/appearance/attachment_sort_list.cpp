#include "module/appearance/attachment_sort_list.h"

#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/foundation/nsnumber.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/contextual_action.h"
#include "platform/uikit/image.h"
#include "platform/uikit/image_view.h"
#include "platform/uikit/navigation_item.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/table_view_cell.h"

namespace {

constexpr const char* kCell = "CSAttachmentSortCell";
constexpr double kRowHeight = 52, kIconCorner = 8, kIconBackgroundOpacity = 0.12;

bool isNumber(const objc::Ref<>& value) {
    return objc::cast<NSNumber>(value.get()) != nullptr;
}
std::string text(const objc::Ref<>& value) {
    return stringValue(value.get()).value_or("");
}

}  // namespace

struct SortListMethods {
    using Page = CSAttachmentSortListViewController;
    static Page* page(objc::Object* self) { return static_cast<Page*>(self); }
    static NSUserDefaults& defaults() { return *NSUserDefaults::standardUserDefaults(); }

    static NSDictionary* row(objc::Object* self, long index) {
        const auto& items = page(self)->items_->items();
        return index >= 0 && index < static_cast<long>(items.size())
                   ? objc::cast<NSDictionary>(items[static_cast<std::size_t>(index)].get())
                   : nullptr;
    }

    // The stored order, replaced by the descriptions' own when it does not fit them; then one row for each
    // identifier that has a description.
    static void loadRows(Page* p) {
        const std::string orderKey = p->orderKey_->utf8();
        std::vector<objc::Ref<>> identity;
        std::vector<NSArray*> described;
        for (const auto& info : p->buttonInfos_->items()) {
            auto* description = objc::cast<NSArray>(info.get());
            if (!description || description->count() == 0 || !isNumber(description->items()[0])) continue;
            identity.push_back(description->items()[0]);
            if (description->count() >= 4) described.push_back(description);
        }
        objc::Ref<NSArray> order = defaults().arrayForKey(orderKey);
        if (!order || order->count() != p->buttonInfos_->count()) {
            order = NSArray::make(identity);
            defaults().setObject(order.get(), orderKey);
        }
        objc::Ref<NSArray> hidden = defaults().arrayForKey(p->hiddenKey_->utf8());
        if (!hidden) hidden = NSArray::make();
        p->items_->removeAllObjects();
        for (const auto& identifier : order->items()) {
            for (NSArray* description : described) {
                const auto& values = description->items();
                if (!objc::send<bool(objc::id)>(values[0].get(), "isEqual:", identifier.get())) continue;
                auto color = objc::cast<UIColor>(values[3].get());
                p->items_->addObject(
                    NSMutableDictionary::make(
                        {
                            {NSString::make("identifier"), values[0]},
                            {NSString::make("title"), NSString::make(text(values[1]))},
                            {NSString::make("iconName"), NSString::make(text(values[2]))},
                            {NSString::make("iconColor"),
                             color ? objc::Ref<>(color) : objc::Ref<>(UIColor::named("systemGrayColor"))},
                            {NSString::make("hidden"),
                             NSNumber::boolean(hidden->containsObject(identifier.get()))},
                        })
                        .get());
                break;
            }
        }
    }

    static objc::Ref<> init(objc::Object* self, objc::SEL, objc::Object* title, objc::Object* orderKey,
                            objc::Object* hiddenKey, objc::Object* infos, objc::Object* notification) {
        auto me = objc::send<objc::Ref<>(long)>(
            self, "initWithStyle:", static_cast<long>(UITableViewStyle::insetGrouped));
        Page* p = page(self);
        p->setTitle(text(objc::Ref<>(title)));
        p->orderKey_ = NSString::make(text(objc::Ref<>(orderKey)));
        p->hiddenKey_ = NSString::make(text(objc::Ref<>(hiddenKey)));
        p->notificationName_ = NSString::make(text(objc::Ref<>(notification)));
        auto* list = objc::cast<NSArray>(infos);
        p->buttonInfos_ = NSArray::make(list ? list->items() : std::vector<objc::Ref<>>{});
        return me;
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(Page::staticClass(), self, cmd);
        Page* p = page(self);
        p->navigationItem()->setRightBarButtonItem(p->editButtonItem().get());
        loadRows(p);
        p->tableView()->reloadData();
    }
    static void viewWillDisappear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void(bool)>(Page::staticClass(), self, cmd, animated);
        page(self)->save();
    }

    static void saveOrder(objc::Object* self, objc::SEL) {
        Page* p = page(self);
        std::vector<objc::Ref<>> order, hidden;
        for (const auto& item : p->items_->items()) {
            auto* row = objc::cast<NSDictionary>(item.get());
            order.push_back(row->objectForKey("identifier"));
            if (boolValueOf(row->objectForKey("hidden").get()))
                hidden.push_back(row->objectForKey("identifier"));
        }
        defaults().setObject(NSArray::make(order).get(), p->orderKey_->utf8());
        defaults().setObject(NSArray::make(hidden).get(), p->hiddenKey_->utf8());
        defaults().synchronize();
        if (!p->notificationName_->utf8().empty())
            NSNotificationCenter::defaultCenter()->post(p->notificationName_->utf8());
    }

    static long numberOfRows(objc::Object* self, objc::SEL, objc::Object*, long) {
        return static_cast<long>(page(self)->items_->count());
    }
    static double rowHeight(objc::Object*, objc::SEL, objc::Object*, NSIndexPath*) { return kRowHeight; }

    static objc::Ref<UITableViewCell> cellForRow(objc::Object* self, objc::SEL, UITableView* table,
                                                 NSIndexPath* path) {
        auto cell = table->dequeueReusableCell(kCell);
        if (!cell) cell = UITableViewCell::make(kCell, UITableViewCellStyle::subtitle);
        NSDictionary* r = row(self, path->row());
        if (!r) return cell;
        const bool hidden = boolValueOf(r->objectForKey("hidden").get());
        objc::send<void(long)>(cell.get(), "setSelectionStyle:", 0L);
        cell->setAccessoryType(UITableViewCellAccessoryType::none);
        cell->textLabel()->setText(text(r->objectForKey("title")));
        cell->detailTextLabel()->setText(hidden ? "已隐藏" : "");
        if (hidden) cell->detailTextLabel()->setTextColor(UIColor::named("systemRedColor").get());
        const std::string icon = text(r->objectForKey("iconName"));
        auto image = UIImage::systemImage(icon);
        if (!image) image = UIImage::named(icon);
        auto* color = objc::cast<UIColor>(r->objectForKey("iconColor").get());
        auto imageView = cell->imageView();
        imageView->setImage(image.get());
        imageView->setTintColor(color);
        imageView->layer()->setCornerRadius(kIconCorner);
        if (image && color) {
            RGBAColor faint = color->rgba();
            faint.alpha = kIconBackgroundOpacity;
            imageView->setBackgroundColor(UIColor::make(faint).get());
        } else {
            imageView->setBackgroundColor(UIColor::named("clearColor").get());
        }
        return cell;
    }

    static bool canMove(objc::Object*, objc::SEL, objc::Object*, NSIndexPath*) { return true; }
    static void moveRow(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath* from, NSIndexPath* to) {
        Page* p = page(self);
        objc::Ref<> moved(row(self, from->row()));
        if (!moved || from->row() == to->row()) return;
        p->items_->removeObjectAtIndex(static_cast<std::size_t>(from->row()));
        p->items_->insertObject(moved.get(), static_cast<std::size_t>(to->row()));
        p->save();
    }

    static objc::Ref<> trailingActions(objc::Object* self, objc::SEL, UITableView* table, NSIndexPath* path) {
        NSDictionary* r = row(self, path->row());
        if (!r) return nullptr;
        const bool hidden = boolValueOf(r->objectForKey("hidden").get());
        objc::WeakRef<Page> weak(page(self));
        objc::Ref<NSIndexPath> at(path);
        objc::WeakRef<UITableView> weakTable(table);
        auto handler = Block<UIContextualAction::Handler>::make(
            [weak, weakTable, at](objc::Object*, objc::Object*, objc::Object* completion) {
                auto p = weak.lock();
                auto t = weakTable.lock();
                auto* item = p ? objc::cast<NSMutableDictionary>(row(p.get(), at->row())) : nullptr;
                if (!item) return invokeBlock(completion, false);
                item->setObject(NSNumber::boolean(!boolValueOf(item->objectForKey("hidden").get())).get(),
                                "hidden");
                if (t) t->reloadRows({at});
                p->save();
                invokeBlock(completion, true);
            });
        auto action = UIContextualAction::make(UIContextualActionStyle::normal, hidden ? "取消隐藏" : "隐藏",
                                               handler.get());
        action->setBackgroundColor(UIColor::named(hidden ? "systemGreenColor" : "systemRedColor").get());
        auto configuration = UISwipeActionsConfiguration::make({action});
        configuration->setPerformsFirstActionWithFullSwipe(false);
        return configuration;
    }
};

objc::Class CSAttachmentSortListViewController::staticClass() {
    using M = SortListMethods;
    static const objc::Class cls =
        objc::ClassBuilder<CSAttachmentSortListViewController>("CSAttachmentSortListViewController",
                                                               UITableViewController::staticClass())
            .method("initWithTitle:orderKey:hiddenKey:buttonInfos:notificationName:", M::init)
            .method("viewDidLoad", M::viewDidLoad)
            .method("viewWillDisappear:", M::viewWillDisappear)
            .method("saveOrder", M::saveOrder)
            .method("tableView:numberOfRowsInSection:", M::numberOfRows)
            .method("tableView:heightForRowAtIndexPath:", M::rowHeight)
            .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
            .method("tableView:canMoveRowAtIndexPath:", M::canMove)
            .method("tableView:moveRowAtIndexPath:toIndexPath:", M::moveRow)
            .method("tableView:trailingSwipeActionsConfigurationForRowAtIndexPath:", M::trailingActions)
            .get();
    return cls;
}

objc::Ref<CSAttachmentSortListViewController> CSAttachmentSortListViewController::make(
    std::string_view title, std::string_view orderKey, std::string_view hiddenKey, NSArray* buttonInfos,
    std::string_view notificationName) {
    objc::Ref<> made = staticClass()->createInstance();
    return objc::cast<CSAttachmentSortListViewController>(
        objc::send<objc::Ref<>(objc::id, objc::id, objc::id, objc::id, objc::id)>(
            made.get(), "initWithTitle:orderKey:hiddenKey:buttonInfos:notificationName:",
            NSString::make(title).get(), NSString::make(orderKey).get(), NSString::make(hiddenKey).get(),
            buttonInfos, NSString::make(notificationName).get()));
}
