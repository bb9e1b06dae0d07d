#include "platform/uikit/table_view_editing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/event.h"

struct UITableViewEditing {
    using Key = UITableView::Key;
    static UITableView* table(objc::Object* self) { return static_cast<UITableView*>(self); }
    static objc::Ref<NSIndexPath> pathOf(Key key) { return NSIndexPath::make(key.second, key.first); }
    static Key keyOf(const NSIndexPath* path) { return {path->section(), path->row()}; }
    static bool answers(const objc::Ref<>& who, std::string_view selector) {
        return objc::respondsToSelector(who, objc::sel(selector));
    }
    [[noreturn]] static void inconsistent(const std::string& reason) {
        objc::raise("NSInternalInconsistencyException", "invalid table update: " + reason);
    }

    // ---- what the data source and the delegate allow

    static bool askRowFlag(const objc::Ref<>& who, std::string_view selector, UITableView* t,
                           NSIndexPath* path) {
        return !answers(who, selector) || objc::send<bool(objc::id, objc::id)>(who.get(), selector, t, path);
    }
    static bool canEdit(UITableView* t, NSIndexPath* path) {
        return askRowFlag(t->dataSource_.lock(), "tableView:canEditRowAtIndexPath:", t, path);
    }
    static bool canMove(UITableView* t, NSIndexPath* path) {
        auto source = t->dataSource_.lock();
        return answers(source, "tableView:moveRowAtIndexPath:toIndexPath:") &&
               askRowFlag(source, "tableView:canMoveRowAtIndexPath:", t, path);
    }
    static UITableViewCellEditingStyle editingStyle(UITableView* t, NSIndexPath* path) {
        auto delegate = t->delegate();
        if (!answers(delegate, "tableView:editingStyleForRowAtIndexPath:"))
            return UITableViewCellEditingStyle::remove;
        return static_cast<UITableViewCellEditingStyle>(objc::send<long(objc::id, objc::id)>(
            delegate.get(), "tableView:editingStyleForRowAtIndexPath:", t, path));
    }
    static constexpr std::string_view kCommit = "tableView:commitEditingStyle:forRowAtIndexPath:";
    static void commit(UITableView* t, UITableViewCellEditingStyle style, NSIndexPath* path) {
        auto source = t->dataSource_.lock();
        if (answers(source, kCommit))
            objc::send<void(objc::id, long, objc::id)>(source.get(), kCommit, t, static_cast<long>(style),
                                                       path);
    }
    static long sourceSections(UITableView* t) {
        auto source = t->dataSource_.lock();
        if (!answers(source, "numberOfSectionsInTableView:")) return 1;
        return objc::send<long(objc::id)>(source.get(), "numberOfSectionsInTableView:", t);
    }
    static long sourceRows(UITableView* t, long section) {
        auto source = t->dataSource_.lock();
        if (!answers(source, "tableView:numberOfRowsInSection:")) return 0;
        return objc::send<long(objc::id, long)>(source.get(), "tableView:numberOfRowsInSection:", t, section);
    }

    // ---- updates: rows and sections going and coming, in the table's old and new numbering

