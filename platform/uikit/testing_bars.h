#pragma once
// Acting on the bars of the screen the key window shows, as a person would.
#include <string_view>

namespace uikit::testing {

// Taps the bar button a person reads as `title` on the top screen of the key window's navigation
// controller: an item of its navigation bar, its back button (which goes back), or an item of its
// toolbar when that shows. Throws, touching nothing, when no enabled button of that title shows.
void tapBarButton(std::string_view title);

}  // namespace uikit::testing
