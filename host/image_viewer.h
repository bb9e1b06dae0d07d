#pragma once
// The full-screen viewer of a chat picture: a scroll view holding the picture, closed by its close button;
// a long press offers to save the picture.
#include "platform/uikit/image_view.h"
#include "platform/uikit/scroll_view.h"

namespace host {

class WCC2CImageScrollView : public UIScrollView {
public:
    static constexpr const char* kClassName = "WCC2CImageScrollView";
    static objc::Class staticClass();
    static objc::Ref<WCC2CImageScrollView> make(CGRect frame, UIImage* image);

    // Whether onCloseBtnClick: closed the viewer.
    bool isClosed() const { return closed_; }

private:
    friend struct ImageViewerMethods;
    objc::Ref<UIImageView> imageView_;
    bool closed_ = false;
};

// A picture message's extended information: the picture and its data as the app keeps them.
class CExtendInfoOfImg : public objc::Object {
public:
    static constexpr const char* kClassName = "CExtendInfoOfImg";
    static objc::Class staticClass();
    static objc::Ref<CExtendInfoOfImg> make();

    objc::Object* image() const { return image_.get(); }
    objc::Object* data() const { return data_.get(); }
    bool isOriginImage() const { return isOriginImage_; }

private:
    friend struct ImageViewerMethods;
    objc::Ref<> image_, data_;
    bool isOriginImage_ = false;
};

}  // namespace host
