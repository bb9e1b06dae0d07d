#include "host/input_refer_view.h"

#include "host/host_class.h"
#include "host/message_cell_reply.h"
#include "host/message_layout.h"
#include "platform/uikit/geometry.h"
#include "platform/uikit/label.h"
#include "platform/uikit/tap_gesture_recognizer.h"

namespace host {
namespace {

constexpr double kInset = 12;

}  // namespace

objc::Class MMInputMsgReferView::staticClass() {
    static const objc::Class cls = HostClass<MMInputMsgReferView>(kClassName, UIView::staticClass()).get();
    return cls;
}

objc::Ref<UIView> replyPreviewOf(const MMInputToolView* tool) {
    auto parent = tool ? tool->superview() : nullptr;
    objc::Class previewClass = MMInputMsgReferView::staticClass();
    if (!parent || !previewClass) return nullptr;
    for (const auto& sub : parent->subviews())
        if (objc::isKindOfClass(sub.get(), previewClass)) return sub;
    return nullptr;
}

void showReplyPreview(MMInputToolView* tool, CMessageWrap* message) {
    auto preview = replyPreviewOf(tool);
    if (!message) {
        if (preview) preview->removeFromSuperview();
        return;
    }
    auto parent = tool->superview();
    if (!parent || !MMInputMsgReferView::staticClass()) return;
    if (!preview) {
        preview = UIView::make({}, MMInputMsgReferView::staticClass());
        preview->setBackgroundColor(UIColor::white(0.92));
        auto label = UILabel::make();
        label->setFont(senderNameFont());
        preview->addSubview(label);
        preview->addGestureRecognizer(UITapGestureRecognizer::make(tool, objc::sel("onTapMsgReplyView:")));
        parent->addSubview(preview);
    }
    CGRect under = tool->frame();
    preview->setFrame({{0, CGRectGetMinY(under) - MMInputMsgReferView::kHeight},
                       {under.size.width, MMInputMsgReferView::kHeight}});
    auto* label = objc::cast<UILabel>(preview->subviews()[0].get());
    label->setFrame({{kInset, 0}, {under.size.width - 2 * kInset, MMInputMsgReferView::kHeight}});
    label->setText(quotePreviewText(*message));
}

}  // namespace host
