/*
 * Splits a text message into one sub-model per paragraph, each linked to a shared parent model.
 * messageNodes builds the parent, then one sub-model per paragraph: each sub-model holds the
 * parent strongly, while the parent records it weakly. subViewModels reports the sub-models still
 * alive, and isShowHeadImage lets only the first of those show the head image. Messages that are
 * not text, or classes that cannot be registered, get a single ordinary model.
 */
#include "host/text_message_view_model.h"

#include <string>

#include "host/host_class.h"

namespace host {
namespace {

std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Empty pieces between separators are skipped: "a\n\n\n\nb" gives "a" and "b".
    for (std::size_t at; (at = text.find("\n\n", from)) != std::string::npos; from = at + 2)
        if (at > from) parts.push_back(text.substr(from, at - from));
    // The tail after the last separator is kept. An empty text, or one made only of separators,
    // gives one empty part, so every text message gets at least one node.
    if (from < text.size() || parts.empty()) parts.push_back(text.substr(from));
    return parts;
}

objc::Ref<> liveSubViewModels(objc::Object* self, objc::SEL) {
    return static_cast<TextMessageViewModel*>(self)->subViewModels();
}

bool isShowHeadImage(objc::Object* self, objc::SEL cmd) {
    auto& parent = static_cast<TextMessageSubViewModel*>(self)->parentModel;
    // With no parent, or when this is the first live sub-model, the superclass decides; later
    // bubbles always answer false.
    bool first = !parent || parent->subViewModels()->firstObject().get() == self;
    return first && objc::sendSuper<bool>(TextMessageSubViewModel::staticClass(), self, cmd);
}

}  // namespace

objc::Ref<NSArray> TextMessageViewModel::subViewModels() const {
    std::vector<objc::Ref<>> alive;
    for (const auto& part : parts_)
        if (auto sub = part.lock()) alive.push_back(sub);
    return NSArray::make(std::move(alive));
}

objc::Class TextMessageViewModel::staticClass() {
    static const objc::Class cls =
        HostClass<TextMessageViewModel>(kClassName, CommonMessageViewModel::staticClass())
            .method("subViewModels", liveSubViewModels)
            .get();
    return cls;
}

objc::Class TextMessageSubViewModel::staticClass() {
    static const objc::Class cls =
        HostClass<TextMessageSubViewModel>(kClassName, CommonMessageViewModel::staticClass())
            .field<&TextMessageSubViewModel::parentModel>("parentModel")
            .method("isShowHeadImage", isShowHeadImage)
            .get();
    return cls;
}

std::vector<objc::Ref<CommonMessageViewModel>> messageNodes(CMessageWrap* message,
                                                            std::string_view userName) {
    if (message->type != messageType::text || !TextMessageViewModel::staticClass() ||
        !TextMessageSubViewModel::staticClass())
        return {CommonMessageViewModel::make(message, userName)};
    // Created directly and then given the runtime class with setIsa, so runtime messages reach the
    // methods registered above.
    auto parent = objc::Ref<TextMessageViewModel>::adopt(new TextMessageViewModel);
    parent->setIsa(TextMessageViewModel::staticClass());
    parent->fill(message, userName);
    std::vector<objc::Ref<CommonMessageViewModel>> nodes;
    for (const std::string& part : paragraphs(stringValue(message->content).value_or(""))) {
        auto sub = objc::Ref<TextMessageSubViewModel>::adopt(new TextMessageSubViewModel);
        sub->setIsa(TextMessageSubViewModel::staticClass());
        sub->fill(message, userName);
        sub->partText = NSString::make(part);
        sub->parentModel = parent;
        // The parent keeps only weak references; the returned nodes are what own the sub-models.
        parent->parts_.emplace_back(sub.get());
        nodes.push_back(sub);
    }
    return nodes;
}

}  // namespace host
