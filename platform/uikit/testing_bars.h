#pragma once
// Acting on the bars of the screen the key window shows, as a person would.
#include <string_view>

namespace uikit::testing {

// Taps, through the screen, the bar button a person reads as `title` on the top screen of the key window's
// navigation controller: a button of its navigation bar (the back button goes back) or of its toolbar when
// that shows. The bars are laid out first, as the screen would be before a person could see it. Throws,
// touching nothing, when no enabled button of that title shows, naming those that do.
void tapBarButton(std::string_view title);
// Taps the back button of that navigation bar, whatever it reads; throws, touching nothing, when none shows.
void tapBackButton();

}  // namespace uikit::testing
