#include "host/input_tool_view.h"

#include <algorithm>

#include "host/emoticon_board.h"
#include "host/grow_text_view.h"
#include "host/host_class.h"
#include "host/input_refer_view.h"
#include "host/send_if_answered.h"
#include "platform/uikit/geometry.h"
#include "platform/uikit/pasteboard.h"
#include "platform/uikit/text_metrics.h"
#include "platform/uikit/view_controller.h"

namespace host {
namespace {

constexpr double kTextHeight = 40, kInsetX = 8, kInsetY = 8, kMostLines = 4;

}  // namespace

struct InputToolViewMethods {
    static MMInputToolView* tool(objc::Object* self) { return static_cast<MMInputToolView*>(self); }

    static objc::Ref<> growInit(objc::Object* self, objc::SEL) {
        return objc::send<objc::Ref<>>(self, "initWithOriginHeight:", kTextHeight);
    }
    static objc::Ref<> initWithOriginHeight(objc::Object* self, objc::SEL, double height) {
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", CGRect{{0, 0}, {0, height}});
        static_cast<MMGrowTextView*>(self)->originHeight_ = height;
        return me;
    }
    // A picture pasted into the box waits there to be sent, as the app offers it; text pastes as text.
    static void paste(objc::Object* self, objc::SEL cmd, objc::Object* sender) {
        if (auto image = UIPasteboard::generalPasteboard()->image()) {
            static_cast<MMGrowTextView*>(self)->pastedImage_ = image;
            return;
        }
        objc::sendSuper<void(objc::id)>(MMGrowTextView::staticClass(), self, cmd, sender);
    }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(MMInputToolView::staticClass(), self, cmd, frame);
        tool(self)->textView_ = MMGrowTextView::make(kTextHeight);
        tool(self)->addSubview(tool(self)->textView_);
        sendIfAnswered(self, "onViewDidInit");
        return me;
    }
    static void onViewDidInit(objc::Object* self, objc::SEL) {
        MMGrowTextView* text = tool(self)->textView_.get();
        text->setFont(UIFont::systemFont(16));
        text->layer()->setCornerRadius(4);
        tool(self)->setBackgroundColor(UIColor::white(0.96));
    }
    // Before the screen shows, the tool view takes the height of the draft it holds, up to a few lines.
    static void onWillAppear(objc::Object* self, objc::SEL) {
        MMGrowTextView* text = tool(self)->textView_.get();
        auto font = text->font();
        double width = tool(self)->bounds().size.width - 2 * kInsetX;
        double draft = std::min(uikit::measureText(text->text(), *font, width).height,
                                kMostLines * uikit::lineHeight(*font));
        double textHeight = std::max(text->originHeight(), draft + 2 * kInsetY);
        sendIfAnswered(self, "updateToolViewHeight:", textHeight + 2 * kInsetY);
    }
    // Grows upwards: the bottom edge stays where it is.
    static void updateToolViewHeight(objc::Object* self, objc::SEL, double height) {
        CGRect frame = tool(self)->frame();
        frame.origin.y = CGRectGetMaxY(frame) - height;
        frame.size.height = height;
        tool(self)->setFrame(frame);
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(MMInputToolView::staticClass(), self, cmd);
        CGRect b = tool(self)->bounds();
        tool(self)->textView_->setFrame(
            {{kInsetX, kInsetY}, {b.size.width - 2 * kInsetX, b.size.height - 2 * kInsetY}});
    }
    static void setReplyingMessage(objc::Object* self, objc::SEL, CMessageWrap* message) {
        tool(self)->replyingMessage_ = message;
        showReplyPreview(tool(self), message);
    }
    // A tap on the reply preview takes the chat to the message replied to.
    static void onTapMsgReplyView(objc::Object* self, objc::SEL, objc::Object*) {
        auto message = tool(self)->replyingMessage_;
        if (!message) return;
        for (auto at = tool(self)->nextResponder(); at; at = at->nextResponder())
            if (objc::cast<UIViewController>(at.get())) {
                if (objc::respondsToSelector(at, objc::sel("locateToMsg:")))
                    objc::send<void(objc::id)>(at.get(), "locateToMsg:", message.get());
                return;
            }
    }
};

objc::Class MMGrowTextView::staticClass() {
    using M = InputToolViewMethods;
    static const objc::Class cls =
        withGrowTextViewInitialisers(HostClass<MMGrowTextView>(kClassName, UITextView::staticClass())
                                         .method("init", M::growInit)
                                         .method("initWithOriginHeight:", M::initWithOriginHeight)
                                         .field<&MMGrowTextView::pastedImage_>("m_pastedImage")
                                         .method("paste:", M::paste))
            .get();
    return cls;
}

objc::Ref<MMGrowTextView> MMGrowTextView::make(double originHeight) {
    auto view = objc::cast<MMGrowTextView>(requireClass<MMGrowTextView>()->createInstance());
    objc::send<objc::Ref<>>(view.get(), "initWithOriginHeight:", originHeight);
    return view;
}

objc::Class MMInputToolView::staticClass() {
    using M = InputToolViewMethods;
    static const objc::Class cls = HostClass<MMInputToolView>(kClassName, UIView::staticClass())
                                       .field<&MMInputToolView::textView_>("textView")
                                       .field<&MMInputToolView::replyingMessage_>("replyingMessage")
                                       .method("setReplyingMessage:", M::setReplyingMessage)
                                       .method("initWithFrame:", M::initWithFrame)
                                       .method("onViewDidInit", M::onViewDidInit)
                                       .method("onWillAppear", M::onWillAppear)
                                       .method("updateToolViewHeight:", M::updateToolViewHeight)
                                       .method("layoutSubviews", M::layoutSubviews)
                                       .method("onTapMsgReplyView:", M::onTapMsgReplyView)
                                       .method("onExpressionButtonClicked:", openEmoticonBoard)
                                       .get();
    return cls;
}

objc::Ref<MMInputToolView> MMInputToolView::make(double width) {
    return objc::cast<MMInputToolView>(
        UIView::make({{0, 0}, {width, kHeight}}, requireClass<MMInputToolView>()));
}

}  // namespace host
