#include "platform/uikit/drop_session.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/accessor.h"

struct UIDragItemMethods {
    static objc::Ref<> initWithItemProvider(objc::Object* self, objc::SEL, NSItemProvider* provider) {
        if (!provider) objc::raise("NSInvalidArgumentException", "UIDragItem needs an item provider");
        static_cast<UIDragItem*>(self)->itemProvider_ = provider;
        return objc::Ref<>(self);
    }

    static objc::Class define() {
        return objc::ClassBuilder<UIDragItem>("UIDragItem", objc::rootClass())
            .method("initWithItemProvider:", initWithItemProvider)
            .method("itemProvider", uikit::Accessor<&UIDragItem::itemProvider_>::get)
            .method("localObject", uikit::Accessor<&UIDragItem::localObject_>::get)
            .method("setLocalObject:", uikit::Accessor<&UIDragItem::localObject_>::set)
            .get();
    }
};

objc::Class UIDragItem::staticClass() {
    static const objc::Class cls = UIDragItemMethods::define();
    return cls;
}

objc::Ref<UIDragItem> UIDragItem::make(NSItemProvider* itemProvider, objc::Object* localObject) {
    auto made = staticClass()->createInstance();
    auto item = objc::cast<UIDragItem>(
        objc::send<objc::Ref<>(objc::id)>(made.get(), "initWithItemProvider:", itemProvider));
    item->setLocalObject(localObject);
    return item;
}

struct UIDropSessionMethods {
    static UIDropSession* session(objc::Object* self) { return static_cast<UIDropSession*>(self); }

    // One loadObjectsOfClass:completion: while its items load on the global queue: a slot per loading item,
    // in item order, and the completion on the main queue once the last has come.
    class Gathering {
    public:
        Gathering(UIDropSession* session, objc::Object* completion, std::size_t loading)
            : session_(session), completion_(completion), objects_(loading), waiting_(loading) {}

        void arrived(std::size_t slot, objc::Object* object) {
            std::lock_guard lock(mutex_);
            objects_[slot] = object;
            if (--waiting_ == 0) handOver();
        }
        void handOver() {
            std::vector<objc::Ref<>> loaded;
            for (auto& object : objects_)
                if (object) loaded.push_back(std::move(object));
            dispatch::mainQueue().async(
                [session = session_, completion = completion_, objects = NSArray::make(std::move(loaded))] {
                    invokeBlock(completion.get(), objects.get());
                    --session->loadsUnderway_;
                });
        }

    private:
        std::mutex mutex_;
        objc::Ref<UIDropSession> session_;
        objc::Ref<> completion_;
        std::vector<objc::Ref<>> objects_;
        std::size_t waiting_;
    };

    static std::vector<objc::Ref<NSItemProvider>> providersLoading(UIDropSession* self, objc::Class cls) {
        std::vector<objc::Ref<NSItemProvider>> providers;
        for (const auto& item : self->items_->items())
            if (auto provider = objc::cast<UIDragItem>(item)->itemProvider();
                provider && provider->canLoadObjectOfClass(cls))
                providers.push_back(provider);
        return providers;
    }

    static bool canLoadObjectsOfClass(objc::Object* self, objc::SEL, objc::Class cls) {
        return !providersLoading(session(self), cls).empty();
    }
    static void loadObjectsOfClass(objc::Object* self, objc::SEL, objc::Class cls, objc::Object* completion) {
        if (!completion)
            objc::raise("NSInvalidArgumentException", "loadObjectsOfClass:completion: needs a completion");
        const auto providers = providersLoading(session(self), cls);
        ++session(self)->loadsUnderway_;
        auto gathering = std::make_shared<Gathering>(session(self), completion, providers.size());
        if (providers.empty()) gathering->handOver();
        for (std::size_t slot = 0; slot < providers.size(); ++slot)
            providers[slot]->loadObjectOfClass(cls,
                                               Block<void(objc::Object*, objc::Object*)>::make(
                                                   [gathering, slot](objc::Object* object, objc::Object*) {
                                                       gathering->arrived(slot, object);
                                                   }));
    }
    static CGPoint locationInView(objc::Object* self, objc::SEL, UIView* view) {
        auto over = session(self)->view_.lock();
        return over ? over->convertPointToView(session(self)->location_, view) : session(self)->location_;
    }
    static objc::Ref<> localDragSession(objc::Object*, objc::SEL) { return nullptr; }

    static objc::Class define() {
        return objc::ClassBuilder<UIDropSession>("UIDropSession", objc::rootClass())
            .method("items", uikit::Accessor<&UIDropSession::items_>::get)
            .method("canLoadObjectsOfClass:", canLoadObjectsOfClass)
            .method("loadObjectsOfClass:completion:", loadObjectsOfClass)
            .method("locationInView:", locationInView)
            .method("localDragSession", localDragSession)
            .get();
    }
};

objc::Class UIDropSession::staticClass() {
    static const objc::Class cls = UIDropSessionMethods::define();
    return cls;
}

objc::Ref<UIDropSession> UIDropSession::make(NSArray* items, UIView* view, CGPoint location) {
    if (items)
        for (const auto& item : items->items())
            if (!objc::cast<UIDragItem>(item))
                objc::raise("NSInvalidArgumentException", "a drop session holds drag items, not " +
                                                              std::string(objc::className(item.get())));
    auto session = objc::cast<UIDropSession>(staticClass()->createInstance());
    session->items_ = items ? objc::Ref<NSArray>(items) : NSArray::make();
    session->view_ = view;
    session->location_ = location;
    return session;
}

namespace {
[[maybe_unused]] const objc::Class registered = UIDropSession::staticClass();
[[maybe_unused]] const objc::Class registeredItem = UIDragItem::staticClass();
}  // namespace
