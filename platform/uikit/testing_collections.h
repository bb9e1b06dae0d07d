#pragma once
// Acting on collection views as a person would; every touch enters through UIApplication sendEvent:.
#include "platform/uikit/collection_view.h"

namespace uikit::testing {

// Scrolls the item into view and taps its cell; throws, touching nothing, when there is no such item.
void tapItem(UICollectionView* collection, long item, long section = 0);

}  // namespace uikit::testing
