#include "platform/uikit/collection_view.h"

#include <algorithm>

#include "platform/foundation/nsarray.h"
#include "platform/uikit/accessor.h"

namespace {

objc::Ref<NSIndexPath> pathOf(std::pair<long, long> key) {
    return NSIndexPath::make(key.second, key.first);
}

}  // namespace

struct UICollectionViewMethods {
    using Key = UICollectionView::Key;
    static UICollectionView* collection(objc::Object* self) { return static_cast<UICollectionView*>(self); }

    static bool answers(const objc::Ref<>& who, std::string_view selector) {
        return objc::respondsToSelector(who, objc::sel(selector));
    }

    // ---- the data source's counts and the layout

    static void ensureCounted(UICollectionView* c) {
        if (!c->dirty_) return;
        c->dirty_ = false;
        c->preparedWidth_ = -1;
        c->itemCounts_.clear();
        auto source = c->dataSource_.lock();
        if (!source) return;
        long sections = answers(source, "numberOfSectionsInCollectionView:")
                            ? objc::send<long(objc::id)>(source.get(), "numberOfSectionsInCollectionView:", c)
                            : 1;
        for (long section = 0; section < sections; ++section)
            c->itemCounts_.push_back(objc::send<long(objc::id, long)>(
                source.get(), "collectionView:numberOfItemsInSection:", c, section));
    }
    // The layout places items anew for new counts or a new width.
    static void ensureLaidOut(UICollectionView* c) {
        ensureCounted(c);
        double width = c->bounds().size.width;
        if (c->preparedWidth_ == width) return;
        c->preparedWidth_ = width;
        c->layout_->prepareLayout();
        c->setContentSize(c->layout_->collectionViewContentSize());
    }
    static std::optional<CGRect> itemFrame(const UICollectionView* c, Key key) {
        const auto& frames = c->layout_->itemFrames();
        if (key.first < 0 || key.first >= static_cast<long>(frames.size())) return std::nullopt;
        const auto& section = frames[static_cast<std::size_t>(key.first)];
        if (key.second < 0 || key.second >= static_cast<long>(section.size())) return std::nullopt;
        return section[static_cast<std::size_t>(key.second)];
    }

    // ---- cells

    static void enqueue(UICollectionView* c, const objc::Ref<UICollectionViewCell>& cell) {
        cell->removeFromSuperview();
        c->reusable_[cell->reuseIdentifier()].push_back(cell);
    }
    static objc::Ref<UICollectionViewCell> askCell(UICollectionView* c, Key key) {
        auto source = c->dataSource_.lock();
        auto cell = objc::cast<UICollectionViewCell>(objc::send<objc::Ref<>(objc::id, objc::id)>(
            source.get(), "collectionView:cellForItemAtIndexPath:", c, pathOf(key).get()));
        if (!cell)
            objc::raise("NSInternalInconsistencyException",
                        "the data source gave no collection cell for item " + std::to_string(key.second) +
                            " of section " + std::to_string(key.first));
        return cell;
    }
    // Cells that left the view wait for reuse before any new item asks for one.
    static void showVisibleItems(UICollectionView* c) {
        const CGRect visible = c->bounds();
        std::map<Key, CGRect> inView;
        const auto& frames = c->layout_->itemFrames();
        for (long section = 0; section < static_cast<long>(frames.size()); ++section)
            for (long item = 0; item < static_cast<long>(frames[static_cast<std::size_t>(section)].size());
                 ++item)
                if (CGRect frame = frames[static_cast<std::size_t>(section)][static_cast<std::size_t>(item)];
                    CGRectIntersectsRect(frame, visible))
                    inView.emplace(Key{section, item}, frame);
        for (auto shown = c->visible_.begin(); shown != c->visible_.end();)
            if (inView.count(shown->first)) {
                ++shown;
            } else {
                enqueue(c, shown->second);
                shown = c->visible_.erase(shown);
            }
        for (const auto& [key, frame] : inView) {
            auto& cell = c->visible_[key];
            if (!cell) cell = askCell(c, key);
            cell->setFrame(frame);
            cell->setSelected(c->selected_ == key);
            if (cell->superview().get() != c) c->addSubview(cell);
        }
    }

    // ---- runtime methods

