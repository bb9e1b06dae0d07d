#include "host/message_layout.h"

#include <algorithm>

#include "host/message_cell_reply.h"
#include "platform/uikit/geometry.h"
#include "platform/uikit/text_metrics.h"

namespace host {
namespace {

constexpr double kEdge = 12, kHeadSide = 40, kHeadGap = 8, kRowPadding = 6;
constexpr double kNameHeight = 17, kNameGap = 2;
constexpr double kBubblePaddingX = 12, kBubblePaddingY = 10, kTextWidthShare = 0.6;

}  // namespace

objc::Ref<UIFont> messageFont() {
    return UIFont::systemFont(17);
}
objc::Ref<UIFont> senderNameFont() {
    return UIFont::systemFont(12);
}

MessageLayout layOutMessage(const CommonMessageViewModel& model, double width) {
    MessageLayout l;
    double headX = model.isSender ? width - kEdge - kHeadSide : kEdge;
    l.headImage = {{headX, kRowPadding}, {kHeadSide, kHeadSide}};

    double top = kRowPadding;
    double nameX = kEdge + kHeadSide + kHeadGap;
    if (model.showsSenderName()) {
        l.name = {{nameX, top}, {width - 2 * nameX, kNameHeight}};
        top += kNameHeight + kNameGap;
    }

    CGSize text = uikit::measureText(model.shownText(), *messageFont(), width * kTextWidthShare);
    CGSize bubble{text.width + 2 * kBubblePaddingX, std::max(text.height + 2 * kBubblePaddingY, kHeadSide)};
    double bubbleX = model.isSender ? headX - kHeadGap - bubble.width : nameX;
    l.content = {{bubbleX, top}, bubble};
    l.text = {{kBubblePaddingX, (bubble.height - text.height) / 2}, text};
    if (double quote = quotePreviewHeight(model)) {
        double quoteWidth = width * kTextWidthShare;
        double quoteX = model.isSender ? CGRectGetMaxX(l.content) - quoteWidth : nameX;
        l.quote = {{quoteX, CGRectGetMaxY(l.content)}, {quoteWidth, quote}};
    }
    l.height = std::max({CGRectGetMaxY(l.content), CGRectGetMaxY(l.quote), CGRectGetMaxY(l.headImage)}) +
               kRowPadding;
    return l;
}

}  // namespace host
