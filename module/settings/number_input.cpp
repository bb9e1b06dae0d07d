#include "module/settings/number_input.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "module/settings/ui_helper.h"

namespace zn::pages {

double enteredNumber(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() ? 0 : value;
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void askForNumber(UIViewController* page, const NumberQuestion& q, std::function<void(double)> accepted) {
    CSUIHelper::showInputAlert(q.title, q.message, oneDecimal(q.initial), q.placeholder, page,
                               [q, accepted = std::move(accepted)](const std::string& text) {
                                   accepted(std::clamp(enteredNumber(text), q.low, q.high));
                               });
}

}  // namespace zn::pages
