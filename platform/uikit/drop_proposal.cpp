#include "platform/uikit/drop_proposal.h"

#include <string>

#include "platform/uikit/accessor.h"

struct UIDropProposalMethods {
    static objc::Ref<> initWithDropOperation(objc::Object* self, objc::SEL, unsigned long operation) {
        if (operation > static_cast<unsigned long>(UIDropOperation::move))
            objc::raise("NSInvalidArgumentException", "no drop operation " + std::to_string(operation));
        static_cast<UIDropProposal*>(self)->operation_ = operation;
        return objc::Ref<>(self);
    }

    static objc::Class define() {
        return objc::ClassBuilder<UIDropProposal>("UIDropProposal", objc::rootClass())
            .method("initWithDropOperation:", initWithDropOperation)
            .method("operation", uikit::Accessor<&UIDropProposal::operation_>::get)
            .get();
    }
};

objc::Class UIDropProposal::staticClass() {
    static const objc::Class cls = UIDropProposalMethods::define();
    return cls;
}

objc::Ref<UIDropProposal> UIDropProposal::make(UIDropOperation operation) {
    auto made = staticClass()->createInstance();
    return objc::cast<UIDropProposal>(objc::send<objc::Ref<>(unsigned long)>(
        made.get(), "initWithDropOperation:", static_cast<unsigned long>(operation)));
}

namespace {
[[maybe_unused]] const objc::Class registered = UIDropProposal::staticClass();
}  // namespace
