#pragma once
// Where a message cell puts its parts in a row `width` points wide, and so how tall the row is. The head
// image sits at the top on the sender's side (the user's on the right), a group member's name rides above
// the bubble, and the bubble hugs its text, which wraps at 60% of the row.
#include "host/message_view_model.h"
#include "platform/uikit/font.h"

namespace host {

struct MessageLayout {
    CGRect headImage{}, name{}, content{}, text{};  // text in the content's coordinates
    CGRect quote{};                                 // a reply's quoted message, under the bubble
    double height = 0;
};

MessageLayout layOutMessage(const CommonMessageViewModel& model, double width);

objc::Ref<UIFont> messageFont();
objc::Ref<UIFont> senderNameFont();

}  // namespace host
