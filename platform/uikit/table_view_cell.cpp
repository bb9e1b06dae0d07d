#include "platform/uikit/table_view_cell.h"

#include <algorithm>
#include <stdexcept>

#include "platform/uikit/accessor.h"
#include "platform/uikit/text_metrics.h"

namespace {
constexpr double kAccessoryMargin = 16, kLabelMargin = 16, kImageSide = 29, kGap = 8;
}  // namespace

struct UITableViewCellMethods {
    static UITableViewCell* cell(objc::Object* self) { return static_cast<UITableViewCell*>(self); }

    static objc::Ref<> initWithStyle(objc::Object* self, objc::SEL, long style, NSString* identifier) {
        auto me = objc::send<objc::Ref<>>(self, "initWithFrame:", CGRect{{0, 0}, {320, 44}});
        UITableViewCell* c = cell(self);
        c->style_ = style;
        c->reuseIdentifier_ = identifier;
        c->contentView_ = UIView::make(c->bounds());
        c->addSubview(c->contentView_);
        return me;
    }
    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        return objc::sendSuper<objc::Ref<>>(UITableViewCell::staticClass(), self, cmd, frame);
    }
    // The labels and the image view come into being when first asked for, as on the platform.
    template <class T, objc::Ref<T> UITableViewCell::*Member>
    static objc::Ref<T> lazily(objc::Object* self, objc::SEL) {
        auto& slot = cell(self)->*Member;
        if (!slot) {
            if constexpr (std::is_same_v<T, UIImageView>)
                slot = UIImageView::make(nullptr);
            else
                slot = UILabel::make();
            cell(self)->contentView_->addSubview(slot);
        }
        return slot;
    }
    static objc::Ref<UILabel> detailTextLabel(objc::Object* self, objc::SEL cmd) {
        // The default style has no detail label.
        if (cell(self)->style_ == static_cast<long>(UITableViewCellStyle::normal)) return nullptr;
        return lazily<UILabel, &UITableViewCell::detailTextLabel_>(self, cmd);
    }
    static void setSelectedAnimated(objc::Object* self, objc::SEL, bool selected, bool) {
        cell(self)->selected_ = selected;
    }
    static void setEditingAnimated(objc::Object* self, objc::SEL, bool editing, bool) {
        cell(self)->editing_ = editing;
    }
    static void prepareForReuse(objc::Object* self, objc::SEL) { cell(self)->selected_ = false; }
    // The accessory view sits at the trailing edge, centred, and the content view takes what it leaves.
    static void setAccessoryView(objc::Object* self, objc::SEL, UIView* view) {
        UITableViewCell* c = cell(self);
        if (c->accessoryView_.get() == view) return;
        if (c->accessoryView_) c->accessoryView_->removeFromSuperview();
        c->accessoryView_ = view;
        if (view) c->addSubview(view);
        c->setNeedsLayout();
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(UITableViewCell::staticClass(), self, cmd);
        UITableViewCell* c = cell(self);
        CGRect content = c->bounds();
        if (auto& accessory = c->accessoryView_) {
            const CGSize size = accessory->frame().size;
            const double x = content.size.width - kAccessoryMargin - size.width;
            accessory->setFrame({{x, (content.size.height - size.height) / 2}, size});
            content.size.width = std::max(0.0, x);
        }
        c->contentView_->setFrame(content);
        layOutStandardParts(c, content.size);
    }

    // The image at the leading edge, the title after it; a value1 detail at the trailing edge, a subtitle
    // under the title. A subclass that places them itself does so after this.
    static void layOutStandardParts(UITableViewCell* c, CGSize size) {
        double x = kLabelMargin;
        if (c->imageView_ && c->imageView_->image()) {
            c->imageView_->setFrame(
                {{kLabelMargin, (size.height - kImageSide) / 2}, {kImageSide, kImageSide}});
            x += kImageSide + kGap + 4;
        }
        double right = size.width - kLabelMargin;
        const bool subtitle = c->style_ == static_cast<long>(UITableViewCellStyle::subtitle);
        if (auto& detail = c->detailTextLabel_; detail && !subtitle) {
            const double width =
                std::min(uikit::measureText(detail->text(), *detail->font()).width, std::max(0.0, right - x));
            detail->setFrame({{right - width, 0}, {width, size.height}});
            right -= width + kGap;
        }
        const double titleHeight = subtitle && c->detailTextLabel_ ? size.height / 2 : size.height;
        if (c->textLabel_) c->textLabel_->setFrame({{x, 0}, {std::max(0.0, right - x), titleHeight}});
        if (subtitle && c->detailTextLabel_)
            c->detailTextLabel_->setFrame(
                {{x, titleHeight}, {std::max(0.0, right - x), size.height - titleHeight}});
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        objc::ClassBuilder<UITableViewCell> b("UITableViewCell", UIView::staticClass());
        addAccessors<&UITableViewCell::accessoryType_>(b, "accessoryType", "setAccessoryType:");
        b.method("accessoryView", Accessor<&UITableViewCell::accessoryView_>::get)
            .method("setAccessoryView:", setAccessoryView);
        addAccessors<&UITableViewCell::selectionStyle_>(b, "selectionStyle", "setSelectionStyle:");
        addAccessors<&UITableViewCell::selectedBackgroundView_>(b, "selectedBackgroundView",
                                                                "setSelectedBackgroundView:");
        return b.method("initWithStyle:reuseIdentifier:", initWithStyle)
            .method("initWithFrame:", initWithFrame)
            .method("reuseIdentifier", Accessor<&UITableViewCell::reuseIdentifier_>::get)
            .method("contentView", Accessor<&UITableViewCell::contentView_>::get)
            .method("textLabel", lazily<UILabel, &UITableViewCell::textLabel_>)
            .method("detailTextLabel", detailTextLabel)
            .method("imageView", lazily<UIImageView, &UITableViewCell::imageView_>)
            .method("isSelected", Accessor<&UITableViewCell::selected_>::get)
            .method("setSelected:", Accessor<&UITableViewCell::selected_>::set)
            .method("setSelected:animated:", setSelectedAnimated)
            .method("isEditing", Accessor<&UITableViewCell::editing_>::get)
            .method("setEditing:", Accessor<&UITableViewCell::editing_>::set)
            .method("setEditing:animated:", setEditingAnimated)
            .method("prepareForReuse", prepareForReuse)
            .method("layoutSubviews", layoutSubviews)
            .get();
    }
};

objc::Class UITableViewCell::staticClass() {
    static const objc::Class cls = UITableViewCellMethods::define();
    return cls;
}

objc::Ref<UITableViewCell> UITableViewCell::make(std::string_view reuseIdentifier, UITableViewCellStyle style,
                                                 objc::Class cls) {
    auto cell = objc::cast<UITableViewCell>(cls->createInstance());
    if (!cell) throw std::logic_error(cls->name() + " is not a table cell class");
    objc::send<objc::Ref<>(long, objc::id)>(cell.get(),
                                            "initWithStyle:reuseIdentifier:", static_cast<long>(style),
                                            NSString::make(reuseIdentifier).get());
    return cell;
}

std::string UITableViewCell::reuseIdentifier() const {
    return stringValue(objc::send<objc::Ref<NSString>>(this, "reuseIdentifier").get()).value_or("");
}
