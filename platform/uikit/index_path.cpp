#include "platform/uikit/index_path.h"

#include <functional>

#include "platform/uikit/accessor.h"

struct NSIndexPathMethods {
    static objc::Ref<NSIndexPath> forRow(objc::Object*, objc::SEL, long row, long section) {
        return NSIndexPath::make(row, section);
    }
    static bool isEqual(objc::Object* self, objc::SEL, objc::Object* other) {
        return static_cast<NSIndexPath*>(self)->isEqualToIndexPath(objc::cast<NSIndexPath>(other));
    }
    static unsigned long hash(objc::Object* self, objc::SEL) {
        auto* p = static_cast<NSIndexPath*>(self);
        return std::hash<long>()(p->section_) * 31 + std::hash<long>()(p->row_);
    }

    static objc::Class define() {
        using uikit::Accessor;
        return objc::ClassBuilder<NSIndexPath>("NSIndexPath", objc::rootClass())
            .classMethod("indexPathForRow:inSection:", forRow)
            .classMethod("indexPathForItem:inSection:", forRow)
            .method("row", Accessor<&NSIndexPath::row_>::get)
            .method("item", Accessor<&NSIndexPath::row_>::get)
            .method("section", Accessor<&NSIndexPath::section_>::get)
            .method("isEqual:", isEqual)
            .method("hash", hash)
            .get();
    }
};

objc::Class NSIndexPath::staticClass() {
    static const objc::Class cls = NSIndexPathMethods::define();
    return cls;
}

objc::Ref<NSIndexPath> NSIndexPath::make(long row, long section) {
    auto* p = new NSIndexPath;
    p->setIsa(staticClass());
    p->row_ = row;
    p->section_ = section;
    return objc::Ref<NSIndexPath>::adopt(p);
}
