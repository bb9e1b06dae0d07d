#pragma once
// Dropping dragged items on a view. The delegate is asked through the runtime, each optional method only when
// it answers: dropInteraction:canHandleSession: (a refusal ends the drop unseen), then
// dropInteraction:sessionDidEnter: and dropInteraction:sessionDidUpdate: for a UIDropProposal (none is a
// cancel). A cancel or forbidden proposal ends with dropInteraction:sessionDidExit:; a copy or move goes on
// to dropInteraction:performDrop: and dropInteraction:concludeDrop:. dropInteraction:sessionDidEnd: comes
// last.
#include "platform/uikit/drop_proposal.h"
#include "platform/uikit/drop_session.h"
#include "platform/uikit/view.h"

class UIDropInteraction : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithDelegate:; the delegate is held weakly.
    static objc::Ref<UIDropInteraction> make(objc::Object* delegate);

    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    objc::Ref<UIView> view() const { return objc::send<objc::Ref<UIView>>(this, "view"); }

    // A person lets go of `session` over the view; returns whether the drop was performed.
    bool drop(UIDropSession* session);

private:
    friend struct UIDropInteractionMethods;
    objc::WeakRef<objc::Object> delegate_;
    objc::WeakRef<UIView> view_;
};
