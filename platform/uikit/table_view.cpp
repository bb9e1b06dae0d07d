#include "platform/uikit/table_view.h"

#include <algorithm>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/table_view_editing.h"

namespace {

objc::Ref<NSIndexPath> pathOf(std::pair<long, long> key) {
    return NSIndexPath::make(key.second, key.first);
}

}  // namespace

struct UITableViewMethods {
    using Key = UITableView::Key;
    static UITableView* table(objc::Object* self) { return static_cast<UITableView*>(self); }

    // ---- asking the data source and the delegate

    static bool answers(const objc::Ref<>& who, std::string_view selector) {
        return objc::respondsToSelector(who, objc::sel(selector));
    }
    static long askCount(UITableView* t, std::string_view selector, long fallback,
                         std::optional<long> section = {}) {
        auto source = t->dataSource_.lock();
        if (!answers(source, selector)) return fallback;
        return section ? objc::send<long(objc::id, long)>(source.get(), selector, t, *section)
                       : objc::send<long(objc::id)>(source.get(), selector, t);
    }
    static std::optional<double> askSectionHeight(UITableView* t, std::string_view selector, long section) {
        auto delegate = t->delegate();
        if (!answers(delegate, selector)) return std::nullopt;
        return objc::send<double(objc::id, long)>(delegate.get(), selector, t, section);
    }
    static objc::Ref<UIView> askSectionView(UITableView* t, std::string_view viewSelector,
                                            std::string_view titleSelector, long section) {
        auto delegate = t->delegate();
        if (answers(delegate, viewSelector))
            if (auto view =
                    objc::send<objc::Ref<UIView>(objc::id, long)>(delegate.get(), viewSelector, t, section))
                return view;
        auto source = t->dataSource_.lock();
        if (!answers(source, titleSelector)) return nullptr;
        auto title = stringValue(
            objc::send<objc::Ref<>(objc::id, long)>(source.get(), titleSelector, t, section).get());
        return title ? objc::Ref<UIView>(UILabel::make(*title)) : nullptr;
    }
    static bool hasSectionContent(UITableView* t, std::string_view viewSelector,
                                  std::string_view titleSelector, long section) {
        auto source = t->dataSource_.lock();
        return answers(t->delegate(), viewSelector) ||
               (answers(source, titleSelector) &&
                objc::send<objc::Ref<>(objc::id, long)>(source.get(), titleSelector, t, section));
    }
    static double sectionHeight(UITableView* t, std::string_view heightSelector,
                                std::string_view viewSelector, std::string_view titleSelector, long section,
                                double configured) {
        if (auto asked = askSectionHeight(t, heightSelector, section); asked && *asked >= 0) return *asked;
        if (hasSectionContent(t, viewSelector, titleSelector, section)) return configured;
        return t->style_ == static_cast<long>(UITableViewStyle::plain) ? 0 : UITableView::kGroupedGapHeight;
    }
    static double rowHeight(UITableView* t, long section, long row) {
        auto delegate = t->delegate();
        double height = t->rowHeight_;
        if (answers(delegate, "tableView:heightForRowAtIndexPath:"))
            height = objc::send<double(objc::id, objc::id)>(delegate.get(),
                                                            "tableView:heightForRowAtIndexPath:", t,
                                                            NSIndexPath::make(row, section).get());
        return height == UITableViewAutomaticDimension ? UITableView::kDefaultRowHeight : height;
    }
    static constexpr std::string_view kEstimate = "tableView:estimatedHeightForRowAtIndexPath:";
    static bool estimates(UITableView* t) {
        return t->estimatedRowHeight_ > 0 || answers(t->delegate(), kEstimate);
    }
    static double estimatedRowHeight(UITableView* t, long section, long row) {
        auto delegate = t->delegate();
        if (!answers(delegate, kEstimate)) return t->estimatedRowHeight_;
        return objc::send<double(objc::id, objc::id)>(delegate.get(), kEstimate, t,
                                                      NSIndexPath::make(row, section).get());
    }
    // A row coming into view trades its estimate for its height, moving everything below it.
    static void settle(UITableView* t, Key key) {
        auto [s, r] = key;
        auto& section = t->sections_[static_cast<std::size_t>(s)];
        if (!section.estimated[static_cast<std::size_t>(r)]) return;
        section.estimated[static_cast<std::size_t>(r)] = false;
        auto& height = section.rows[static_cast<std::size_t>(r)].second;
        double delta = rowHeight(t, s, r) - height;
        height += delta;
        for (auto i = static_cast<std::size_t>(r) + 1; i < section.rows.size(); ++i)
            section.rows[i].first += delta;
        section.footerTop += delta;
        for (auto later = t->sections_.begin() + s + 1; later != t->sections_.end(); ++later) {
            later->headerTop += delta;
            for (auto& row : later->rows) row.first += delta;
            later->footerTop += delta;
        }
        updateContentSize(t);
    }
    static void tellDelegate(UITableView* t, std::string_view selector, objc::Object* cell, Key key) {
        auto delegate = t->delegate();
        if (answers(delegate, selector))
            objc::send<void(objc::id, objc::id, objc::id)>(delegate.get(), selector, t, cell,
                                                           pathOf(key).get());
    }

