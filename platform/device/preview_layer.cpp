#include "platform/device/preview_layer.h"

#include "platform/device/capture_session.h"
#include "platform/foundation/nsstring.h"
#include "platform/uikit/image.h"

namespace {

std::string_view contentsGravityFor(std::string_view videoGravity) {
    if (videoGravity == AVLayerVideoGravityResizeAspectFill) return "resizeAspectFill";
    if (videoGravity == AVLayerVideoGravityResize) return "resize";
    return "resizeAspect";
}

std::string_view videoGravityFor(std::string_view contentsGravity) {
    if (contentsGravity == "resizeAspectFill") return AVLayerVideoGravityResizeAspectFill;
    if (contentsGravity == "resize") return AVLayerVideoGravityResize;
    return AVLayerVideoGravityResizeAspect;
}

}  // namespace

struct AVCaptureVideoPreviewLayerMethods {
    static AVCaptureVideoPreviewLayer* preview(objc::Object* self) {
        return static_cast<AVCaptureVideoPreviewLayer*>(self);
    }

    static objc::Ref<> initWithSession(objc::Object* self, objc::SEL, AVCaptureSession* session) {
        preview(self)->session_ = session;
        preview(self)->setContentsGravity(contentsGravityFor(AVLayerVideoGravityResizeAspect));
        if (session) session->addPreviewLayer(preview(self));
        return objc::Ref<>(self);
    }
    static objc::Ref<> layerWithSession(objc::Object* cls, objc::SEL, AVCaptureSession* session) {
        auto layer = static_cast<objc::Class>(cls)->createInstance();
        return objc::send<objc::Ref<>(objc::id)>(layer.get(), "initWithSession:", session);
    }
    static objc::Ref<AVCaptureSession> session(objc::Object* self, objc::SEL) {
        return preview(self)->session_.lock();
    }
    // The gravity is the layer's contents gravity under the capture names.
    static objc::Ref<NSString> videoGravity(objc::Object* self, objc::SEL) {
        return NSString::make(videoGravityFor(preview(self)->contentsGravity()));
    }
    static void setVideoGravity(objc::Object* self, objc::SEL, NSString* gravity) {
        preview(self)->setContentsGravity(contentsGravityFor(gravity ? gravity->utf8() : std::string()));
    }
    static objc::Ref<AVCaptureConnection> connection(objc::Object* self, objc::SEL) {
        return preview(self)->connection_;
    }

    static objc::Class define() {
        return objc::ClassBuilder<AVCaptureVideoPreviewLayer>("AVCaptureVideoPreviewLayer",
                                                              CALayer::staticClass())
            .classMethod("layerWithSession:", layerWithSession)
            .method("initWithSession:", initWithSession)
            .method("session", session)
            .method("videoGravity", videoGravity)
            .method("setVideoGravity:", setVideoGravity)
            .method("connection", connection)
            .get();
    }
};

objc::Class AVCaptureVideoPreviewLayer::staticClass() {
    static const objc::Class cls = AVCaptureVideoPreviewLayerMethods::define();
    return cls;
}

objc::Ref<AVCaptureVideoPreviewLayer> AVCaptureVideoPreviewLayer::make(AVCaptureSession* session) {
    return objc::send<objc::Ref<AVCaptureVideoPreviewLayer>(objc::id)>(staticClass(),
                                                                       "layerWithSession:", session);
}

objc::Ref<AVCaptureSession> AVCaptureVideoPreviewLayer::session() const {
    return objc::send<objc::Ref<AVCaptureSession>>(this, "session");
}
std::string AVCaptureVideoPreviewLayer::videoGravity() const {
    return objc::send<objc::Ref<NSString>>(this, "videoGravity")->utf8();
}
void AVCaptureVideoPreviewLayer::setVideoGravity(std::string_view gravity) {
    objc::send<void(objc::id)>(this, "setVideoGravity:", NSString::make(gravity).get());
}

void AVCaptureVideoPreviewLayer::show(const device::CameraFrame& frame) {
    uikit::Bitmap pixels{frame.width, frame.height, std::vector<std::uint8_t>(frame.bgra.size())};
    const std::uint8_t* from = frame.bgra.data();
    std::uint8_t* to = pixels.rgba.data();
    for (std::size_t i = 0; i < frame.bgra.size(); i += 4) {
        to[i] = from[i + 2];
        to[i + 1] = from[i + 1];
        to[i + 2] = from[i];
        to[i + 3] = from[i + 3];
    }
    setContents(UIImage::withPixels(std::move(pixels)).get());
    ++framesShown_;
}
