/*
 * Defines the table cell's runtime class and the C++ helpers around it. The methods are registered
 * with the object runtime the first time the class is asked for, and make creates an instance of a
 * chosen class and sends it the style initializer. That initializer runs initWithFrame: first,
 * then records the style and reuse identifier and adds a content view covering the cell. The
 * labels and image view are made on first access inside the content view. Each layout pass puts
 * the accessory view at the trailing edge, gives the content view the width that is left, and
 * places the standard views according to the style.
 */
#include "platform/uikit/table_view_cell.h"

#include <algorithm>
#include <stdexcept>

#include "platform/uikit/accessor.h"

namespace {
// The gap between the accessory view and the cell's trailing edge.
constexpr double kAccessoryMargin = 16;
// The standard views' places: a margin at both ends of the content, the image first, the texts after it.
constexpr double kMargin = 16, kImageSpacing = 16, kTextSpacing = 8;
// The share of the text's width that the title of a value2 cell may take.
constexpr double kValue2TitleShare = 0.3;

// The label's preferred width is clamped to [0, available], and a negative available width gives
// 0. For example, a label that wants 120 with 80 available gets 80.
double fittedWidth(const UILabel* label, double available) {
    return std::clamp(label->sizeThatFits({available, 0}).width, 0.0, std::max(0.0, available));
}
// Only the height of the answer is used; subtitle cells stack the title and detail by these
// heights.
double fittedHeight(const UILabel* label) {
    return label->sizeThatFits({0, 0}).height;
}
}  // namespace

struct UITableViewCellMethods {
    static UITableViewCell* cell(objc::Object* self) { return static_cast<UITableViewCell*>(self); }

