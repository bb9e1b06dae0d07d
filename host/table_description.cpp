/*
 * Implements the runtime classes of table descriptions. Row factories, registered as class
 * methods, build WCTableViewCellManager objects, and sections collect them. The manager is the
 * table view's data source and delegate: it reads sections and rows by index to size the table,
 * builds each cell from its row with makeCell, and forwards taps to select. The normal cell
 * manager is registered as a subclass of the cell manager, and each factory creates an instance of
 * whichever class receives the message. Out-of-range indexes give nil or zero rather than failing.
 */
#include "host/table_description.h"

#include <algorithm>

#include "host/host_class.h"
#include "platform/uikit/color.h"
#include "platform/uikit/image_view.h"
#include "platform/uikit/switch.h"

namespace host {
namespace {

// Reuse identifier shared by every row cell and by the blank cell given for rows that are not
// found.
constexpr const char* kCellIdentifier = "WCTableViewCell";
// Width and height of the red dot accessory in points; its corner radius is half of this, which
// makes the dot a circle.
constexpr double kRedDotSize = 8;

// Common part of every factory: it creates an instance of `cls`, the class the factory was sent
// to, and a nil or non-string title becomes empty. The target is kept weakly, so the row does not
// keep its receiver alive.
objc::Ref<WCTableViewCellManager> makeRow(objc::Class cls, objc::SEL action, objc::Object* target,
                                          objc::Object* title) {
    auto row = objc::cast<WCTableViewCellManager>(cls->createInstance());
    row->action = action;
    row->target = target;
    row->title = stringValue(title).value_or("");
    return row;
}

// ---- the row factories

objc::Ref<> normalCell(objc::Object* self, objc::SEL, objc::SEL action, objc::Object* target,
                       objc::Object* leftImage, objc::Object* title, objc::Object* badge,
                       objc::Object* rightValue, objc::Object* rightImage, bool redDot, bool selected) {
    // Here self is the receiving class, because the factory is registered as a class method.
    auto row = makeRow(static_cast<objc::Class>(self), action, target, title);
    row->leftImage = objc::cast<UIImage>(leftImage);
    // Badge and right value are stored as text; nil or a non-string gives an empty string.
    row->badge = stringValue(badge).value_or("");
    row->rightValue = stringValue(rightValue).value_or("");
    row->rightImage = objc::cast<UIImage>(rightImage);
    row->rightRedDot = redDot;
    row->selected = selected;
    return row;
}

objc::Ref<> switchCell(objc::Object* self, objc::SEL, objc::SEL action, objc::Object* target,
                       objc::Object* title, bool on) {
    auto row = makeRow(static_cast<objc::Class>(self), action, target, title);
    // Marks the row as a switch, so makeCell gives it a UISwitch and select ignores taps on the
    // row itself.
    row->isSwitch = true;
    row->on = on;
    return row;
}

objc::Ref<> valueCell(objc::Object* self, objc::SEL, objc::SEL action, objc::Object* target,
                      objc::Object* title, objc::Object* rightValue, long accessoryType) {
    auto row = makeRow(static_cast<objc::Class>(self), action, target, title);
    row->rightValue = stringValue(rightValue).value_or("");
    // Stored as a raw number and cast only when the cell is made; a selected row overrides it with
    // a checkmark.
    row->accessoryType = accessoryType;
    return row;
}

// ---- sections

WCTableViewSectionManager* sectionOf(objc::Object* self) {
    return static_cast<WCTableViewSectionManager*>(self);
}

void addCell(objc::Object* self, objc::SEL, objc::Object* cell) {
    // Objects that are not row descriptions are dropped without notice, so getCellCount and
    // getCellAt: see only rows.
    if (objc::cast<WCTableViewCellManager>(cell)) sectionOf(self)->cells->addObject(cell);
}
long getCellCount(objc::Object* self, objc::SEL) {
    return static_cast<long>(sectionOf(self)->cells->count());
}
objc::Ref<> getCellAt(objc::Object* self, objc::SEL, long index) {
    const auto& cells = sectionOf(self)->cells->items();
    // Negative or past-the-end indexes give nil; e.g. with three rows, getCellAt: 3 returns nil.
    return index >= 0 && index < static_cast<long>(cells.size()) ? cells[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

}  // namespace

// Builds a fresh value1 cell on every call, so the cell reflects the row's fields as they are now.
objc::Ref<UITableViewCell> WCTableViewCellManager::makeCell() const {
    auto cell = UITableViewCell::make(kCellIdentifier, UITableViewCellStyle::value1);
    cell->textLabel()->setText(title);
    // The detail label joins badge and right value with a space, e.g. badge "3" and value "New"
    // give "3 New"; with no badge, only the value shows.
    cell->detailTextLabel()->setText(badge.empty() ? rightValue : badge + " " + rightValue);
    if (leftImage) cell->imageView()->setImage(leftImage.get());
    // A selected row shows a checkmark whatever accessoryType holds.
    cell->setAccessoryType(static_cast<UITableViewCellAccessoryType>(
        selected ? static_cast<long>(UITableViewCellAccessoryType::checkmark) : accessoryType));
    // Only one accessory view is set: a switch wins over a right image, which wins over the red
    // dot.
    if (isSwitch) {
        auto control = UISwitch::make(on);
        // The switch is wired only while the target is still alive; once the target is gone, the
        // switch still toggles but sends nothing.
        if (auto receiver = target.lock())
            control->addTarget(receiver.get(), action, UIControlEventValueChanged);
        cell->setAccessoryView(control);
    } else if (rightImage) {
        cell->setAccessoryView(UIImageView::make(rightImage.get()));
    } else if (rightRedDot) {
        auto dot = UIView::make({{0, 0}, {kRedDotSize, kRedDotSize}});
        dot->setBackgroundColor(UIColor::named("systemRedColor"));
        dot->layer()->setCornerRadius(kRedDotSize / 2);
        cell->setAccessoryView(dot);
    }
    return cell;
}

void WCTableViewCellManager::select() const {
    auto receiver = target.lock();
    // Switch rows, rows without an action, and targets that are gone or do not answer the action
    // all do nothing.
    if (isSwitch || !action || !objc::respondsToSelector(receiver.get(), action)) return;
    std::string_view name = objc::selName(action);
    // The argument count is judged by the colons in the selector name: a name with none is sent
    // bare, and "onTap:" is sent with this row description.
    if (std::count(name.begin(), name.end(), ':') == 0)
        objc::send<void()>(receiver.get(), action);
    else
        objc::send<void(objc::id)>(receiver.get(), action, const_cast<WCTableViewCellManager*>(this));
}

objc::Class WCTableViewCellManager::staticClass() {
    // The base class registers only the long factory; the shorter factories belong to the
    // subclass.
    static const objc::Class cls = HostClass<WCTableViewCellManager>(kClassName, objc::rootClass())
                                       .classMethod(
                                           "normalCellForSel:target:leftImage:title:badge:rightValue:"
                                           "rightImage:withRightRedDot:selected:",
                                           normalCell)
                                       .get();
    return cls;
}

objc::Class WCTableViewNormalCellManager::staticClass() {
    // The subclass is registered over the cell manager class, or over the root class if that class
    // could not be registered, in which case the long factory is not inherited.
    objc::Class base = WCTableViewCellManager::staticClass();
    static const objc::Class cls =
        HostClass<WCTableViewNormalCellManager>(kClassName, base ? base : objc::rootClass())
            .classMethod("switchCellForSel:target:title:on:", switchCell)
            .classMethod("normalCellForSel:target:title:rightValue:accessoryType:", valueCell)
            .get();
    return cls;
}

objc::Class WCTableViewSectionManager::staticClass() {
    static const objc::Class cls = HostClass<WCTableViewSectionManager>(kClassName, objc::rootClass())
                                       .method("addCell:", addCell)
                                       .method("getCellCount", getCellCount)
                                       .method("getCellAt:", getCellAt)
                                       .get();
    return cls;
}

// The header defaults to empty, which titleForHeader turns into no section title.
objc::Ref<WCTableViewSectionManager> WCTableViewSectionManager::make(std::string header) {
    auto section =
        objc::cast<WCTableViewSectionManager>(requireClass<WCTableViewSectionManager>()->createInstance());
    section->header = std::move(header);
    return section;
}

// ---- the table manager

struct TableManagerMethods {
    static WCTableViewManager* manager(objc::Object* self) { return static_cast<WCTableViewManager*>(self); }

    // Makes this manager the new table view's data source and delegate, so the table asks the
    // methods below; returns self, as an initializer does.
    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL, CGRect frame, long style) {
        auto* m = manager(self);
        m->tableView_ = UITableView::make(frame, static_cast<UITableViewStyle>(style));
        m->tableView_->setDataSource(self);
        m->tableView_->setDelegate(self);
        return objc::Ref<>(self);
    }
    static objc::Ref<> getTableView(objc::Object* self, objc::SEL) { return manager(self)->tableView_; }
    static void addSection(objc::Object* self, objc::SEL, objc::Object* section) {
        if (auto* s = objc::cast<WCTableViewSectionManager>(section)) manager(self)->addSection(s);
    }
    static void clearAllSection(objc::Object* self, objc::SEL) { manager(self)->clearAllSections(); }
    static objc::Ref<> getSectionAt(objc::Object* self, objc::SEL, long index) {
        return objc::Ref<>(manager(self)->section(index));
    }
    static long getSectionCount(objc::Object* self, objc::SEL) { return manager(self)->sectionCount(); }
    static void reloadTableView(objc::Object* self, objc::SEL) { manager(self)->tableView_->reloadData(); }

    static long numberOfSections(objc::Object* self, objc::SEL, objc::Object*) {
        return manager(self)->sectionCount();
    }
    static long numberOfRows(objc::Object* self, objc::SEL, objc::Object*, long index) {
        auto* section = manager(self)->section(index);
        // An unknown section index gives zero rows.
        return section ? static_cast<long>(section->cells->count()) : 0;
    }
    static objc::Ref<UITableViewCell> cellForRow(objc::Object* self, objc::SEL, objc::Object*,
                                                 NSIndexPath* path) {
        auto* row = manager(self)->cell(path);
        // A path with no row description still gets a blank cell, because the table needs a cell
        // for every row it counted.
        return row ? row->makeCell() : UITableViewCell::make(kCellIdentifier);
    }
    static objc::Ref<> titleForHeader(objc::Object* self, objc::SEL, objc::Object*, long index) {
        auto* section = manager(self)->section(index);
        // An empty header returns nil, so the section shows no title.
        return section && !section->header.empty() ? NSString::make(section->header) : nullptr;
    }
    static void didSelectRow(objc::Object* self, objc::SEL, UITableView* table, NSIndexPath* path) {
        // Deselects before running the action, so the row does not stay highlighted.
        table->deselectRow(path);
        if (auto* row = manager(self)->cell(path)) row->select();
    }
};

objc::Class WCTableViewManager::staticClass() {
    using M = TableManagerMethods;
    static const objc::Class cls = HostClass<WCTableViewManager>(kClassName, objc::rootClass())
                                       .method("initWithFrame:style:", M::initWithFrame)
                                       .method("getTableView", M::getTableView)
                                       .method("addSection:", M::addSection)
                                       .method("clearAllSection", M::clearAllSection)
                                       .method("getSectionAt:", M::getSectionAt)
                                       .method("getSectionCount", M::getSectionCount)
                                       .method("reloadTableView", M::reloadTableView)
                                       .method("numberOfSectionsInTableView:", M::numberOfSections)
                                       .method("tableView:numberOfRowsInSection:", M::numberOfRows)
                                       .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
                                       .method("tableView:titleForHeaderInSection:", M::titleForHeader)
                                       .method("tableView:didSelectRowAtIndexPath:", M::didSelectRow)
                                       .get();
    return cls;
}

objc::Ref<WCTableViewManager> WCTableViewManager::make(CGRect frame, UITableViewStyle style) {
    auto m = objc::cast<WCTableViewManager>(requireClass<WCTableViewManager>()->createInstance());
    // Goes through the runtime message, so the registered initWithFrame:style: builds and wires
    // the table view.
    objc::send<objc::Ref<>(CGRect, long)>(m.get(), "initWithFrame:style:", frame, static_cast<long>(style));
    return m;
}

WCTableViewSectionManager* WCTableViewManager::section(long index) const {
    const auto& all = sections_->items();
    // Guards both the table callbacks and the getters; e.g. with two sections, index 2 or -1 gives
    // nil.
    if (index < 0 || index >= static_cast<long>(all.size())) return nullptr;
    return objc::cast<WCTableViewSectionManager>(all[static_cast<std::size_t>(index)].get());
}

WCTableViewCellManager* WCTableViewManager::cell(NSIndexPath* path) const {
    auto* s = section(path->section());
    // The row index is also checked against that section's row count.
    if (!s || path->row() < 0 || path->row() >= static_cast<long>(s->cells->count())) return nullptr;
    return objc::cast<WCTableViewCellManager>(s->cells->items()[static_cast<std::size_t>(path->row())].get());
}

}  // namespace host
