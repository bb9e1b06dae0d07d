#pragma once
// What the phone shows as it is presented: an alert or sheet with its title, message, fields and buttons in
// order, or another screen by its class and title.
class UIViewController;

namespace sim {

void printPresentation(UIViewController* presented);

}  // namespace sim
