#include "platform/uikit/drop_interaction.h"

#include "platform/uikit/accessor.h"

struct UIDragItemMethods {
    static objc::Class define() {
        return objc::ClassBuilder<UIDragItem>("UIDragItem", objc::rootClass())
            .method("localObject", uikit::Accessor<&UIDragItem::localObject_>::get)
            .get();
    }
};

objc::Class UIDragItem::staticClass() {
    static const objc::Class cls = UIDragItemMethods::define();
    return cls;
}

objc::Ref<UIDragItem> UIDragItem::make(objc::Object* localObject) {
    auto item = objc::cast<UIDragItem>(staticClass()->createInstance());
    item->localObject_ = localObject;
    return item;
}

struct UIDropSessionMethods {
    static objc::Class define() {
        return objc::ClassBuilder<UIDropSession>("UIDropSession", objc::rootClass())
            .method("items", uikit::Accessor<&UIDropSession::items_>::get)
            .get();
    }
};

objc::Class UIDropSession::staticClass() {
    static const objc::Class cls = UIDropSessionMethods::define();
    return cls;
}

objc::Ref<UIDropSession> UIDropSession::make(NSArray* localObjects) {
    std::vector<objc::Ref<>> items;
    if (localObjects)
        for (const auto& object : localObjects->items()) items.push_back(UIDragItem::make(object.get()));
    auto session = objc::cast<UIDropSession>(staticClass()->createInstance());
    session->items_ = NSArray::make(std::move(items));
    return session;
}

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

bool UIDropInteraction::drop(NSArray* localObjects) {
    auto target = delegate();
    if (!target || !view()) return false;
    auto session = UIDropSession::make(localObjects);
    if (objc::respondsToSelector(target, objc::sel("dropInteraction:canHandleSession:")) &&
        !objc::send<bool(objc::id, objc::id)>(target.get(), "dropInteraction:canHandleSession:", this,
                                              session.get()))
        return false;
    if (!objc::respondsToSelector(target, objc::sel("dropInteraction:performDrop:"))) return false;
    objc::send<void(objc::id, objc::id)>(target.get(), "dropInteraction:performDrop:", this, session.get());
    return true;
}

namespace {
[[maybe_unused]] const objc::Class registered = UIDropInteraction::staticClass();
}  // namespace
