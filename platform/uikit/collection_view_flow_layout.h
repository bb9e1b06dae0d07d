#pragma once
// Flow layouts: the items of each section placed in rows from the leading edge, as many to a row as fit
// the width inside the section insets, at least the minimum spacings apart (the extra room is left at
// the end of the row). A row is as tall as its tallest item. The delegate may size each item through
// collectionView:layout:sizeForItemAtIndexPath:; otherwise every item takes the item size.
#include <vector>

#include "platform/foundation/geometry.h"
#include "platform/objc/runtime.h"
#include "platform/uikit/geometry.h"

class UICollectionView;

class UICollectionViewFlowLayout : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UICollectionViewFlowLayout> make();

    CGSize itemSize() const { return objc::send<CGSize>(this, "itemSize"); }
    void setItemSize(CGSize size) { objc::send<void>(this, "setItemSize:", size); }
    double minimumLineSpacing() const { return objc::send<double>(this, "minimumLineSpacing"); }
    void setMinimumLineSpacing(double s) { objc::send<void>(this, "setMinimumLineSpacing:", s); }
    double minimumInteritemSpacing() const { return objc::send<double>(this, "minimumInteritemSpacing"); }
    void setMinimumInteritemSpacing(double s) { objc::send<void>(this, "setMinimumInteritemSpacing:", s); }
    UIEdgeInsets sectionInset() const { return objc::send<UIEdgeInsets>(this, "sectionInset"); }
    void setSectionInset(UIEdgeInsets insets) { objc::send<void>(this, "setSectionInset:", insets); }

    // Places every item of the collection view it belongs to, asking it for the counts.
    void prepareLayout() { objc::send<void>(this, "prepareLayout"); }
    CGSize collectionViewContentSize() const { return objc::send<CGSize>(this, "collectionViewContentSize"); }
    // The frame of an item placed by the last prepareLayout, by section then item.
    const std::vector<std::vector<CGRect>>& itemFrames() const { return frames_; }

private:
    friend struct UICollectionViewFlowLayoutMethods;
    friend struct UICollectionViewMethods;
    CGSize itemSize_{50, 50};
    double lineSpacing_ = 10, interitemSpacing_ = 10;
    UIEdgeInsets sectionInset_;
    objc::WeakRef<UICollectionView> collectionView_;
    std::vector<std::vector<CGRect>> frames_;
    CGSize contentSize_;
};