    static objc::Ref<> initWithFrameLayout(objc::Object* self, objc::SEL, CGRect frame,
                                           UICollectionViewFlowLayout* layout) {
        if (!layout) objc::raise("NSInvalidArgumentException", "a collection view needs a layout");
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", frame);
        collection(self)->layout_ = layout;
        layout->collectionView_ = collection(self);
        return me;
    }
    static objc::Ref<> dataSource(objc::Object* self, objc::SEL) {
        return collection(self)->dataSource_.lock();
    }
    static void setDataSource(objc::Object* self, objc::SEL, objc::Object* source) {
        collection(self)->dataSource_ = source;
        collection(self)->reloadData();
    }
    static void registerClass(objc::Object* self, objc::SEL, objc::Class cls, NSString* identifier) {
        if (identifier) collection(self)->registered_[identifier->utf8()] = cls;
    }
    static objc::Ref<UICollectionViewCell> dequeue(objc::Object* self, objc::SEL, NSString* identifier,
                                                   NSIndexPath*) {
        UICollectionView* c = collection(self);
        std::string name = identifier ? identifier->utf8() : "";
        if (auto pool = c->reusable_.find(name); pool != c->reusable_.end() && !pool->second.empty()) {
            auto cell = pool->second.back();
            pool->second.pop_back();
            objc::send<void>(cell.get(), "prepareForReuse");
            return cell;
        }
        auto registered = c->registered_.find(name);
        if (registered == c->registered_.end())
            objc::raise(
                "NSInternalInconsistencyException",
                "unable to dequeue a collection cell with identifier " + name + ": register a class for it");
        auto cell = objc::cast<UICollectionViewCell>(UIView::make({}, registered->second));
        cell->reuseIdentifier_ = identifier;
        return cell;
    }
    static void reloadData(objc::Object* self, objc::SEL) {
        UICollectionView* c = collection(self);
        for (const auto& [key, cell] : c->visible_) enqueue(c, cell);
        c->visible_.clear();
        c->selected_.reset();
        c->dirty_ = true;
        c->setNeedsLayout();
    }
    static long numberOfSections(objc::Object* self, objc::SEL) {
        ensureCounted(collection(self));
        return static_cast<long>(collection(self)->itemCounts_.size());
    }
    static long numberOfItems(objc::Object* self, objc::SEL, long section) {
        UICollectionView* c = collection(self);
        ensureCounted(c);
        if (section < 0 || section >= static_cast<long>(c->itemCounts_.size()))
            objc::raise("NSRangeException",
                        "section " + std::to_string(section) + " beyond the collection's sections");
        return c->itemCounts_[static_cast<std::size_t>(section)];
    }
    // Scrolling shows other items.
    static void setBounds(objc::Object* self, objc::SEL cmd, CGRect bounds) {
        objc::sendSuper<void>(UICollectionView::staticClass(), self, cmd, bounds);
        collection(self)->setNeedsLayout();
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UICollectionView::staticClass(), self, cmd);
        ensureLaidOut(collection(self));
        showVisibleItems(collection(self));
    }

    static objc::Ref<UICollectionViewCell> cellForItem(objc::Object* self, objc::SEL, NSIndexPath* path) {
        if (!path) return nullptr;
        auto found = collection(self)->visible_.find({path->section(), path->row()});
        return found == collection(self)->visible_.end() ? nullptr : found->second;
    }
    static objc::Ref<NSArray> visibleCells(objc::Object* self, objc::SEL) {
        std::vector<objc::Ref<>> cells;
        for (const auto& [key, cell] : collection(self)->visible_) cells.emplace_back(cell);
        return NSArray::make(std::move(cells));
    }
    static objc::Ref<NSIndexPath> indexPathForCell(objc::Object* self, objc::SEL,
                                                   UICollectionViewCell* cell) {
        for (const auto& [key, shown] : collection(self)->visible_)
            if (shown.get() == cell) return pathOf(key);
        return nullptr;
    }
    static objc::Ref<NSIndexPath> indexPathForItemAtPoint(objc::Object* self, objc::SEL, CGPoint point) {
        UICollectionView* c = collection(self);
        ensureLaidOut(c);
        const auto& frames = c->layout_->itemFrames();
        for (long section = 0; section < static_cast<long>(frames.size()); ++section)
            for (long item = 0; item < static_cast<long>(frames[static_cast<std::size_t>(section)].size());
                 ++item)
                if (CGRectContainsPoint(
                        frames[static_cast<std::size_t>(section)][static_cast<std::size_t>(item)], point))
                    return NSIndexPath::make(item, section);
        return nullptr;
    }
    static void scrollToItem(objc::Object* self, objc::SEL, NSIndexPath* path, unsigned long, bool) {
        UICollectionView* c = collection(self);
        ensureLaidOut(c);
        auto frame = path ? itemFrame(c, {path->section(), path->row()}) : std::nullopt;
        if (!frame) return;
        CGRect visible = c->bounds();
        double y = std::max(visible.origin.y, CGRectGetMaxY(*frame) - visible.size.height);
        y = std::min(y, CGRectGetMinY(*frame));  // an item taller than the view shows its top
        c->setContentOffset({visible.origin.x, y});
        c->layoutIfNeeded();
    }

    static objc::Ref<NSArray> selectedItems(objc::Object* self, objc::SEL) {
        auto& selected = collection(self)->selected_;
        return NSArray::make(selected ? std::vector<objc::Ref<>>{pathOf(*selected)}
                                      : std::vector<objc::Ref<>>{});
    }
    static void select(objc::Object* self, objc::SEL, NSIndexPath* path, bool, unsigned long) {
        UICollectionView* c = collection(self);
        if (c->selected_)
            if (auto old = c->visible_.find(*c->selected_); old != c->visible_.end())
                old->second->setSelected(false);
        c->selected_ = path ? std::optional<Key>({path->section(), path->row()}) : std::nullopt;
        if (auto cell = c->cellForItem(path)) cell->setSelected(true);
    }
    static void deselect(objc::Object* self, objc::SEL, NSIndexPath* path, bool) {
        UICollectionView* c = collection(self);
        if (!path || c->selected_ != Key{path->section(), path->row()}) return;
        c->selected_.reset();
        if (auto cell = c->cellForItem(path)) cell->setSelected(false);
    }

    static void ignoreTouches(objc::Object*, objc::SEL, objc::Object*, objc::Object*) {}
    static void touchesEnded(objc::Object* self, objc::SEL, objc::Object*, UIEvent* event) {
        UICollectionView* c = collection(self);
        if (!event || event->touches().empty()) return;
        auto path = c->indexPathForItemAtPoint(event->touches().front()->locationInView(c));
        if (!path) return;
        auto delegate = c->delegate();
        if (answers(delegate, "collectionView:shouldSelectItemAtIndexPath:") &&
            !objc::send<bool(objc::id, objc::id)>(
                delegate.get(), "collectionView:shouldSelectItemAtIndexPath:", c, path.get()))
            return;
        c->selectItem(path);
        if (answers(delegate, "collectionView:didSelectItemAtIndexPath:"))
            objc::send<void(objc::id, objc::id)>(delegate.get(),
                                                 "collectionView:didSelectItemAtIndexPath:", c, path.get());
    }

    static objc::Class define() {
        using uikit::Accessor;
        return objc::ClassBuilder<UICollectionView>("UICollectionView", UIScrollView::staticClass())
            .method("initWithFrame:collectionViewLayout:", initWithFrameLayout)
            .method("collectionViewLayout", Accessor<&UICollectionView::layout_>::get)
            .method("dataSource", dataSource)
            .method("setDataSource:", setDataSource)
            .method("registerClass:forCellWithReuseIdentifier:", registerClass)
            .method("dequeueReusableCellWithReuseIdentifier:forIndexPath:", dequeue)
            .method("reloadData", reloadData)
            .method("numberOfSections", numberOfSections)
            .method("numberOfItemsInSection:", numberOfItems)
            .method("setBounds:", setBounds)
            .method("layoutSubviews", layoutSubviews)
            .method("cellForItemAtIndexPath:", cellForItem)
            .method("visibleCells", visibleCells)
            .method("indexPathForCell:", indexPathForCell)
            .method("indexPathForItemAtPoint:", indexPathForItemAtPoint)
            .method("scrollToItemAtIndexPath:atScrollPosition:animated:", scrollToItem)
            .method("indexPathsForSelectedItems", selectedItems)
            .method("selectItemAtIndexPath:animated:scrollPosition:", select)
            .method("deselectItemAtIndexPath:animated:", deselect)
            .method("touchesBegan:withEvent:", ignoreTouches)
            .method("touchesMoved:withEvent:", ignoreTouches)
            .method("touchesEnded:withEvent:", touchesEnded)
            .method("touchesCancelled:withEvent:", ignoreTouches)
            .get();
    }
};