    struct Update {
        std::set<long> deletedSections = {}, insertedSections = {};
        std::multiset<Key> deletedRows = {}, insertedRows = {};
        std::map<Key, Key> movedRows = {};  // each also among the deleted and the inserted rows
    };
    static long countIn(const std::multiset<Key>& rows, long section) {
        return std::count_if(rows.begin(), rows.end(),
                             [section](const Key& k) { return k.first == section; });
    }
    // The data source must already answer with the counts the update leads to.
    static void check(UITableView* t, const Update& u) {
        std::vector<long> before;
        for (const auto& section : t->sections_) before.push_back(static_cast<long>(section.rows.size()));
        long oldSections = static_cast<long>(before.size());
        for (long s : u.deletedSections)
            if (s < 0 || s >= oldSections) inconsistent("no section " + std::to_string(s) + " to delete");
        for (auto [s, r] : u.deletedRows)
            if (s < 0 || s >= oldSections || r < 0 || r >= before[static_cast<std::size_t>(s)])
                inconsistent("no row " + std::to_string(r) + " in section " + std::to_string(s) +
                             " to delete");
        long sections = sourceSections(t);
        long expected = oldSections - static_cast<long>(u.deletedSections.size() - u.insertedSections.size());
        if (sections != expected)
            inconsistent("the data source has " + std::to_string(sections) +
                         " sections where the update leaves " + std::to_string(expected));
        long old = 0;
        for (long s = 0; s < sections; ++s) {
            long rows = sourceRows(t, s);
            for (auto [is, ir] : u.insertedRows)
                if (is == s && (ir < 0 || ir >= rows))
                    inconsistent("no row " + std::to_string(ir) + " in section " + std::to_string(s) +
                                 " to insert");
            if (u.insertedSections.count(s)) continue;
            while (u.deletedSections.count(old)) ++old;
            long want = before[static_cast<std::size_t>(old)] - countIn(u.deletedRows, old) +
                        countIn(u.insertedRows, s);
            if (rows != want)
                inconsistent("section " + std::to_string(s) + " has " + std::to_string(rows) +
                             " rows where the update leaves " + std::to_string(want));
            ++old;
        }
    }
    // The selected row keeps its selection under its new number, and loses it when it goes.
    static std::optional<Key> renumber(Key key, const Update& u) {
        if (auto moved = u.movedRows.find(key); moved != u.movedRows.end()) return moved->second;
        const long s = key.first, r = key.second;  // plain names: lambdas below capture them
        if (u.deletedSections.count(s) || u.deletedRows.count(key)) return std::nullopt;
        long row =
            r - static_cast<long>(std::count_if(u.deletedRows.begin(), u.deletedRows.end(),
                                                [&](const Key& k) { return k.first == s && k.second < r; }));
        long section =
            s - static_cast<long>(std::distance(u.deletedSections.begin(), u.deletedSections.lower_bound(s)));
        for (long inserted : u.insertedSections) section += inserted <= section;
        for (auto [is, ir] : u.insertedRows) row += is == section && ir <= row;
        return Key{section, row};
    }
    // The rows in view change at once, as the update's animation begins; a table never laid out just
    // waits for its first pass.
    static void invalidate(UITableView* t) {
        t->revealed_.reset();
        bool loaded = !t->dirty_;
        t->dirty_ = true;
        t->setNeedsLayout();
        if (loaded) t->layoutIfNeeded();
    }
    // Updates inside beginUpdates/endUpdates (or a batch block) gather into one: deletions in the old
    // numbering, insertions in the new, checked against the data source once at the end.
    struct Batch {
        int depth = 0;
        Update pending;
    };
    static std::map<const UITableView*, Batch>& batches() {
        static auto* open = new std::map<const UITableView*, Batch>;  // main thread only
        return *open;
    }
    static void apply(UITableView* t, const Update& u) {
        if (auto batch = batches().find(t); batch != batches().end()) {
            Update& p = batch->second.pending;
            p.deletedSections.insert(u.deletedSections.begin(), u.deletedSections.end());
            p.insertedSections.insert(u.insertedSections.begin(), u.insertedSections.end());
            p.deletedRows.insert(u.deletedRows.begin(), u.deletedRows.end());
            p.insertedRows.insert(u.insertedRows.begin(), u.insertedRows.end());
            p.movedRows.insert(u.movedRows.begin(), u.movedRows.end());
            return;
        }
        if (!t->dirty_) check(t, u);
        std::set<Key> selected;
        for (const Key& key : t->selected_)
            if (auto kept = renumber(key, u)) selected.insert(*kept);
        t->selected_ = std::move(selected);
        for (auto [from, to] : u.movedRows)
            if (auto cell = t->visible_.extract(from)) t->moved_[to] = std::move(cell.mapped());
        invalidate(t);
    }
    static std::multiset<Key> keysOf(NSArray* paths) {
        std::multiset<Key> keys;
        for (const auto& item : paths ? paths->items() : std::vector<objc::Ref<>>{}) {
            auto path = objc::cast<NSIndexPath>(item);
            if (!path)
                objc::raise("NSInvalidArgumentException", "a table update lists something not an index path");
            keys.insert(keyOf(path));
        }
        return keys;
    }
    static std::set<long> sectionsOf(NSIndexSet* sections) {
        std::set<long> out;
        if (sections)
            for (auto s : sections->indexes()) out.insert(static_cast<long>(s));
        return out;
    }
    static void insertRows(objc::Object* self, objc::SEL, NSArray* paths, long) {
        apply(table(self), {.insertedRows = keysOf(paths)});
    }
    static void deleteRows(objc::Object* self, objc::SEL, NSArray* paths, long) {
        apply(table(self), {.deletedRows = keysOf(paths)});
    }
    static void moveRow(objc::Object* self, objc::SEL, NSIndexPath* from, NSIndexPath* to) {
        if (!from || !to) objc::raise("NSInvalidArgumentException", "a row move needs both index paths");
        apply(table(self), {.deletedRows = {keyOf(from)},
                            .insertedRows = {keyOf(to)},
                            .movedRows = {{keyOf(from), keyOf(to)}}});
    }
    static void insertSections(objc::Object* self, objc::SEL, NSIndexSet* sections, long) {
        apply(table(self), {.insertedSections = sectionsOf(sections)});
    }
    static void deleteSections(objc::Object* self, objc::SEL, NSIndexSet* sections, long) {
        apply(table(self), {.deletedSections = sectionsOf(sections)});
    }
    static void beginUpdates(objc::Object* self, objc::SEL) { ++batches()[table(self)].depth; }
    static void endUpdates(objc::Object* self, objc::SEL) {
        UITableView* t = table(self);
        auto batch = batches().find(t);
        if (batch == batches().end() || --batch->second.depth > 0) return;
        Update gathered = std::move(batch->second.pending);
        batches().erase(batch);
        apply(t, gathered);
    }
    static void performBatchUpdates(objc::Object* self, objc::SEL, objc::Object* updates, objc::Object* completion) {
        beginUpdates(self, nullptr);
        try {
            invokeBlock(updates);
        } catch (...) {
            batches().erase(table(self));  // a raising block leaves no batch open behind it
            throw;
        }
        endUpdates(self, nullptr);
        invokeBlock(completion, true);
    }
    static void reloadSections(objc::Object* self, objc::SEL, NSIndexSet* sections, long) {
        UITableView* t = table(self);
        if (!t->dirty_)
            for (long s : sectionsOf(sections))
                if (s >= static_cast<long>(t->sections_.size()))
                    inconsistent("no section " + std::to_string(s) + " to reload");
        invalidate(t);
    }

