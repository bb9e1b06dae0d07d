#pragma once
namespace zn {

// Installer row 9: the input box's look on the chat screen.
void installInputBoxAppearance();

}  // namespace zn
