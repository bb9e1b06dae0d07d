#pragma once
// The input area under a chat: a text view that grows with what is typed, and the message being replied to.
#include "host/message.h"
#include "platform/uikit/attributed_string.h"
#include "platform/uikit/image.h"
#include "platform/uikit/text_view.h"

namespace host {

class MMGrowTextView : public UITextView {
public:
    static constexpr const char* kClassName = "MMGrowTextView";
    static objc::Class staticClass();
    // Sent initWithOriginHeight:.
    static objc::Ref<MMGrowTextView> make(double originHeight);

    double originHeight() const { return originHeight_; }
    // The picture pasted into the box, waiting to be sent; nil when none.
    UIImage* pastedImage() const { return pastedImage_.get(); }

    // The text shown while nothing is typed, as the app set it.
    std::string placeHolder() const { return placeHolder_ ? placeHolder_->utf8() : std::string(); }
    NSAttributedString* attributePlaceholder() const { return attributePlaceholder_.get(); }
    UIColor* placeHolderColor() const { return placeHolderColor_.get(); }
    bool placeHolderMultiLine() const { return placeHolderMultiLine_; }
    objc::Object* extConfig() const { return extConfig_.get(); }

private:
    friend struct InputToolViewMethods;
    friend struct GrowTextViewMethods;
    double originHeight_ = 0;
    objc::Ref<UIImage> pastedImage_;
    objc::Ref<NSString> placeHolder_;
    objc::Ref<NSAttributedString> attributePlaceholder_;
    objc::Ref<UIColor> placeHolderColor_;
    bool placeHolderMultiLine_ = false;
    objc::Ref<> extConfig_;
};

class MMInputToolView : public UIView {
public:
    static constexpr const char* kClassName = "MMInputToolView";
    static objc::Class staticClass();
    // A tool view `width` points wide, sent initWithFrame:.
    static objc::Ref<MMInputToolView> make(double width);

    // How tall the tool view is with nothing typed.
    static constexpr double kHeight = 56;

    MMGrowTextView* textView() const { return textView_.get(); }
    CMessageWrap* replyingMessage() const { return replyingMessage_.get(); }

private:
    friend struct InputToolViewMethods;
    objc::Ref<MMGrowTextView> textView_;
    objc::Ref<CMessageWrap> replyingMessage_;
};

}  // namespace host
