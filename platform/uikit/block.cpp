#include "platform/uikit/block.h"

objc::Class NSBlock::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<NSBlock>("NSBlock", objc::rootClass()).get();
    return cls;
}

objc::Ref<NSBlock> NSBlock::make(Body body) {
    auto* block = new NSBlock(std::move(body));
    block->setIsa(staticClass());
    return objc::Ref<NSBlock>::adopt(block);
}

objc::Ref<NSBlock> NSBlock::make(std::function<void()> body) {
    return make(Body([body = std::move(body)](objc::Object*) { body(); }));
}

void NSBlock::invoke(objc::Object* argument) const {
    if (body_) body_(argument);
}
