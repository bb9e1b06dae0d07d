#pragma once
// A block as a runtime object, so completion handlers and action handlers travel through messages.
#include <functional>
#include <utility>

#include "platform/objc/runtime.h"

class NSBlock : public objc::Object {
public:
    // The argument is what the caller hands the block (an alert action, a finished flag); nil when nothing.
    using Body = std::function<void(objc::Object*)>;

    static objc::Class staticClass();
    static objc::Ref<NSBlock> make(Body body);
    static objc::Ref<NSBlock> make(std::function<void()> body);

    void invoke(objc::Object* argument = nullptr) const;

private:
    explicit NSBlock(Body body) : body_(std::move(body)) {}
    Body body_;
};

// Runs `block` when there is one.
inline void invokeBlock(const NSBlock* block, objc::Object* argument = nullptr) {
    if (block) block->invoke(argument);
}
