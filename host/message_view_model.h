#pragma once
// What a chat screen shows of one message: the message, whether the user sent it, and who sent it as the
// account knows them. The chat screen keeps one per message, in order; they are its message nodes.
#include <string>
#include <string_view>

#include "host/contact.h"
#include "host/message.h"

namespace host {

class CommonMessageViewModel : public objc::Object {
public:
    static constexpr const char* kClassName = "CommonMessageViewModel";
    static objc::Class staticClass();
    // `userName`: the signed-in user.
    static objc::Ref<CommonMessageViewModel> make(CMessageWrap* message, std::string_view userName);

    // What the bubble reads: a text message's words, a bracketed kind for anything else.
    std::string shownText() const;
    // A member's name rides above the bubble of what others say in a group.
    bool showsSenderName() const;

    objc::Ref<CMessageWrap> messageWrap;
    bool isSender = false;
    objc::Ref<CContact> sender;    // nil when the account does not know the sender
    objc::Ref<NSString> partText;  // set when the bubble shows one part of a longer text

protected:
    // Takes the message and what the account knows of its sender.
    void fill(CMessageWrap* message, std::string_view userName);
};

}  // namespace host
