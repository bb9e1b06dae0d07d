#include "platform/uikit/collection_view_cell.h"

#include "platform/uikit/accessor.h"

struct UICollectionViewCellMethods {
    static UICollectionViewCell* cell(objc::Object* self) { return static_cast<UICollectionViewCell*>(self); }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        auto me = objc::sendSuper<objc::Ref<>>(UICollectionViewCell::staticClass(), self, cmd, frame);
        UICollectionViewCell* c = cell(self);
        c->contentView_ = UIView::make({{0, 0}, frame.size});
        c->addSubview(c->contentView_);
        return me;
    }
    // The content view always fills the cell.
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UICollectionViewCell::staticClass(), self, cmd);
        cell(self)->contentView_->setFrame(cell(self)->bounds());
    }
    static void prepareForReuse(objc::Object* self, objc::SEL) { cell(self)->setSelected(false); }

    static objc::Class define() {
        using uikit::Accessor;
        objc::ClassBuilder<UICollectionViewCell> b("UICollectionViewCell", UIView::staticClass());
        uikit::addAccessors<&UICollectionViewCell::selected_>(b, "isSelected", "setSelected:");
        return b.method("initWithFrame:", initWithFrame)
            .method("layoutSubviews", layoutSubviews)
            .method("prepareForReuse", prepareForReuse)
            .method("contentView", Accessor<&UICollectionViewCell::contentView_>::get)
            .method("reuseIdentifier", Accessor<&UICollectionViewCell::reuseIdentifier_>::get)
            .get();
    }
};

objc::Class UICollectionViewCell::staticClass() {
    static const objc::Class cls = UICollectionViewCellMethods::define();
    return cls;
}

[[maybe_unused]] const objc::Class registered = UICollectionViewCell::staticClass();

std::string UICollectionViewCell::reuseIdentifier() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "reuseIdentifier").get()).value_or("");
}
