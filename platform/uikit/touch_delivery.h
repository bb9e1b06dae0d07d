#pragma once
// How a window hands an event on: new touches are hit-tested and collect the recognisers of the views
// under them; recognisers see every touch first, then the views, unless a recogniser took the gesture.
class UIWindow;
class UIEvent;

namespace uikit {

void deliverTouches(UIWindow* window, UIEvent* event);

}  // namespace uikit
