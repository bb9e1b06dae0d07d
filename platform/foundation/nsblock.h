#pragma once
// Blocks: callbacks as runtime objects, so completion handlers, action handlers and observers travel through
// messages the way the platform's blocks do. A block has one signature; Block<Sig>::bodyOf finds it.
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/objc/runtime.h"

class NSBlock : public objc::Object {
public:
    static objc::Class staticClass();

protected:
    NSBlock() = default;
};

template <class Sig>
class Block final : public NSBlock {
public:
    static objc::Ref<Block> make(std::function<Sig> body) {
        auto* block = new Block(std::move(body));
        block->setIsa(staticClass());
        return objc::Ref<Block>::adopt(block);
    }

    // The body of `obj` when it is a block of this signature; nothing for nil or anything else.
    static const std::function<Sig>* bodyOf(const objc::Object* obj) {
        auto* block = dynamic_cast<const Block*>(objc::cast<NSBlock>(const_cast<objc::Object*>(obj)));
        return block ? &block->body_ : nullptr;
    }

private:
    explicit Block(std::function<Sig> body) : body_(std::move(body)) {}
    std::function<Sig> body_;
};

namespace detail {
// Blocks see objects as plain objc::Object*, whatever the caller's C++ type for them.
template <class A>
using BlockArgument = std::conditional_t<objc::isObjectPointer<A> || objc::IsRef<A>::value, objc::Object*, A>;
}  // namespace detail

// Runs `block` with `args`. A block that takes nothing may stand where one with arguments is expected, as a
// handler that ignores what it is given; nil or a block of another signature does nothing.
template <class... A>
void invokeBlock(const objc::Object* block, A... args) {
    if (auto* body = Block<void(detail::BlockArgument<A>...)>::bodyOf(block))
        (*body)(static_cast<detail::BlockArgument<A>>(args)...);
    else if constexpr (sizeof...(A) > 0)
        if (auto* bare = Block<void()>::bodyOf(block)) (*bare)();
}
