#pragma once
// Collection cells: a content view to fill, selected or not, reused by identifier.
#include <string>

#include "platform/foundation/nsstring.h"
#include "platform/uikit/view.h"

class UICollectionViewCell : public UIView {
public:
    static objc::Class staticClass();

    std::string reuseIdentifier() const;
    UIView* contentView() const { return contentView_.get(); }
    bool isSelected() const { return objc::send<bool>(this, "isSelected"); }
    void setSelected(bool s) { objc::send<void>(this, "setSelected:", s); }

private:
    friend struct UICollectionViewCellMethods;
    friend struct UICollectionViewMethods;
    objc::Ref<UIView> contentView_;
    objc::Ref<NSString> reuseIdentifier_;
    bool selected_ = false;
};
