#pragma once
// The attachment panel's frames with a custom grid, per-kind order and hidden buttons.
#include <vector>

#include "module/appearance/attachment_buttons.h"

class NSArray;

namespace zn {

// Installer row 3.
void installAttachmentPanelLayout();

namespace attachment {

// The identifiers a stored list holds, numbers only; none for anything but a list.
std::vector<long> identifiersIn(const NSArray* list);

// The keys of one kind of chat.
struct KindKeys {
    const char* showIn;
    const char* sortEnabled;
    const char* sortOrder;
    const char* hiddenButtons;
};
KindKeys keysOf(ChatKind kind);

}  // namespace attachment
}  // namespace zn