    // ---- editing mode, swipe actions and reordering

    static bool isEditing(objc::Object* self, objc::SEL) { return table(self)->editing_; }
    static void setEditingAnimated(objc::Object* self, objc::SEL, bool editing, bool animated) {
        UITableView* t = table(self);
        // Entering or leaving editing starts the selection afresh, as on the platform.
        if (editing != t->editing_) {
            for (const Key& key : t->selected_)
                if (auto cell = t->visible_.find(key); cell != t->visible_.end())
                    cell->second->setSelected(false);
            t->selected_.clear();
        }
        t->editing_ = editing;
        t->revealed_.reset();
        for (const auto& [key, cell] : t->visible_) cell->setEditing(editing, animated);
    }
    static void setEditing(objc::Object* self, objc::SEL, bool editing) {
        objc::send<void>(self, "setEditing:animated:", editing, false);
    }
    // Without a configuration of the delegate's, an editable row offers to delete itself.
    static objc::Ref<UISwipeActionsConfiguration> deleteConfiguration(UITableView* t, NSIndexPath* path) {
        if (editingStyle(t, path) != UITableViewCellEditingStyle::remove ||
            !answers(t->dataSource_.lock(), kCommit))
            return nullptr;
        objc::WeakRef<UITableView> weak(t);
        objc::Ref<NSIndexPath> row(path);
        auto handler = Block<UIContextualAction::Handler>::make(
            [weak, row](objc::Object*, objc::Object*, objc::Object* completion) {
                if (auto owner = weak.lock())
                    commit(owner.get(), UITableViewCellEditingStyle::remove, row.get());
                invokeBlock(completion, true);
            });
        return UISwipeActionsConfiguration::make(
            {UIContextualAction::make(UIContextualActionStyle::destructive, "Delete", handler)});
    }
    static objc::Ref<UISwipeActionsConfiguration> swipeActions(UITableView* t, NSIndexPath* path,
                                                               bool trailing) {
        if (!canEdit(t, path)) return nullptr;
        std::string_view selector = trailing ? "tableView:trailingSwipeActionsConfigurationForRowAtIndexPath:"
                                             : "tableView:leadingSwipeActionsConfigurationForRowAtIndexPath:";
        auto delegate = t->delegate();
        if (answers(delegate, selector))
            if (auto configuration = objc::send<objc::Ref<UISwipeActionsConfiguration>(objc::id, objc::id)>(
                    delegate.get(), selector, t, path))
                return configuration;
        return trailing ? deleteConfiguration(t, path) : nullptr;
    }
    static void reveal(UITableView* t, NSIndexPath* path, bool trailing, bool fullSwipe) {
        auto configuration = swipeActions(t, path, trailing);
        if (!configuration || configuration->actions().empty()) return;
        t->revealed_ = UITableView::Revealed{keyOf(path), configuration};
        if (fullSwipe && configuration->performsFirstActionWithFullSwipe())
            t->chooseSwipeAction(configuration->actions().front());
    }
    static void tapEditingControl(UITableView* t, NSIndexPath* path) {
        switch (editingStyle(t, path)) {
            case UITableViewCellEditingStyle::remove:
                return reveal(t, path, true, false);
            case UITableViewCellEditingStyle::insert:
                return commit(t, UITableViewCellEditingStyle::insert, path);
            case UITableViewCellEditingStyle::none:
                return;
        }
    }
    // Where a dragged row lands: the row under the finger, kept within the table's content.
    static objc::Ref<NSIndexPath> dropTarget(UITableView* t, CGPoint at) {
        double bottom = t->contentSize().height - 1;
        return t->indexPathForRowAtPoint({at.x, std::clamp(at.y, 0.0, std::max(bottom, 0.0))});
    }
    static void move(UITableView* t, NSIndexPath* from, objc::Ref<NSIndexPath> to) {
        auto delegate = t->delegate();
        constexpr std::string_view retarget =
            "tableView:targetIndexPathForMoveFromRowAtIndexPath:toProposedIndexPath:";
        if (to && answers(delegate, retarget))
            to = objc::send<objc::Ref<NSIndexPath>(objc::id, objc::id, objc::id)>(delegate.get(), retarget, t,
                                                                                  from, to.get());
        if (!to || to->isEqualToIndexPath(from)) return;
        objc::send<void(objc::id, objc::id, objc::id)>(
            t->dataSource_.lock().get(), "tableView:moveRowAtIndexPath:toIndexPath:", t, from, to.get());
        invalidate(t);
    }

