#pragma once
// Table cells: a content view with a title and detail label and an image view, reused by identifier.
#include <string>

#include "platform/uikit/image_view.h"
#include "platform/uikit/label.h"

enum class UITableViewCellStyle : long { normal = 0, value1 = 1, value2 = 2, subtitle = 3 };
enum class UITableViewCellAccessoryType : long {
    none = 0,
    disclosureIndicator = 1,
    detailDisclosureButton = 2,
    checkmark = 3,
    detailButton = 4
};

class UITableViewCell : public UIView {
public:
    static objc::Class staticClass();
    // An instance of `cls` (UITableViewCell or a subclass) sent initWithStyle:reuseIdentifier:.
    static objc::Ref<UITableViewCell> make(std::string_view reuseIdentifier,
                                           UITableViewCellStyle style = UITableViewCellStyle::normal,
                                           objc::Class cls = staticClass());

    std::string reuseIdentifier() const;
    UIView* contentView() const { return contentView_.get(); }
    objc::Ref<UILabel> textLabel() const { return objc::send<objc::Ref<UILabel>>(this, "textLabel"); }
    objc::Ref<UILabel> detailTextLabel() const {
        return objc::send<objc::Ref<UILabel>>(this, "detailTextLabel");
    }
    objc::Ref<UIImageView> imageView() const { return objc::send<objc::Ref<UIImageView>>(this, "imageView"); }
    UITableViewCellAccessoryType accessoryType() const {
        return static_cast<UITableViewCellAccessoryType>(objc::send<long>(this, "accessoryType"));
    }
    void setAccessoryType(UITableViewCellAccessoryType t) {
        objc::send<void>(this, "setAccessoryType:", static_cast<long>(t));
    }
    objc::Ref<UIView> accessoryView() const { return objc::send<objc::Ref<UIView>>(this, "accessoryView"); }
    void setAccessoryView(UIView* view) { objc::send<void(objc::id)>(this, "setAccessoryView:", view); }
    bool isSelected() const { return objc::send<bool>(this, "isSelected"); }
    void setSelected(bool s, bool animated = false) {
        objc::send<void>(this, "setSelected:animated:", s, animated);
    }
    // In a table's editing mode.
    bool isEditing() const { return objc::send<bool>(this, "isEditing"); }
    void setEditing(bool e, bool animated = false) {
        objc::send<void>(this, "setEditing:animated:", e, animated);
    }

private:
    friend struct UITableViewCellMethods;
    long style_ = 0, accessoryType_ = 0, selectionStyle_ = 3;
    bool selected_ = false, editing_ = false;
    objc::Ref<NSString> reuseIdentifier_;
    objc::Ref<UIView> contentView_, accessoryView_, selectedBackgroundView_;  // the last kept and read back
    objc::Ref<UILabel> textLabel_, detailTextLabel_;
    objc::Ref<UIImageView> imageView_;
};
