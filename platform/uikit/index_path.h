#pragma once
// Index paths: a row in a section, as tables and collections address their items.
#include "platform/objc/runtime.h"

class NSIndexPath : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<NSIndexPath> make(long row, long section);  // indexPathForRow:inSection:

    long row() const { return row_; }
    long section() const { return section_; }
    bool isEqualToIndexPath(const NSIndexPath* other) const {
        return other && row_ == other->row_ && section_ == other->section_;
    }

private:
    friend struct NSIndexPathMethods;
    NSIndexPath() = default;
    long row_ = 0, section_ = 0;
};
