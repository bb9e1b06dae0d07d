#pragma once
// Buttons: a title, title colour and image for each control state, falling back to the normal state's.
#include <map>
#include <string>

#include "platform/uikit/control.h"
#include "platform/uikit/image.h"
#include "platform/uikit/label.h"

enum class UIButtonType : long {
    custom = 0,
    system = 1,
    detailDisclosure = 2,
    infoLight = 3,
    contactAdd = 5,
    close = 7
};

class UIButton : public UIControl {
public:
    static objc::Class staticClass();
    static objc::Ref<UIButton> make(UIButtonType type = UIButtonType::system);  // buttonWithType:

    UIButtonType buttonType() const {
        return static_cast<UIButtonType>(objc::send<long>(this, "buttonType"));
    }
    void setTitle(std::string_view title, unsigned long state = UIControlStateNormal);
    std::string titleForState(unsigned long state) const;  // empty when none
    std::string currentTitle() const;                      // for the state it is in now
    void setTitleColor(UIColor* color, unsigned long state = UIControlStateNormal) {
        objc::send<void(objc::id, unsigned long)>(this, "setTitleColor:forState:", color, state);
    }
    objc::Ref<UIColor> titleColorForState(unsigned long state) const {
        return objc::send<objc::Ref<UIColor>(unsigned long)>(this, "titleColorForState:", state);
    }
    void setImage(UIImage* image, unsigned long state = UIControlStateNormal) {
        objc::send<void(objc::id, unsigned long)>(this, "setImage:forState:", image, state);
    }
    objc::Ref<UIImage> imageForState(unsigned long state) const {
        return objc::send<objc::Ref<UIImage>(unsigned long)>(this, "imageForState:", state);
    }
    // Shows the current title in the current colour.
    objc::Ref<UILabel> titleLabel() const { return objc::send<objc::Ref<UILabel>>(this, "titleLabel"); }

private:
    friend struct UIButtonMethods;
    long type_ = static_cast<long>(UIButtonType::custom);
    std::map<unsigned long, objc::Ref<NSString>> titles_;
    std::map<unsigned long, objc::Ref<UIColor>> titleColors_;
    std::map<unsigned long, objc::Ref<UIImage>> images_;
    objc::Ref<UILabel> titleLabel_;
};
