#include "host/message_cell_view.h"

#include "host/fake_head_image_view.h"
#include "host/head_image_view.h"
#include "host/host_class.h"
#include "host/message_cell_reply.h"
#include "host/message_layout.h"
#include "host/rich_text_view.h"
#include "host/send_if_answered.h"
#include "platform/uikit/window.h"

namespace host {
namespace {

// The user's bubbles are green, everyone else's white.
const RGBAColor kSentBubble{0.58, 0.93, 0.42, 1}, kReceivedBubble{1, 1, 1, 1};

// A sender the account does not know gets the placeholder head.
objc::Ref<UIView> makeHeadImageView(const CommonMessageViewModel& model) {
    auto& sender = model.sender;
    if (!sender && FakeHeadImageView::staticClass()) return FakeHeadImageView::make(false);
    if (!MMHeadImageView::staticClass()) return UIImageView::make(nullptr);
    return MMHeadImageView::make(sender ? sender->userName.get() : nullptr,
                                 sender ? sender->headImageUrl.get() : nullptr, false);
}

// The message's words are drawn by the app's rich-text view; a host without it uses a plain label.
objc::Ref<UILabel> makeTextView() {
    if (RichTextView::staticClass()) return RichTextView::make();
    return UILabel::make();
}

// A host without the base class still has message cells, plain views underneath.
objc::Class baseClass() {
    objc::Class base = BaseMessageCellView::staticClass();
    return base ? base : UIView::staticClass();
}

}  // namespace

struct MessageCellViewMethods {
    static CommonMessageCellView* cell(objc::Object* self) {
        return static_cast<CommonMessageCellView*>(self);
    }

    static void baseLayoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(BaseMessageCellView::staticClass(), self, cmd);
    }

    static objc::Ref<> initWithViewModel(objc::Object* self, objc::SEL, CommonMessageViewModel* model) {
        if (!model) return nullptr;
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", CGRect{});
        CommonMessageCellView* c = cell(self);
        c->viewModel_ = model;
        c->headImageView_ = makeHeadImageView(*model);
        c->nameLabel_ = UILabel::make();
        c->nameLabel_->setFont(senderNameFont());
        c->contentView_ = UIView::make();
        c->bubbleView_ = UIImageView::make(nullptr);
        c->bubbleView_->setBackgroundColor(UIColor::make(model->isSender ? kSentBubble : kReceivedBubble));
        c->bubbleView_->layer()->setCornerRadius(4);
        c->textLabel_ = makeTextView();
        c->textLabel_->setFont(messageFont());
        c->textLabel_->setNumberOfLines(0);
        c->contentView_->addSubview(c->bubbleView_);
        c->contentView_->addSubview(c->textLabel_);
        for (UIView* part :
             {c->headImageView_.get(), static_cast<UIView*>(c->nameLabel_.get()), c->contentView_.get()})
            c->addSubview(part);
        addQuotePreview(c, *model);
        sendIfAnswered(self, "updateNodeStatus");
        return me;
    }
    static void updateNodeStatus(objc::Object* self, objc::SEL) {
        CommonMessageCellView* c = cell(self);
        CommonMessageViewModel& model = *c->viewModel_;
        c->textLabel_->setText(model.shownText());
        bool named = model.showsSenderName() && model.sender;
        c->nameLabel_->setText(named ? model.sender->displayName() : std::string());
        c->nameLabel_->setHidden(!named);
        objc::SEL showsHead = objc::sel("isShowHeadImage");
        c->headImageView_->setHidden(objc::respondsToSelector(c->viewModel_, showsHead) &&
                                     !objc::send<bool>(c->viewModel_.get(), showsHead));
        c->setNeedsLayout();
    }
    // The parts are in place before the base class's own pass, which works from where they are.
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        CommonMessageCellView* c = cell(self);
        MessageLayout l = layOutMessage(*c->viewModel_, c->bounds().size.width);
        c->headImageView_->setFrame(l.headImage);
        c->nameLabel_->setFrame(l.name);
        c->contentView_->setFrame(l.content);
        c->bubbleView_->setFrame({{0, 0}, l.content.size});
        c->textLabel_->setFrame(l.text);
        placeQuotePreview(c, l.quote);
        objc::sendSuper<void>(CommonMessageCellView::staticClass(), self, cmd);
    }
    // Coming on screen, the cell shows the message's latest state.
    static void didMoveToWindow(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(CommonMessageCellView::staticClass(), self, cmd);
        if (cell(self)->window()) sendIfAnswered(self, "updateNodeStatus");
    }
};

objc::Class BaseMessageCellView::staticClass() {
    static const objc::Class cls = HostClass<BaseMessageCellView>(kClassName, UIView::staticClass())
                                       .field<&BaseMessageCellView::viewModel_>("viewModel")
                                       .method("layoutSubviews", MessageCellViewMethods::baseLayoutSubviews)
                                       .get();
    return cls;
}

objc::Class CommonMessageCellView::staticClass() {
    using M = MessageCellViewMethods;
    static const objc::Class cls = HostClass<CommonMessageCellView>(kClassName, baseClass())
                                       .field<&CommonMessageCellView::contentView_>("m_contentView")
                                       .field<&CommonMessageCellView::headImageView_>("m_headImageView")
                                       .field<&CommonMessageCellView::nameLabel_>("m_nameLabel")
                                       .field<&CommonMessageCellView::bubbleView_>("m_bubbleView")
                                       .method("initWithViewModel:", M::initWithViewModel)
                                       .method("updateNodeStatus", M::updateNodeStatus)
                                       .method("layoutSubviews", M::layoutSubviews)
                                       .method("didMoveToWindow", M::didMoveToWindow)
                                       .get();
    return cls;
}

objc::Ref<CommonMessageCellView> CommonMessageCellView::make(CommonMessageViewModel* model) {
    auto view = objc::cast<CommonMessageCellView>(requireClass<CommonMessageCellView>()->createInstance());
    return objc::cast<CommonMessageCellView>(
        objc::send<objc::Ref<>(objc::id)>(view.get(), "initWithViewModel:", model));
}

}  // namespace host