    // ---- metrics and layout

    static void measure(UITableView* t) {
        t->dirty_ = false;
        t->sections_.clear();
        long sections = askCount(t, "numberOfSectionsInTableView:", 1);
        double y = 0;
        for (long s = 0; s < sections; ++s) {
            UITableView::Section section;
            section.headerTop = y;
            section.headerHeight =
                sectionHeight(t, "tableView:heightForHeaderInSection:", "tableView:viewForHeaderInSection:",
                              "tableView:titleForHeaderInSection:", s, t->sectionHeaderHeight_);
            y += section.headerHeight;
            long rows = askCount(t, "tableView:numberOfRowsInSection:", 0, s);
            bool estimating = estimates(t);
            for (long r = 0; r < rows; ++r) {
                double h = estimating ? estimatedRowHeight(t, s, r) : rowHeight(t, s, r);
                section.rows.emplace_back(y, h);
                section.estimated.push_back(estimating);
                y += h;
            }
            section.footerTop = y;
            section.footerHeight =
                sectionHeight(t, "tableView:heightForFooterInSection:", "tableView:viewForFooterInSection:",
                              "tableView:titleForFooterInSection:", s, t->sectionFooterHeight_);
            y += section.footerHeight;
            t->sections_.push_back(std::move(section));
        }
        updateContentSize(t);
    }
    // The scroll view's content is the rows laid out, as wide as the table.
    static void updateContentSize(UITableView* t) {
        const auto& sections = t->sections_;
        double height = sections.empty() ? 0 : sections.back().footerTop + sections.back().footerHeight;
        t->setContentSize({t->bounds().size.width, height});
    }
    static void ensureMeasured(UITableView* t) {
        if (t->dirty_) {
            for (auto& [key, cell] : std::map(t->visible_)) recycle(t, key);
            t->visible_ = std::exchange(t->moved_, {});
            for (auto* views : {&t->headers_, &t->footers_}) {
                for (auto& [s, view] : *views) view->removeFromSuperview();
                views->clear();
            }
            measure(t);
        }
    }
    static CGRect band(const UITableView* t, double top, double height) {
        return {{0, top}, {t->bounds().size.width, height}};
    }
    static std::optional<CGRect> rowRect(const UITableView* t, Key key) {
        auto [s, r] = key;
        if (s < 0 || s >= static_cast<long>(t->sections_.size())) return std::nullopt;
        const auto& rows = t->sections_[static_cast<std::size_t>(s)].rows;
        if (r < 0 || r >= static_cast<long>(rows.size())) return std::nullopt;
        auto [top, height] = rows[static_cast<std::size_t>(r)];
        CGRect row = band(t, top, height);
        // Inset-grouped rows sit inside the table's side margins, as rounded cards.
        if (t->style_ == static_cast<long>(UITableViewStyle::insetGrouped)) {
            row.origin.x = UITableView::kInsetGroupedMargin;
            row.size.width = std::max(0.0, row.size.width - 2 * UITableView::kInsetGroupedMargin);
        }
        return row;
    }
    static void recycle(UITableView* t, Key key) {
        auto found = t->visible_.find(key);
        if (found == t->visible_.end()) return;
        auto cell = found->second;
        t->visible_.erase(found);
        cell->removeFromSuperview();
        t->reusable_[cell->reuseIdentifier()].push_back(cell);
        tellDelegate(t, "tableView:didEndDisplayingCell:forRowAtIndexPath:", cell, key);
    }
    static void show(UITableView* t, Key key, CGRect frame) {
        if (auto found = t->visible_.find(key); found != t->visible_.end())
            return found->second->setFrame(frame);
        auto source = t->dataSource_.lock();
        auto cell = objc::send<objc::Ref<UITableViewCell>(objc::id, objc::id)>(
            source.get(), "tableView:cellForRowAtIndexPath:", t, pathOf(key).get());
        if (!cell)
            objc::raise("NSInternalInconsistencyException", "the data source gave no cell for row " +
                                                                std::to_string(key.second) + " in section " +
                                                                std::to_string(key.first));
        cell->setFrame(frame);
        cell->setSelected(t->selected_.contains(key));
        cell->setEditing(t->editing_);
        t->visible_[key] = cell;
        t->insertSubview(cell, 0);
        tellDelegate(t, "tableView:willDisplayCell:forRowAtIndexPath:", cell, key);
    }
    static void placeSectionView(UITableView* t, std::map<long, objc::Ref<UIView>>& views, long s,
                                 CGRect frame, std::string_view viewSelector,
                                 std::string_view titleSelector) {
        bool inView = frame.size.height > 0 && CGRectIntersectsRect(frame, t->bounds());
        auto found = views.find(s);
        if (!inView) {
            if (found != views.end()) {
                found->second->removeFromSuperview();
                views.erase(found);
            }
            return;
        }
        if (found == views.end()) {
            auto view = askSectionView(t, viewSelector, titleSelector, s);
            if (!view) return;
            found = views.emplace(s, view).first;
            t->addSubview(view);
        }
        found->second->setFrame(frame);
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UITableView::staticClass(), self, cmd);
        UITableView* t = table(self);
        ensureMeasured(t);
        updateContentSize(t);  // the width follows the table's
        CGRect visible = t->bounds();
        for (long s = 0; s < static_cast<long>(t->sections_.size()); ++s) {
            const auto& section = t->sections_[static_cast<std::size_t>(s)];
            placeSectionView(t, t->headers_, s, band(t, section.headerTop, section.headerHeight),
                             "tableView:viewForHeaderInSection:", "tableView:titleForHeaderInSection:");
            for (long r = 0; r < static_cast<long>(section.rows.size()); ++r) {
                if (CGRectIntersectsRect(*rowRect(t, {s, r}), visible)) {
                    settle(t, {s, r});
                    show(t, {s, r}, *rowRect(t, {s, r}));
                } else {
                    recycle(t, {s, r});
                }
            }
            placeSectionView(t, t->footers_, s, band(t, section.footerTop, section.footerHeight),
                             "tableView:viewForFooterInSection:", "tableView:titleForFooterInSection:");
        }
    }

    // ---- the runtime face

    static objc::Ref<> initWithFrameStyle(objc::Object* self, objc::SEL, CGRect frame, long style) {
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", frame);
        table(self)->style_ = style;
        table(self)->setAlwaysBounceVertical(true);
        return me;
    }
    static objc::Ref<> dataSource(objc::Object* self, objc::SEL) { return table(self)->dataSource_.lock(); }
    static void setDataSource(objc::Object* self, objc::SEL, objc::Object* d) {
        table(self)->dataSource_ = d;
        table(self)->reloadData();
    }
    static void setDelegate(objc::Object* self, objc::SEL cmd, objc::Object* d) {
        objc::sendSuper<void(objc::id)>(UITableView::staticClass(), self, cmd, d);
        table(self)->reloadData();
    }
    static void reloadData(objc::Object* self, objc::SEL) {
        table(self)->dirty_ = true;
        table(self)->setNeedsLayout();
    }
    static void reloadRows(objc::Object* self, objc::SEL, NSArray* paths, long) {
        UITableView* t = table(self);
        if (t->dirty_ || !paths) return;
        for (const auto& item : paths->items()) {
            auto* path = objc::cast<NSIndexPath>(item.get());
            if (!path || !rowRect(t, {path->section(), path->row()}))
                objc::raise("NSRangeException", "reloading a row the table does not have");
            recycle(t, {path->section(), path->row()});
        }
        // Heights may have changed: everything below moves.
        for (auto& [key, cell] : std::map(t->visible_)) recycle(t, key);
        measure(t);
        t->setNeedsLayout();
        t->layoutIfNeeded();
    }
    static void registerClass(objc::Object* self, objc::SEL, objc::Class cls, NSString* identifier) {
        if (!identifier) return;
        if (cls)
            table(self)->registered_[identifier->utf8()] = cls;
        else
            table(self)->registered_.erase(identifier->utf8());
    }
    static objc::Ref<UITableViewCell> dequeue(objc::Object* self, objc::SEL, NSString* identifier) {
        if (!identifier) return nullptr;
        UITableView* t = table(self);
        if (auto pool = t->reusable_.find(identifier->utf8());
            pool != t->reusable_.end() && !pool->second.empty()) {
            auto cell = pool->second.back();
            pool->second.pop_back();
            objc::send<void>(cell.get(), "prepareForReuse");
            return cell;
        }
        auto registered = t->registered_.find(identifier->utf8());
        if (registered == t->registered_.end()) return nullptr;
        return UITableViewCell::make(identifier->utf8(), UITableViewCellStyle::normal, registered->second);
    }
    static objc::Ref<UITableViewCell> dequeueForIndexPath(objc::Object* self, objc::SEL cmd,
                                                          NSString* identifier, NSIndexPath*) {
        auto cell = dequeue(self, cmd, identifier);
        if (!cell)
            objc::raise("NSInternalInconsistencyException", "unable to dequeue a cell with identifier " +
                                                                (identifier ? identifier->utf8() : "(nil)") +
                                                                ": register a class for it");
        return cell;
    }
    static long numberOfSections(objc::Object* self, objc::SEL) {
        ensureMeasured(table(self));
        return static_cast<long>(table(self)->sections_.size());
    }
    static long numberOfRows(objc::Object* self, objc::SEL, long section) {
        UITableView* t = table(self);
        ensureMeasured(t);
        if (section < 0 || section >= static_cast<long>(t->sections_.size()))
            objc::raise("NSRangeException",
                        "section " + std::to_string(section) + " beyond the table's sections");
        return static_cast<long>(t->sections_[static_cast<std::size_t>(section)].rows.size());
    }
    static objc::Ref<UITableViewCell> cellForRow(objc::Object* self, objc::SEL, NSIndexPath* path) {
        if (!path) return nullptr;
        auto found = table(self)->visible_.find({path->section(), path->row()});
        return found == table(self)->visible_.end() ? nullptr : found->second;
    }
    static objc::Ref<NSArray> visibleCells(objc::Object* self, objc::SEL) {
        std::vector<objc::Ref<>> cells;
        for (const auto& [key, cell] : table(self)->visible_) cells.emplace_back(cell);
        return NSArray::make(std::move(cells));
    }
    static objc::Ref<NSIndexPath> indexPathForCell(objc::Object* self, objc::SEL, UITableViewCell* cell) {
        for (const auto& [key, shown] : table(self)->visible_)
            if (shown.get() == cell) return pathOf(key);
        return nullptr;
    }
    static objc::Ref<NSIndexPath> indexPathForRowAtPoint(objc::Object* self, objc::SEL, CGPoint point) {
        UITableView* t = table(self);
        ensureMeasured(t);
        for (long s = 0; s < static_cast<long>(t->sections_.size()); ++s)
            for (long r = 0; r < static_cast<long>(t->sections_[static_cast<std::size_t>(s)].rows.size());
                 ++r)
                if (CGRectContainsPoint(*rowRect(t, {s, r}), point)) return NSIndexPath::make(r, s);
        return nullptr;
    }
    static CGRect rectForRow(objc::Object* self, objc::SEL, NSIndexPath* path) {
        ensureMeasured(table(self));
        if (!path) return CGRectZero;
        return rowRect(table(self), {path->section(), path->row()}).value_or(CGRectZero);
    }
    // Asked before a layout pass, the table measures its rows first.
    static CGSize contentSize(objc::Object* self, objc::SEL cmd) {
        ensureMeasured(table(self));
        return objc::sendSuper<CGSize>(UITableView::staticClass(), self, cmd);
    }
    // Where the top of the view comes to rest for a row at `position`; none has no place of its own.
    static std::optional<double> restingTop(CGRect row, double shown, UITableViewScrollPosition position) {
        switch (position) {
            case UITableViewScrollPosition::top:
                return CGRectGetMinY(row);
            case UITableViewScrollPosition::middle:
                return CGRectGetMidY(row) - shown / 2;
            case UITableViewScrollPosition::bottom:
                return CGRectGetMaxY(row) - shown;
            case UITableViewScrollPosition::none:
                break;
        }
        return std::nullopt;
    }
    static void scrollToRow(objc::Object* self, objc::SEL, NSIndexPath* path, long position, bool animated) {
        UITableView* t = table(self);
        ensureMeasured(t);
        auto row = path ? rowRect(t, {path->section(), path->row()}) : std::nullopt;
        if (!row) objc::raise("NSRangeException", "scrolling to a row the table does not have");
        auto top =
            restingTop(*row, t->bounds().size.height, static_cast<UITableViewScrollPosition>(position));
        if (!top) return t->scrollRectToVisible(*row, animated);
        double low = t->minimumContentOffset().y, high = t->maximumContentOffset().y;
        t->setContentOffset({t->contentOffset().x, std::clamp(*top, low, high)}, animated);
    }
    static objc::Ref<NSIndexPath> selectedRow(objc::Object* self, objc::SEL) {
        auto& selected = table(self)->selected_;
        return selected.empty() ? nullptr : pathOf(*selected.begin());
    }
    static objc::Ref<NSArray> selectedRows(objc::Object* self, objc::SEL) {
        auto& selected = table(self)->selected_;
        if (selected.empty()) return nullptr;
        std::vector<objc::Ref<>> paths;
        for (const Key& key : selected) paths.push_back(pathOf(key));
        return NSArray::make(std::move(paths));
    }
    static bool selectsMany(const UITableView* t) {
        return t->editing_ && t->allowsMultipleSelectionDuringEditing_;
    }
    static void select(objc::Object* self, objc::SEL, NSIndexPath* path, bool, long) {
        UITableView* t = table(self);
        if (!selectsMany(t)) {
            for (const Key& key : t->selected_)
                if (auto old = t->visible_.find(key); old != t->visible_.end())
                    old->second->setSelected(false);
            t->selected_.clear();
        }
        if (!path) return;
        t->selected_.insert({path->section(), path->row()});
        if (auto cell = t->cellForRow(path)) cell->setSelected(true);
    }
    static void deselect(objc::Object* self, objc::SEL, NSIndexPath* path, bool) {
        UITableView* t = table(self);
        if (!path || !t->selected_.erase({path->section(), path->row()})) return;
        if (auto cell = t->cellForRow(path)) cell->setSelected(false);
    }
    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UITableView> b("UITableView", UIScrollView::staticClass());
        addTableViewEditingMethods(b);
        addAccessors<&UITableView::rowHeight_>(b, "rowHeight", "setRowHeight:");
        addAccessors<&UITableView::allowsMultipleSelectionDuringEditing_>(
            b, "allowsMultipleSelectionDuringEditing", "setAllowsMultipleSelectionDuringEditing:");
        addAccessors<&UITableView::estimatedRowHeight_>(b, "estimatedRowHeight", "setEstimatedRowHeight:");
        addAccessors<&UITableView::sectionHeaderHeight_>(b, "sectionHeaderHeight", "setSectionHeaderHeight:");
        addAccessors<&UITableView::sectionFooterHeight_>(b, "sectionFooterHeight", "setSectionFooterHeight:");
        addAccessors<&UITableView::separatorStyle_>(b, "separatorStyle", "setSeparatorStyle:");
        addAccessors<&UITableView::tableFooterView_>(b, "tableFooterView", "setTableFooterView:");
        addAccessors<&UITableView::sectionHeaderTopPadding_>(b, "sectionHeaderTopPadding",
                                                             "setSectionHeaderTopPadding:");
        return b.method("initWithFrame:style:", initWithFrameStyle)
            .method("style", Accessor<&UITableView::style_>::get)
            .method("dataSource", dataSource)
            .method("setDataSource:", setDataSource)
            .method("setDelegate:", setDelegate)
            .method("reloadData", reloadData)
            .method("reloadRowsAtIndexPaths:withRowAnimation:", reloadRows)
            .method("registerClass:forCellReuseIdentifier:", registerClass)
            .method("dequeueReusableCellWithIdentifier:", dequeue)
            .method("dequeueReusableCellWithIdentifier:forIndexPath:", dequeueForIndexPath)
            .method("numberOfSections", numberOfSections)
            .method("numberOfRowsInSection:", numberOfRows)
            .method("cellForRowAtIndexPath:", cellForRow)
            .method("visibleCells", visibleCells)
            .method("indexPathForCell:", indexPathForCell)
            .method("indexPathForRowAtPoint:", indexPathForRowAtPoint)
            .method("rectForRowAtIndexPath:", rectForRow)
            .method("contentSize", contentSize)
            .method("scrollToRowAtIndexPath:atScrollPosition:animated:", scrollToRow)
            .method("indexPathForSelectedRow", selectedRow)
            .method("selectRowAtIndexPath:animated:scrollPosition:", select)
            .method("deselectRowAtIndexPath:animated:", deselect)
            .method("indexPathsForSelectedRows", selectedRows)
            .method("layoutSubviews", layoutSubviews)
            .get();
    }
};