    // ---- touches: a tap selects, a sideways swipe reveals actions; in editing mode the controls at
    // either edge of a row take the touch instead. A vertical drag is the scroll view's: its pan cancels
    // the touch here once it begins.

    static CGPoint where(UITableView* t, UIEvent* event) {
        return event->touches().front()->locationInView(t);
    }
    static bool hasTouch(UIEvent* event) { return event && !event->touches().empty(); }
    static void touchesBegan(objc::Object* self, objc::SEL, objc::Object*, UIEvent* event) {
        UITableView* t = table(self);
        if (!hasTouch(event)) return;
        CGPoint at = where(t, event);
        t->touch_ = UITableView::Touch{at, at, t->indexPathForRowAtPoint(at)};
    }
    static void touchesMoved(objc::Object* self, objc::SEL, objc::Object*, UIEvent* event) {
        UITableView* t = table(self);
        if (t->touch_ && hasTouch(event)) t->touch_->last = where(t, event);
    }
    static void touchesCancelled(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        table(self)->touch_.reset();
    }
    // The reorder control sits at the trailing edge of a row the data source lets move.
    static bool onReorderControl(UITableView* t, NSIndexPath* row, CGPoint at) {
        return row && at.x >= CGRectGetMaxX(t->rectForRow(row)) - UITableView::kEditingControlWidth &&
               canMove(t, row);
    }
    static void editingTouch(UITableView* t, const UITableView::Touch& touch) {
        if (onReorderControl(t, touch.row.get(), touch.start))
            return move(t, touch.row, dropTarget(t, touch.last));
        if (t->revealed_) return t->revealed_.reset();
        if (touch.row && t->allowsMultipleSelectionDuringEditing_) {
            if (t->selected_.contains({touch.row->section(), touch.row->row()}))
                return t->deselectTapped(touch.row);
            return t->selectTapped(touch.row);
        }
        if (touch.row &&
            touch.start.x < CGRectGetMinX(t->rectForRow(touch.row)) + UITableView::kEditingControlWidth &&
            canEdit(t, touch.row))
            tapEditingControl(t, touch.row);
    }
    // A drag that starts on a reorder control moves the row, so the scroll view's pan keeps off it.
    static bool gestureRecognizerShouldBegin(objc::Object* self, objc::SEL cmd,
                                             UIGestureRecognizer* recognizer) {
        UITableView* t = table(self);
        if (!objc::sendSuper<bool(objc::id)>(UITableView::staticClass(), self, cmd, recognizer)) return false;
        auto pan = t->panGestureRecognizer();
        if (!t->editing_ || recognizer != pan.get()) return true;
        CGPoint at = pan->locationInView(t), moved = pan->translationInView(t);
        CGPoint start{at.x - moved.x, at.y - moved.y};
        return !onReorderControl(t, t->indexPathForRowAtPoint(start).get(), start);
    }
    static void touchesEnded(objc::Object* self, objc::SEL, objc::Object*, UIEvent* event) {
        UITableView* t = table(self);
        auto touch = std::exchange(t->touch_, std::nullopt);
        if (!touch || !hasTouch(event)) return;
        touch->last = where(t, event);
        if (t->editing_) return editingTouch(t, *touch);
        double dx = touch->last.x - touch->start.x, dy = touch->last.y - touch->start.y;
        if (touch->row && std::abs(dx) > UITableView::kSwipeThreshold && std::abs(dx) > std::abs(dy))
            return reveal(t, touch->row,
                          dx<0, std::abs(dx)> UITableView::kFullSwipeFraction * t->bounds().size.width);
        // A tap while actions show only hides them.
        if (t->revealed_) return t->revealed_.reset();
        t->selectTapped(t->indexPathForRowAtPoint(touch->last));
    }
};

