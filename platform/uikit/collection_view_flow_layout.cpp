#include "platform/uikit/collection_view_flow_layout.h"

#include <algorithm>

#include "platform/uikit/accessor.h"
#include "platform/uikit/collection_view.h"

struct UICollectionViewFlowLayoutMethods {
    static UICollectionViewFlowLayout* flow(objc::Object* self) {
        return static_cast<UICollectionViewFlowLayout*>(self);
    }

    static CGSize sizeOf(UICollectionViewFlowLayout* layout, UICollectionView* view, long section,
                         long item) {
        static constexpr std::string_view asked = "collectionView:layout:sizeForItemAtIndexPath:";
        auto delegate = view->delegate();
        if (!objc::respondsToSelector(delegate, objc::sel(asked))) return layout->itemSize_;
        return objc::send<CGSize(objc::id, objc::id, objc::id)>(delegate.get(), asked, view, layout,
                                                                NSIndexPath::make(item, section).get());
    }

    static void prepareLayout(objc::Object* self, objc::SEL) {
        UICollectionViewFlowLayout* layout = flow(self);
        layout->frames_.clear();
        auto view = layout->collectionView_.lock();
        if (!view) return;
        const UIEdgeInsets inset = layout->sectionInset_;
        const double width = view->bounds().size.width, rowEnd = width - inset.right;
        double y = 0;
        for (long section = 0, sections = view->numberOfSections(); section < sections; ++section) {
            auto& frames = layout->frames_.emplace_back();
            y += inset.top;
            double x = inset.left, rowHeight = 0;
            for (long item = 0, items = view->numberOfItemsInSection(section); item < items; ++item) {
                CGSize size = sizeOf(layout, view.get(), section, item);
                if (x > inset.left && x + size.width > rowEnd) {
                    y += rowHeight + layout->lineSpacing_;
                    x = inset.left;
                    rowHeight = 0;
                }
                frames.push_back({{x, y}, size});
                x += size.width + layout->interitemSpacing_;
                rowHeight = std::max(rowHeight, size.height);
            }
            y += rowHeight + inset.bottom;
        }
        layout->contentSize_ = {width, y};
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UICollectionViewFlowLayout> b("UICollectionViewFlowLayout", objc::rootClass());
        addAccessors<&UICollectionViewFlowLayout::itemSize_>(b, "itemSize", "setItemSize:");
        addAccessors<&UICollectionViewFlowLayout::lineSpacing_>(b, "minimumLineSpacing",
                                                                "setMinimumLineSpacing:");
        addAccessors<&UICollectionViewFlowLayout::interitemSpacing_>(b, "minimumInteritemSpacing",
                                                                     "setMinimumInteritemSpacing:");
        addAccessors<&UICollectionViewFlowLayout::sectionInset_>(b, "sectionInset", "setSectionInset:");
        return b.method("prepareLayout", prepareLayout)
            .method("collectionViewContentSize", Accessor<&UICollectionViewFlowLayout::contentSize_>::get)
            .get();
    }
};

objc::Class UICollectionViewFlowLayout::staticClass() {
    static const objc::Class cls = UICollectionViewFlowLayoutMethods::define();
    return cls;
}

[[maybe_unused]] const objc::Class registered = UICollectionViewFlowLayout::staticClass();

objc::Ref<UICollectionViewFlowLayout> UICollectionViewFlowLayout::make() {
    return objc::cast<UICollectionViewFlowLayout>(staticClass()->createInstance());
}