    static objc::Ref<> initWithStyle(objc::Object* self, objc::SEL, long style, NSString* identifier) {
        // The frame initializer must run first so the view exists; the content view below takes
        // the 320 by 44 bounds it sets.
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
        // slot refers to the cell's own field, so assigning to it stores the new view in the cell.
        auto& slot = cell(self)->*Member;
        if (!slot) {
            if constexpr (std::is_same_v<T, UIImageView>)
                slot = UIImageView::make(nullptr);
            else
                slot = UILabel::make();
            // The view goes into the content view rather than the cell, and a layout is requested
            // so that layoutStandardViews places it on the next pass.
            cell(self)->contentView_->addSubview(slot);
            cell(self)->setNeedsLayout();
        }
        return slot;
    }
    static objc::Ref<UILabel> detailTextLabel(objc::Object* self, objc::SEL cmd) {
        // The default style has no detail label.
        if (cell(self)->style_ == static_cast<long>(UITableViewCellStyle::normal)) return nullptr;
        return lazily<UILabel, &UITableViewCell::detailTextLabel_>(self, cmd);
    }
    // The animation flag is ignored; only the field changes.
    static void setSelectedAnimated(objc::Object* self, objc::SEL, bool selected, bool) {
        cell(self)->selected_ = selected;
    }
    static void setEditingAnimated(objc::Object* self, objc::SEL, bool editing, bool) {
        cell(self)->editing_ = editing;
    }
    // Only the selection is cleared; the texts, image and accessory keep whatever they held.
    static void prepareForReuse(objc::Object* self, objc::SEL) { cell(self)->selected_ = false; }
    // The accessory view sits at the trailing edge, centred, and the content view takes what it leaves.
    static void setAccessoryView(objc::Object* self, objc::SEL, UIView* view) {
        UITableViewCell* c = cell(self);
        // Setting the same view again returns here, so it is not removed and added back.
        if (c->accessoryView_.get() == view) return;
        if (c->accessoryView_) c->accessoryView_->removeFromSuperview();
        c->accessoryView_ = view;
        if (view) c->addSubview(view);
        c->setNeedsLayout();
    }
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        // The superclass lays out first, then the frames set here take effect.
        objc::sendSuper<void>(UITableViewCell::staticClass(), self, cmd);
        UITableViewCell* c = cell(self);
        CGRect content = c->bounds();
        if (auto& accessory = c->accessoryView_) {
            const CGSize size = accessory->frame().size;
            // Example: a 320 by 44 cell with a 24 by 20 accessory puts it at x = 320 − 16 − 24 =
            // 280 and y = (44 − 20) / 2 = 12, and the content view becomes 280 wide.
            const double x = content.size.width - kAccessoryMargin - size.width;
            accessory->setFrame({{x, (content.size.height - size.height) / 2}, size});
            content.size.width = std::max(0.0, x);
        }
        c->contentView_->setFrame(content);
        layoutStandardViews(c);
    }
    // The image, title and detail the cell made are placed by its style, as the platform's cells place them:
    // default, the title takes the width; value1, the detail sits at the trailing end; value2, it follows a
    // narrow title; subtitle, it goes under the title. Views a subclass adds are its own to place.
    static void layoutStandardViews(UITableViewCell* c) {
        const CGSize size = c->contentView_->bounds().size;
        double x = kMargin;
        if (auto& image = c->imageView_) {
            // An image view with no image gets a zero size and takes no room, so the texts start
            // at the margin.
            CGSize shown = image->image() ? image->sizeThatFits(size) : CGSize{};
            shown.height = std::min(shown.height, size.height);
            image->setFrame({{kMargin, (size.height - shown.height) / 2}, shown});
            // Example: a 30-wide image moves the texts to x = 16 + 30 + 16 = 62.
            if (shown.width > 0) x += shown.width + kImageSpacing;
        }
        // Subtracting kMargin leaves a margin at the trailing end too. With content 280 wide and x
        // = 62, width = 202.
        const double width = std::max(0.0, size.width - kMargin - x);
        UILabel* title = c->textLabel_.get();
        UILabel* detail = c->style_ == static_cast<long>(UITableViewCellStyle::normal)
                              ? nullptr
                              : c->detailTextLabel_.get();
        switch (static_cast<UITableViewCellStyle>(c->style_)) {
            case UITableViewCellStyle::value1: {
                // Example: with width 202 and a title that fits in 100, the detail may take at
                // most 202 − 100 − 8 = 94 and is right-aligned at x + width − detailWidth.
                const double titleWidth = title ? fittedWidth(title, width) : 0;
                if (title) title->setFrame({{x, 0}, {titleWidth, size.height}});
                if (detail) {
                    const double detailWidth = fittedWidth(detail, width - titleWidth - kTextSpacing);
                    detail->setFrame({{x + width - detailWidth, 0}, {detailWidth, size.height}});
                }
                break;
            }
            case UITableViewCellStyle::value2: {
                // The title is capped at 30 percent of the width, 60.6 when the width is 202. The
                // detail starts 8 past the title and takes the rest of the width.
                const double titleWidth = title ? fittedWidth(title, width * kValue2TitleShare) : 0;
                if (title) title->setFrame({{x, 0}, {titleWidth, size.height}});
                const double detailX = x + titleWidth + kTextSpacing;
                if (detail)
                    detail->setFrame({{detailX, 0}, {std::max(0.0, x + width - detailX), size.height}});
                break;
            }
            case UITableViewCellStyle::subtitle: {
                const double titleHeight = title ? fittedHeight(title) : 0;
                const double detailHeight = detail ? fittedHeight(detail) : 0;
                // The title and detail are centred as one block; when they are taller than the
                // cell, top goes negative.
                const double top = (size.height - titleHeight - detailHeight) / 2;
                if (title) title->setFrame({{x, top}, {width, titleHeight}});
                if (detail) detail->setFrame({{x, top + titleHeight}, {width, detailHeight}});
                break;
            }
            case UITableViewCellStyle::normal:
                if (title) title->setFrame({{x, 0}, {width, size.height}});
                break;
        }
    }

    static objc::Class define() {
        using uikit::Accessor;
        using uikit::addAccessors;
        // Registered as a subclass of UIView, so the frame, subview and layout methods come from
        // there.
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
    // A function-local static makes sure the class is defined only once, even under concurrent
    // first calls.
    static const objc::Class cls = UITableViewCellMethods::define();
    return cls;
}

objc::Ref<UITableViewCell> UITableViewCell::make(std::string_view reuseIdentifier, UITableViewCellStyle style,
                                                 objc::Class cls) {
    // An instance that cannot be cast to UITableViewCell raises logic_error before any initializer
    // is sent.
    auto cell = objc::cast<UITableViewCell>(cls->createInstance());
    if (!cell) throw std::logic_error(cls->name() + " is not a table cell class");
    // The initializer's return value is dropped, and the instance created above is returned.
    objc::send<objc::Ref<>(long, objc::id)>(cell.get(),
                                            "initWithStyle:reuseIdentifier:", static_cast<long>(style),
                                            NSString::make(reuseIdentifier).get());
    return cell;
}

std::string UITableViewCell::reuseIdentifier() const {
    // A missing or unreadable identifier comes back as an empty string.
    return stringValue(objc::send<objc::Ref<NSString>>(this, "reuseIdentifier").get()).value_or("");
}