objc::Class UICollectionView::staticClass() {
    static const objc::Class cls = UICollectionViewMethods::define();
    return cls;
}

[[maybe_unused]] const objc::Class registered = UICollectionView::staticClass();

objc::Ref<UICollectionView> UICollectionView::make(CGRect frame, UICollectionViewFlowLayout* layout) {
    auto made = staticClass()->createInstance();
    return objc::send<objc::Ref<UICollectionView>(CGRect, objc::id)>(
        made.get(), "initWithFrame:collectionViewLayout:", frame, layout);
}

void UICollectionView::registerClass(objc::Class cellClass, std::string_view identifier) {
    objc::send<void(objc::Class, objc::id)>(this, "registerClass:forCellWithReuseIdentifier:", cellClass,
                                            NSString::make(identifier).get());
}

objc::Ref<UICollectionViewCell> UICollectionView::dequeueReusableCell(std::string_view identifier,
                                                                      NSIndexPath* indexPath) {
    return objc::send<objc::Ref<UICollectionViewCell>(objc::id, objc::id)>(
        this, "dequeueReusableCellWithReuseIdentifier:forIndexPath:", NSString::make(identifier).get(),
        indexPath);
}

std::vector<objc::Ref<UICollectionViewCell>> UICollectionView::visibleCells() const {
    auto cells = objc::send<objc::Ref<NSArray>>(this, "visibleCells");
    std::vector<objc::Ref<UICollectionViewCell>> out;
    for (const auto& cell : cells->items()) out.push_back(objc::cast<UICollectionViewCell>(cell));
    return out;
}

std::vector<objc::Ref<NSIndexPath>> UICollectionView::indexPathsForSelectedItems() const {
    auto paths = objc::send<objc::Ref<NSArray>>(this, "indexPathsForSelectedItems");
    std::vector<objc::Ref<NSIndexPath>> out;
    for (const auto& path : paths->items()) out.push_back(objc::cast<NSIndexPath>(path));
    return out;
}
