#include "host/rich_text_view.h"

#include "host/host_class.h"

namespace host {

objc::Class RichTextView::staticClass() {
    static const objc::Class cls = HostClass<RichTextView>(kClassName, UILabel::staticClass()).get();
    return cls;
}

objc::Ref<RichTextView> RichTextView::make() {
    auto view = objc::cast<RichTextView>(requireClass<RichTextView>()->createInstance());
    objc::send<objc::Ref<>>(view.get(), "initWithFrame:", CGRect{});
    return view;
}

}  // namespace host
