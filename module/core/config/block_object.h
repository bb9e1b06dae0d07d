#pragma once
// A callback as a runtime object, so that it travels through a send the way the platform's blocks do.
#include <functional>
#include <utility>

#include "platform/objc/runtime.h"

namespace zn {

class BlockObject : public objc::Object {
public:
    static objc::Class staticClass();

protected:
    BlockObject() = default;
};

template <class Sig>
class Block final : public BlockObject {
public:
    static objc::Ref<Block> make(std::function<Sig> body) {
        auto* block = new Block(std::move(body));
        block->setIsa(staticClass());
        return objc::Ref<Block>::adopt(block);
    }

    // The body of `obj` when it is a block of this signature; nothing for nil or anything else.
    static const std::function<Sig>* bodyOf(objc::Object* obj) {
        auto* block = dynamic_cast<Block*>(objc::cast<BlockObject>(obj));
        return block ? &block->body_ : nullptr;
    }

    const std::function<Sig>& body() const { return body_; }

private:
    explicit Block(std::function<Sig> body) : body_(std::move(body)) {}
    std::function<Sig> body_;
};

}  // namespace zn
