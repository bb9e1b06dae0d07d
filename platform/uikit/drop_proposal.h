#pragma once
// What a drop delegate answers while a session moves over its view: the operation it would perform there.
#include "platform/objc/runtime.h"

enum class UIDropOperation : unsigned long { cancel = 0, forbidden = 1, copy = 2, move = 3 };

class UIDropProposal : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithDropOperation:
    static objc::Ref<UIDropProposal> make(UIDropOperation operation);

    UIDropOperation operation() const {
        return static_cast<UIDropOperation>(objc::send<unsigned long>(this, "operation"));
    }
    // Whether a drop with this proposal is performed: a copy or a move.
    bool accepts() const {
        return operation() == UIDropOperation::copy || operation() == UIDropOperation::move;
    }

private:
    friend struct UIDropProposalMethods;
    unsigned long operation_ = 0;
};
