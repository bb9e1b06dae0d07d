#include "platform/uikit/testing_collections.h"

#include <stdexcept>
#include <string>

#include "platform/uikit/testing.h"

namespace uikit::testing {

void tapItem(UICollectionView* collection, long item, long section) {
    collection->layoutIfNeeded();
    bool exists = section >= 0 && section < collection->numberOfSections() && item >= 0 &&
                  item < collection->numberOfItemsInSection(section);
    if (!exists)
        throw std::logic_error("the collection has no item " + std::to_string(item) + " in section " +
                               std::to_string(section));
    auto path = NSIndexPath::make(item, section);
    collection->scrollToItem(path);
    tap(collection->cellForItem(path));
}

}  // namespace uikit::testing