void addTableViewEditingMethods(objc::ClassBuilder<UITableView>& b) {
    using E = UITableViewEditing;
    b.method("isEditing", E::isEditing)
        .method("setEditing:", E::setEditing)
        .method("setEditing:animated:", E::setEditingAnimated)
        .method("insertRowsAtIndexPaths:withRowAnimation:", E::insertRows)
        .method("deleteRowsAtIndexPaths:withRowAnimation:", E::deleteRows)
        .method("moveRowAtIndexPath:toIndexPath:", E::moveRow)
        .method("insertSections:withRowAnimation:", E::insertSections)
        .method("deleteSections:withRowAnimation:", E::deleteSections)
        .method("reloadSections:withRowAnimation:", E::reloadSections)
        .method("beginUpdates", E::beginUpdates)
        .method("endUpdates", E::endUpdates)
        .method("performBatchUpdates:completion:", E::performBatchUpdates)
        .method("touchesBegan:withEvent:", E::touchesBegan)
        .method("touchesMoved:withEvent:", E::touchesMoved)
        .method("touchesEnded:withEvent:", E::touchesEnded)
        .method("touchesCancelled:withEvent:", E::touchesCancelled)
        .method("gestureRecognizerShouldBegin:", E::gestureRecognizerShouldBegin);
}

void UITableView::insertRows(const std::vector<objc::Ref<NSIndexPath>>& rows) {
    objc::send<void(objc::id, long)>(this, "insertRowsAtIndexPaths:withRowAnimation:",
                                     NSArray::make({rows.begin(), rows.end()}).get(), 0L);
}
void UITableView::deleteRows(const std::vector<objc::Ref<NSIndexPath>>& rows) {
    objc::send<void(objc::id, long)>(this, "deleteRowsAtIndexPaths:withRowAnimation:",
                                     NSArray::make({rows.begin(), rows.end()}).get(), 0L);
}

void UITableView::performBatchUpdates(std::function<void()> updates) {
    objc::send<void(objc::id, objc::id)>(this, "performBatchUpdates:completion:",
                                         Block<void()>::make(std::move(updates)).get(), nullptr);
}

std::vector<objc::Ref<UIContextualAction>> UITableView::revealedSwipeActions() const {
    return revealed_ ? revealed_->configuration->actions() : std::vector<objc::Ref<UIContextualAction>>{};
}
objc::Ref<NSIndexPath> UITableView::indexPathForRevealedSwipeActions() const {
    return revealed_ ? UITableViewEditing::pathOf(revealed_->row) : nullptr;
}

void UITableView::chooseSwipeAction(UIContextualAction* action) {
    auto shown = revealedSwipeActions();
    if (std::find(shown.begin(), shown.end(), action) == shown.end())
        throw std::logic_error("the swipe action is not among those the table shows");
    auto configuration = revealed_->configuration;
    auto cell = cellForRow(indexPathForRevealedSwipeActions());
    objc::WeakRef<UITableView> weak(this);
    // Whether or not the action did its work, it is over: the actions hide.
    auto completion = Block<UIContextualAction::Completion>::make([weak, configuration](bool) {
        if (auto t = weak.lock(); t && t->revealed_ && t->revealed_->configuration == configuration)
            t->revealed_.reset();
    });
    invokeBlock(action->handler(), action, cell.get(), completion.get());
}
