#pragma once
// Dropping dragged items on a view. A drop carries each item's local object; the delegate may refuse the
// session (dropInteraction:canHandleSession:, yes when not answered) and then performs the drop
// (dropInteraction:performDrop:).
#include "platform/foundation/nsarray.h"
#include "platform/uikit/view.h"

class UIDragItem : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<UIDragItem> make(objc::Object* localObject);

    objc::Ref<> localObject() const { return objc::send<objc::Ref<>>(this, "localObject"); }

private:
    friend struct UIDragItemMethods;
    objc::Ref<> localObject_;
};

class UIDropSession : public objc::Object {
public:
    static objc::Class staticClass();
    // A session of one drag item for each object.
    static objc::Ref<UIDropSession> make(NSArray* localObjects);

    objc::Ref<NSArray> items() const { return objc::send<objc::Ref<NSArray>>(this, "items"); }

private:
    friend struct UIDropSessionMethods;
    objc::Ref<NSArray> items_;
};

class UIDropInteraction : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithDelegate:; the delegate is held weakly.
    static objc::Ref<UIDropInteraction> make(objc::Object* delegate);

    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    objc::Ref<UIView> view() const { return objc::send<objc::Ref<UIView>>(this, "view"); }

    // A person lets go of `localObjects` over the view; returns whether the delegate performed the drop.
    bool drop(NSArray* localObjects);

private:
    friend struct UIDropInteractionMethods;
    objc::WeakRef<objc::Object> delegate_;
    objc::WeakRef<UIView> view_;
};