objc::Class UITableView::staticClass() {
    static const objc::Class cls = UITableViewMethods::define();
    return cls;
}

objc::Ref<UITableView> UITableView::make(CGRect frame, UITableViewStyle style) {
    auto table = objc::cast<UITableView>(staticClass()->createInstance());
    objc::send<objc::Ref<>(CGRect, long)>(table.get(), "initWithFrame:style:", frame,
                                          static_cast<long>(style));
    return table;
}

void UITableView::registerClass(objc::Class cellClass, std::string_view identifier) {
    objc::send<void(objc::Class, objc::id)>(this, "registerClass:forCellReuseIdentifier:", cellClass,
                                            NSString::make(identifier).get());
}
objc::Ref<UITableViewCell> UITableView::dequeueReusableCell(std::string_view identifier) {
    return objc::send<objc::Ref<UITableViewCell>(objc::id)>(
        this, "dequeueReusableCellWithIdentifier:", NSString::make(identifier).get());
}
void UITableView::reloadRows(const std::vector<objc::Ref<NSIndexPath>>& rows) {
    objc::send<void(objc::id, long)>(this, "reloadRowsAtIndexPaths:withRowAnimation:",
                                     NSArray::make({rows.begin(), rows.end()}).get(), 0L);
}
std::vector<objc::Ref<UITableViewCell>> UITableView::visibleCells() const {
    std::vector<objc::Ref<UITableViewCell>> cells;
    auto shown = objc::send<objc::Ref<NSArray>>(this, "visibleCells");
    for (const auto& item : shown->items()) cells.push_back(objc::cast<UITableViewCell>(item));
    return cells;
}
void UITableView::selectTapped(objc::Ref<NSIndexPath> path) {
    auto delegate = this->delegate();
    if (path && UITableViewMethods::answers(delegate, "tableView:willSelectRowAtIndexPath:"))
        path = objc::send<objc::Ref<NSIndexPath>(objc::id, objc::id)>(
            delegate.get(), "tableView:willSelectRowAtIndexPath:", this, path.get());
    if (!path) return;
    selectRow(path);
    if (UITableViewMethods::answers(delegate, "tableView:didSelectRowAtIndexPath:"))
        objc::send<void(objc::id, objc::id)>(delegate.get(), "tableView:didSelectRowAtIndexPath:", this,
                                             path.get());
}
void UITableView::deselectTapped(objc::Ref<NSIndexPath> path) {
    auto delegate = this->delegate();
    if (path && UITableViewMethods::answers(delegate, "tableView:willDeselectRowAtIndexPath:"))
        path = objc::send<objc::Ref<NSIndexPath>(objc::id, objc::id)>(
            delegate.get(), "tableView:willDeselectRowAtIndexPath:", this, path.get());
    if (!path) return;
    deselectRow(path);
    if (UITableViewMethods::answers(delegate, "tableView:didDeselectRowAtIndexPath:"))
        objc::send<void(objc::id, objc::id)>(delegate.get(), "tableView:didDeselectRowAtIndexPath:", this,
                                             path.get());
}
std::vector<objc::Ref<NSIndexPath>> UITableView::indexPathsForSelectedRows() const {
    std::vector<objc::Ref<NSIndexPath>> paths;
    if (auto selected = objc::send<objc::Ref<NSArray>>(this, "indexPathsForSelectedRows"))
        for (const auto& item : selected->items()) paths.push_back(objc::cast<NSIndexPath>(item));
    return paths;
}
objc::Ref<UIView> UITableView::headerViewForSection(long section) const {
    auto found = headers_.find(section);
    return found == headers_.end() ? nullptr : found->second;
}
void UITableView::scrollToRow(NSIndexPath* indexPath, UITableViewScrollPosition position, bool animated) {
    UITableViewMethods::ensureMeasured(this);
    if (!indexPath || !UITableViewMethods::rowRect(this, {indexPath->section(), indexPath->row()})) return;
    objc::send<void(objc::id, long, bool)>(this,
                                           "scrollToRowAtIndexPath:atScrollPosition:animated:", indexPath,
                                           static_cast<long>(position), animated);
    layoutIfNeeded();
}
