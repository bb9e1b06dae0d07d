#pragma once
// Orderings of host version strings: -1 when the first is lower, 0 when equal, 1 when higher.
#include <string_view>

namespace zn {

// Component by component at ".", each by the integer value of its leading digits (after white space and a
// sign; none: 0); missing components count as 0, so "8.0" equals "8.0.0" and "8.0.10" is above "8.0.9".
int compareVersions(std::string_view a, std::string_view b);

// Character by character, except that runs of digits compare by their value ("8.0.55" above "8.0.6").
int compareNumerically(std::string_view a, std::string_view b);

}  // namespace zn
