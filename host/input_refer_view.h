#pragma once
// The preview of the message being replied to, just above the input area while a reply is under way; a tap
// on it is the input tool view's onTapMsgReplyView:.
#include "host/input_tool_view.h"

namespace host {

class MMInputMsgReferView : public UIView {
public:
    static constexpr const char* kClassName = "MMInputMsgReferView";
    static objc::Class staticClass();

    static constexpr double kHeight = 36;
};

// Shows the preview of `message` over `tool` (nil: takes it away).
void showReplyPreview(MMInputToolView* tool, CMessageWrap* message);
// The preview showing over `tool`, nil when none.
objc::Ref<UIView> replyPreviewOf(const MMInputToolView* tool);

}  // namespace host
