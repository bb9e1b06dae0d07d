#include "host/minimize_screen.h"

#include "host/host_class.h"
#include "host/ui_base.h"

namespace host {
namespace {

void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    objc::sendSuper<void>(MinimizeViewController::staticClass(), self, cmd);
    static_cast<UIViewController*>(self)->setTitle("浮窗");
}

}  // namespace

objc::Class MinimizeViewController::staticClass() {
    static const objc::Class cls = HostClass<MinimizeViewController>(kClassName, screenBaseClass())
                                       .method("viewDidLoad", viewDidLoad)
                                       .get();
    return cls;
}

objc::Ref<MinimizeViewController> MinimizeViewController::make() {
    objc::Class cls = staticClass();
    if (!cls) return nullptr;
    auto screen = objc::cast<MinimizeViewController>(cls->createInstance());
    objc::send<objc::Ref<>>(screen.get(), "init");
    return screen;
}

}  // namespace host
