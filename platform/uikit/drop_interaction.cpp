#include "platform/uikit/drop_interaction.h"

#include <string_view>
#include <utility>

struct UIDropInteractionMethods {
    static UIDropInteraction* interaction(objc::Object* self) {
        return static_cast<UIDropInteraction*>(self);
    }

    static objc::Ref<> initWithDelegate(objc::Object* self, objc::SEL, objc::Object* delegate) {
        interaction(self)->delegate_ = delegate;
        return objc::Ref<>(self);
    }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return interaction(self)->delegate_.lock(); }
    static objc::Ref<> view(objc::Object* self, objc::SEL) { return interaction(self)->view_.lock(); }
    static void willMoveToView(objc::Object*, objc::SEL, UIView*) {}
    static void didMoveToView(objc::Object* self, objc::SEL, UIView* view) {
        interaction(self)->view_ = view;
    }

    static objc::Class define() {
        return objc::ClassBuilder<UIDropInteraction>("UIDropInteraction", objc::rootClass())
            .method("initWithDelegate:", initWithDelegate)
            .method("delegate", delegate)
            .method("view", view)
            .method("willMoveToView:", willMoveToView)
            .method("didMoveToView:", didMoveToView)
            .get();
    }
};

objc::Class UIDropInteraction::staticClass() {
    static const objc::Class cls = UIDropInteractionMethods::define();
    return cls;
}

objc::Ref<UIDropInteraction> UIDropInteraction::make(objc::Object* delegate) {
    auto made = staticClass()->createInstance();
    return objc::cast<UIDropInteraction>(
        objc::send<objc::Ref<>(objc::id)>(made.get(), "initWithDelegate:", delegate));
}

namespace {

// The delegate's side of one drop: each optional message is sent only when the delegate answers it.
class DropDelegate {
public:
    DropDelegate(objc::Ref<> delegate, UIDropInteraction* interaction, UIDropSession* session)
        : delegate_(std::move(delegate)), interaction_(interaction), session_(session) {}

    bool answers(std::string_view selector) const {
        return objc::respondsToSelector(delegate_, objc::sel(selector));
    }
    void tell(std::string_view selector) const {
        if (answers(selector))
            objc::send<void(objc::id, objc::id)>(delegate_.get(), selector, interaction_, session_);
    }
    bool canHandle() const {
        return !answers("dropInteraction:canHandleSession:") ||
               objc::send<bool(objc::id, objc::id)>(
                   delegate_.get(), "dropInteraction:canHandleSession:", interaction_, session_);
    }
    bool proposalAccepted() const {
        if (!answers("dropInteraction:sessionDidUpdate:")) return false;
        auto proposal = objc::cast<UIDropProposal>(objc::send<objc::Ref<>(objc::id, objc::id)>(
            delegate_.get(), "dropInteraction:sessionDidUpdate:", interaction_, session_));
        return proposal && proposal->accepts();
    }

private:
    objc::Ref<> delegate_;
    UIDropInteraction* interaction_;
    UIDropSession* session_;
};

}  // namespace

bool UIDropInteraction::drop(UIDropSession* session) {
    auto target = delegate();
    if (!target || !view()) return false;
    const DropDelegate asked(std::move(target), this, session);
    if (!asked.canHandle()) return false;
    asked.tell("dropInteraction:sessionDidEnter:");
    const bool accepted = asked.proposalAccepted();
    if (accepted) {
        asked.tell("dropInteraction:performDrop:");
        asked.tell("dropInteraction:concludeDrop:");
    } else {
        asked.tell("dropInteraction:sessionDidExit:");
    }
    asked.tell("dropInteraction:sessionDidEnd:");
    return accepted;
}

namespace {
[[maybe_unused]] const objc::Class registered = UIDropInteraction::staticClass();
}  // namespace
