#pragma once
// What a drop carries: drag items, each an item provider and, for a drag that started in this app, the local
// object. A session loads the items' objects of a class together and hands them over on the main queue.
#include <atomic>

#include "platform/foundation/geometry.h"
#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsitem_provider.h"
#include "platform/uikit/view.h"

class UIDragItem : public objc::Object {
public:
    static objc::Class staticClass();
    // initWithItemProvider:, then the local object when there is one.
    static objc::Ref<UIDragItem> make(NSItemProvider* itemProvider, objc::Object* localObject = nullptr);

    objc::Ref<NSItemProvider> itemProvider() const {
        return objc::send<objc::Ref<NSItemProvider>>(this, "itemProvider");
    }
    objc::Ref<> localObject() const { return objc::send<objc::Ref<>>(this, "localObject"); }
    void setLocalObject(objc::Object* object) { objc::send<void(objc::id)>(this, "setLocalObject:", object); }

private:
    friend struct UIDragItemMethods;
    objc::Ref<NSItemProvider> itemProvider_;
    objc::Ref<> localObject_;
};

class UIDropSession : public objc::Object {
public:
    static objc::Class staticClass();
    // A session of `items` (UIDragItems) held over `view` at `location`, in the view's coordinates.
    static objc::Ref<UIDropSession> make(NSArray* items, UIView* view, CGPoint location);

    objc::Ref<NSArray> items() const { return objc::send<objc::Ref<NSArray>>(this, "items"); }
    // Whether any item can load an object of `cls`.
    bool canLoadObjectsOfClass(objc::Class cls) const {
        return objc::send<bool>(this, "canLoadObjectsOfClass:", cls);
    }
    // loadObjectsOfClass:completion:. Every item that can load `cls` loads it; the block, ^(NSArray
    // *objects), then runs once on the main queue with the objects in item order (an item whose load fails
    // adds nothing).
    void loadObjectsOfClass(objc::Class cls, objc::Object* completion) {
        objc::send<void(objc::Class, objc::id)>(this, "loadObjectsOfClass:completion:", cls, completion);
    }
    CGPoint locationInView(UIView* view) const { return objc::send<CGPoint>(this, "locationInView:", view); }
    // Nil: the drags these sessions stand for come from other apps or the system.
    objc::Ref<> localDragSession() const { return objc::send<objc::Ref<>>(this, "localDragSession"); }

    // Whether a load has yet to run its completion.
    bool isLoading() const { return loadsUnderway_ > 0; }

private:
    friend struct UIDropSessionMethods;
    objc::Ref<NSArray> items_;
    objc::WeakRef<UIView> view_;
    CGPoint location_;
    std::atomic<long> loadsUnderway_{0};
};
