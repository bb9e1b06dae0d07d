#include "module/core/config/block_object.h"

namespace zn {

objc::Class BlockObject::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<BlockObject>("ZNBlock", objc::rootClass()).get();
    return cls;
}

}  // namespace zn
