#pragma once
// A number asked for in the settings interface's input dialog: the entry read as a float (text that is not
// a number reads as 0), brought into its range, and handed on.
#include <functional>
#include <string>
#include <string_view>

class UIViewController;

namespace zn::pages {

struct NumberQuestion {
    std::string title, message, placeholder;
    double initial = 0;
    double low = 0, high = 0;
};

// The entry's value: its leading number, 0 when it has none.
double enteredNumber(std::string_view text);
// One decimal, as the pages show numbers ("%.1f").
std::string oneDecimal(double value);

void askForNumber(UIViewController* page, const NumberQuestion& question,
                  std::function<void(double)> accepted);

}  // namespace zn::pages
