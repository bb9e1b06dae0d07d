#pragma once
// Collection views: items in sections, placed by a flow layout, from what the data source answers through
// the runtime (collectionView:numberOfItemsInSection:, collectionView:cellForItemAtIndexPath:, and
// numberOfSectionsInCollectionView: when it answers). A layout pass asks the counts, lets the layout place
// every item, then asks for the cells of the items in view; cells that leave the view wait for reuse by
// their identifier. A tap on an item selects it and tells the delegate
// collectionView:didSelectItemAtIndexPath:, unless collectionView:shouldSelectItemAtIndexPath: says no.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/collection_view_cell.h"
#include "platform/uikit/collection_view_flow_layout.h"
#include "platform/uikit/index_path.h"
#include "platform/uikit/scroll_view.h"

class UICollectionView : public UIScrollView {
public:
    static objc::Class staticClass();
    // Sent initWithFrame:collectionViewLayout:.
    static objc::Ref<UICollectionView> make(CGRect frame, UICollectionViewFlowLayout* layout);

    objc::Ref<UICollectionViewFlowLayout> collectionViewLayout() const {
        return objc::send<objc::Ref<UICollectionViewFlowLayout>>(this, "collectionViewLayout");
    }
    objc::Ref<> dataSource() const { return objc::send<objc::Ref<>>(this, "dataSource"); }
    void setDataSource(objc::Object* d) { objc::send<void(objc::id)>(this, "setDataSource:", d); }

    void registerClass(objc::Class cellClass, std::string_view identifier);
    // A cell waiting for reuse, or a new one of the registered class; raises for an unregistered identifier.
    objc::Ref<UICollectionViewCell> dequeueReusableCell(std::string_view identifier, NSIndexPath* indexPath);

    void reloadData() { objc::send<void>(this, "reloadData"); }
    long numberOfSections() const { return objc::send<long>(this, "numberOfSections"); }
    long numberOfItemsInSection(long section) const {
        return objc::send<long>(this, "numberOfItemsInSection:", section);
    }
    // The cell shown for the item; nil when it is out of view.
    objc::Ref<UICollectionViewCell> cellForItem(NSIndexPath* indexPath) const {
        return objc::send<objc::Ref<UICollectionViewCell>(objc::id)>(this,
                                                                     "cellForItemAtIndexPath:", indexPath);
    }
    std::vector<objc::Ref<UICollectionViewCell>> visibleCells() const;
    objc::Ref<NSIndexPath> indexPathForCell(UICollectionViewCell* cell) const {
        return objc::send<objc::Ref<NSIndexPath>(objc::id)>(this, "indexPathForCell:", cell);
    }
    objc::Ref<NSIndexPath> indexPathForItemAtPoint(CGPoint point) const {
        return objc::send<objc::Ref<NSIndexPath>>(this, "indexPathForItemAtPoint:", point);
    }
    // Scrolls just enough to show the item whole.
    void scrollToItem(NSIndexPath* indexPath) {
        objc::send<void(objc::id, unsigned long, bool)>(
            this, "scrollToItemAtIndexPath:atScrollPosition:animated:", indexPath, 0UL, false);
    }

    std::vector<objc::Ref<NSIndexPath>> indexPathsForSelectedItems() const;
    // In code: no delegate calls, as on the platform.
    void selectItem(NSIndexPath* indexPath) {
        objc::send<void(objc::id, bool, unsigned long)>(
            this, "selectItemAtIndexPath:animated:scrollPosition:", indexPath, false, 0UL);
    }
    void deselectItem(NSIndexPath* indexPath) {
        objc::send<void(objc::id, bool)>(this, "deselectItemAtIndexPath:animated:", indexPath, false);
    }

private:
    friend struct UICollectionViewMethods;
    using Key = std::pair<long, long>;  // section, item

    objc::Ref<UICollectionViewFlowLayout> layout_;
    objc::WeakRef<objc::Object> dataSource_;
    bool dirty_ = true;          // the counts are to be asked again
    double preparedWidth_ = -1;  // the width the layout last placed items for
    std::vector<long> itemCounts_;
    std::map<Key, objc::Ref<UICollectionViewCell>> visible_;
    std::map<std::string, objc::Class, std::less<>> registered_;
    std::map<std::string, std::vector<objc::Ref<UICollectionViewCell>>, std::less<>> reusable_;
    std::optional<Key> selected_;
};
