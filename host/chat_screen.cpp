#include "host/chat_screen.h"

#include "host/host_class.h"

namespace host {
namespace {

BaseMsgContentViewController* screen(objc::Object* self) {
    return static_cast<BaseMsgContentViewController*>(self);
}

objc::Ref<> getContact(objc::Object* self, objc::SEL) {
    return screen(self)->contact;
}

void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    screen(self)->lifeCycle.emplace_back(objc::selName(cmd));
}

void viewTransition(objc::Object* self, objc::SEL cmd, bool /*animated*/) {
    screen(self)->lifeCycle.emplace_back(objc::selName(cmd));
}

}  // namespace

objc::Class BaseMsgContentViewController::staticClass() {
    static const objc::Class cls = HostClass<BaseMsgContentViewController>(kClassName, objc::rootClass())
                                       .method("GetContact", getContact)
                                       .method("viewDidLoad", viewDidLoad)
                                       .method("viewWillAppear:", viewTransition)
                                       .method("viewDidAppear:", viewTransition)
                                       .method("viewWillDisappear:", viewTransition)
                                       .get();
    return cls;
}

objc::Ref<BaseMsgContentViewController> BaseMsgContentViewController::make(CContact* contact) {
    auto s = objc::Ref<BaseMsgContentViewController>::adopt(new BaseMsgContentViewController);
    s->setIsa(requireClass<BaseMsgContentViewController>());
    s->contact = contact;
    return s;
}

}  // namespace host
