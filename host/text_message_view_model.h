#pragma once
// A text message shown as several bubbles, one per paragraph (paragraphs are parted by an empty line): the
// parent model holds one sub-model per bubble, and the sub-models are the chat screen's nodes. Only the
// first bubble shows the sender's head image. Each sub-model holds its parent; the parent knows its
// sub-models weakly, so none keeps the other alive for ever.
#include <string_view>
#include <vector>

#include "host/message_view_model.h"
#include "platform/foundation/nsarray.h"

namespace host {

class TextMessageViewModel : public CommonMessageViewModel {
public:
    static constexpr const char* kClassName = "TextMessageViewModel";
    static objc::Class staticClass();

    // The sub-models still alive, in order.
    objc::Ref<NSArray> subViewModels() const;

private:
    std::vector<objc::WeakRef<CommonMessageViewModel>> parts_;
    friend std::vector<objc::Ref<CommonMessageViewModel>> messageNodes(CMessageWrap*, std::string_view);
};

class TextMessageSubViewModel : public CommonMessageViewModel {
public:
    static constexpr const char* kClassName = "TextMessageSubViewModel";
    static objc::Class staticClass();

    objc::Ref<TextMessageViewModel> parentModel;

private:
    friend std::vector<objc::Ref<CommonMessageViewModel>> messageNodes(CMessageWrap*, std::string_view);
};

// The nodes a message takes on the chat screen: one, or one per paragraph of a text.
std::vector<objc::Ref<CommonMessageViewModel>> messageNodes(CMessageWrap* message, std::string_view userName);

}  // namespace host
