#pragma once
// Images dragged into a chat screen go to the host's own send-confirmation sheet.
namespace zn {

// The chat screen's viewDidLoad hook and the three drop-delegate methods added to it.
void installChatImageDrop();

}  // namespace zn
