#pragma once
// Frames out of a capture session: a video data output hands each frame, as a sample buffer, to its
// delegate's captureOutput:didOutputSampleBuffer:fromConnection: on the delegate's queue; a connection
// carries the orientation frames are turned to.
#include <atomic>
#include <memory>

#include "platform/device/camera.h"
#include "platform/device/dispatch_queue_object.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/objc/runtime.h"

enum class AVCaptureVideoOrientation : long {
    portrait = 1,
    portraitUpsideDown = 2,
    landscapeRight = 3,
    landscapeLeft = 4
};

class AVCaptureConnection : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<AVCaptureConnection> make();
    bool isVideoOrientationSupported() const { return objc::send<bool>(this, "isVideoOrientationSupported"); }
    AVCaptureVideoOrientation videoOrientation() const {
        return static_cast<AVCaptureVideoOrientation>(objc::send<long>(this, "videoOrientation"));
    }

private:
    friend struct AVCaptureConnectionMethods;
    long orientation_ = static_cast<long>(AVCaptureVideoOrientation::portrait);
};

// One frame as a delegate receives it.
class CMSampleBuffer : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<CMSampleBuffer> make(std::shared_ptr<const device::CameraFrame> frame);
    const device::CameraFrame& frame() const { return *frame_; }

private:
    std::shared_ptr<const device::CameraFrame> frame_;
};

class AVCaptureOutput : public objc::Object {
public:
    static objc::Class staticClass();
};

class AVCaptureVideoDataOutput : public AVCaptureOutput {
public:
    static objc::Class staticClass();
    static objc::Ref<AVCaptureVideoDataOutput> make();

    objc::Ref<NSDictionary> videoSettings() const {
        return objc::send<objc::Ref<NSDictionary>>(this, "videoSettings");
    }
    objc::Ref<> sampleBufferDelegate() const { return objc::send<objc::Ref<>>(this, "sampleBufferDelegate"); }
    objc::Ref<OS_dispatch_queue> sampleBufferCallbackQueue() const {
        return objc::send<objc::Ref<OS_dispatch_queue>>(this, "sampleBufferCallbackQueue");
    }
    AVCaptureConnection* connection() const { return connection_.get(); }

    // The session's side: a frame to hand on, on the delegate's queue.
    void deliver(std::shared_ptr<const device::CameraFrame> frame);
    // How many frames reached the delegate so far.
    long framesDelivered() const { return delivered_->load(); }

private:
    friend struct AVCaptureVideoDataOutputMethods;
    objc::Ref<NSDictionary> videoSettings_;
    objc::WeakRef<objc::Object> delegate_;
    objc::Ref<OS_dispatch_queue> queue_;
    objc::Ref<AVCaptureConnection> connection_ = AVCaptureConnection::make();
    bool discardsLate_ = true;
    std::shared_ptr<std::atomic<long>> delivered_ = std::make_shared<std::atomic<long>>(0);
};

inline constexpr const char* kCVPixelBufferPixelFormatTypeKey = "PixelFormatType";
