#pragma once
// Who wants to hear of each controller presented on screen, as it appears: the simulator prints every alert
// and sheet at once. One observer for the process, called on the main thread; an empty one stops it.
#include <functional>

class UIViewController;

namespace uikit {

void setPresentationObserver(std::function<void(UIViewController*)> observer);
// Presentation calls this once the presented controller has appeared.
void notePresentation(UIViewController* presented);

}  // namespace uikit
