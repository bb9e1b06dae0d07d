#pragma once
// The camera's picture on screen: a layer that shows its session's latest frame, scaled by its video
// gravity, with a connection that carries the orientation it shows in.
#include "platform/device/camera.h"
#include "platform/device/video_data_output.h"
#include "platform/uikit/layer.h"

inline constexpr const char* AVLayerVideoGravityResize = "AVLayerVideoGravityResize";
inline constexpr const char* AVLayerVideoGravityResizeAspect = "AVLayerVideoGravityResizeAspect";
inline constexpr const char* AVLayerVideoGravityResizeAspectFill = "AVLayerVideoGravityResizeAspectFill";

class AVCaptureSession;

class AVCaptureVideoPreviewLayer : public CALayer {
public:
    static objc::Class staticClass();
    // layerWithSession:
    static objc::Ref<AVCaptureVideoPreviewLayer> make(AVCaptureSession* session);

    objc::Ref<AVCaptureSession> session() const;
    std::string videoGravity() const;
    void setVideoGravity(std::string_view gravity);
    AVCaptureConnection* connection() const { return connection_.get(); }

    // The session's side: the frame to show now, kept as the layer's contents.
    void show(const device::CameraFrame& frame);
    // How many frames it has shown.
    long framesShown() const { return framesShown_; }

private:
    friend struct AVCaptureVideoPreviewLayerMethods;
    objc::WeakRef<AVCaptureSession> session_;
    objc::Ref<AVCaptureConnection> connection_ = AVCaptureConnection::make();
    long framesShown_ = 0;
};
