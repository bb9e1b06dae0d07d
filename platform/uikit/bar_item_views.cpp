#include "platform/uikit/bar_item_views.h"

#include <algorithm>

struct UIBarItemButtonMethods {
    static void sendItemAction(objc::Object* self, objc::SEL, objc::Object*) {
        static_cast<UIBarItemButton*>(self)->item_->sendAction();
    }

    static objc::Class define() {
        return objc::ClassBuilder<UIBarItemButton>("UIBarItemButton", UIButton::staticClass())
            .method("_sendItemAction:", sendItemAction)
            .get();
    }
};

objc::Class UIBarItemButton::staticClass() {
    static const objc::Class cls = UIBarItemButtonMethods::define();
    return cls;
}

objc::Ref<UIBarItemButton> UIBarItemButton::make(UIBarButtonItem* item) {
    auto button = objc::cast<UIBarItemButton>(
        objc::send<objc::Ref<UIButton>>(staticClass(), "buttonWithType:", static_cast<long>(UIButtonType::system)));
    button->item_ = item;
    button->addTarget(button.get(), objc::sel("_sendItemAction:"), UIControlEventTouchUpInside);
    item->setShownIn(button.get());
    button->refresh();
    return button;
}

void UIBarItemButton::refresh() {
    auto title = item_->displayedTitle();
    if (title != titleForState(UIControlStateNormal)) setTitle(title);
    auto image = item_->image();
    if (image != imageForState(UIControlStateNormal)) setImage(image.get());
    if (item_->isEnabled() != isEnabled()) setEnabled(item_->isEnabled());
    double content = image ? image->size().width : titleLabel()->frame().size.width;
    double width = std::max({content + 2 * kPadding, item_->width(), kMinimumWidth});
    CGRect frame = this->frame();
    frame.size = {width, kHeight};
    setFrame(frame);
    CGRect label = titleLabel()->frame();
    label.origin = {(width - label.size.width) / 2, (frame.size.height - label.size.height) / 2};
    titleLabel()->setFrame(label);
}

namespace uikit {

objc::Ref<UIView> BarItemViews::viewFor(UIBarButtonItem* item) const {
    if (auto custom = item->customView()) return custom;
    for (const auto& view : shown_)
        if (auto button = objc::cast<UIBarItemButton>(view); button && button->item() == item) {
            button->refresh();
            return button;
        }
    return UIBarItemButton::make(item);
}

void BarItemViews::show(UIView* bar, std::vector<objc::Ref<UIView>> views) {
    for (const auto& old : shown_)
        if (std::find(views.begin(), views.end(), old) == views.end() && old->superview().get() == bar)
            old->removeFromSuperview();
    for (const auto& view : views) bar->addSubview(view);
    shown_ = std::move(views);
}

}  // namespace uikit

namespace {
[[maybe_unused]] const objc::Class barItemButtonClass = UIBarItemButton::staticClass();
}  // namespace
