#pragma once
// A contact's head image: an image view inside, square or with rounded corners.
#include "platform/foundation/nsstring.h"
#include "platform/uikit/image_view.h"

namespace host {

class MMHeadImageView : public UIView {
public:
    static constexpr const char* kClassName = "MMHeadImageView";
    static objc::Class staticClass();
    // Sent initWithUsrName:headImgUrl:bAutoUpdate:bRoundCorner:.
    static objc::Ref<MMHeadImageView> make(NSString* userName, NSString* headImageUrl, bool roundCorner);

    UIImageView* imageView() const { return imageView_.get(); }

private:
    friend struct MMHeadImageViewMethods;
    objc::Ref<NSString> userName_, headImageUrl_;
    objc::Ref<UIImageView> imageView_;
    bool roundCorner_ = false, autoUpdate_ = false;
    unsigned int cornerSize_ = 4;
};

}  // namespace host
