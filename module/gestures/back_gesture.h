#pragma once
// The full-screen back gesture: a pan on every navigation controller's view, loaded with the switch on,
// that drives the controller's own interactive back transition.
namespace zn {

// The installer row.
void installFullScreenBackGesture();

}  // namespace zn
