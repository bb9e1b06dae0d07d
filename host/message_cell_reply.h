#pragma once
// What a message cell offers around replies: its message and screen, its bubble, the reply and revoke
// entries of its menu, and, for a reply, the quoted message shown under the bubble; a tap on that preview
// shows the quoted message, and "back to the original" takes the chat to it.
#include <string>

#include "host/message_view_model.h"
#include "platform/uikit/view.h"

namespace host {

// The quoted message under a reply's bubble.
class MMMsgReferPreviewView : public UIView {
public:
    static constexpr const char* kClassName = "MMMsgReferPreviewView";
    static objc::Class staticClass();
};

// "Name：words", as a preview of a quoted message reads.
std::string quotePreviewText(CMessageWrap& quoted);

// How tall the preview under a reply's bubble is; 0 for a message that quotes nothing.
double quotePreviewHeight(const CommonMessageViewModel& model);
// The cell's preview, added when its message quotes another (the host's own tap on it included), and
// placed at `frame`.
void addQuotePreview(UIView* cell, const CommonMessageViewModel& model);
void placeQuotePreview(UIView* cell, CGRect frame);

// Adds the reply methods to the cell class (those this host has).
void addMessageCellReplyMethods();

}  // namespace host
