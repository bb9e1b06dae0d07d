#pragma once
// The view that draws a message's words in its bubble (text with emoji and links, in the app); here a label
// of the app's own class.
#include "platform/uikit/label.h"

namespace host {

class RichTextView : public UILabel {
public:
    static constexpr const char* kClassName = "RichTextView";
    static objc::Class staticClass();
    static objc::Ref<RichTextView> make();
};

}  // namespace host
