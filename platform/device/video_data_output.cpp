#include "platform/device/video_data_output.h"

#include "platform/uikit/accessor.h"

struct AVCaptureConnectionMethods {
    static bool yes(objc::Object*, objc::SEL) { return true; }
    static objc::Class define() {
        objc::ClassBuilder<AVCaptureConnection> b("AVCaptureConnection", objc::rootClass());
        uikit::addAccessors<&AVCaptureConnection::orientation_>(b, "videoOrientation",
                                                                "setVideoOrientation:");
        return b.method("isVideoOrientationSupported", yes).get();
    }
};

objc::Class AVCaptureConnection::staticClass() {
    static const objc::Class cls = AVCaptureConnectionMethods::define();
    return cls;
}
objc::Ref<AVCaptureConnection> AVCaptureConnection::make() {
    return objc::cast<AVCaptureConnection>(staticClass()->createInstance());
}

objc::Class CMSampleBuffer::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<CMSampleBuffer>("CMSampleBuffer", objc::rootClass()).get();
    return cls;
}
objc::Ref<CMSampleBuffer> CMSampleBuffer::make(std::shared_ptr<const device::CameraFrame> frame) {
    auto buffer = objc::cast<CMSampleBuffer>(staticClass()->createInstance());
    buffer->frame_ = std::move(frame);
    return buffer;
}

objc::Class AVCaptureOutput::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<AVCaptureOutput>("AVCaptureOutput", objc::rootClass()).get();
    return cls;
}

struct AVCaptureVideoDataOutputMethods {
    static AVCaptureVideoDataOutput* output(objc::Object* self) {
        return static_cast<AVCaptureVideoDataOutput*>(self);
    }
    static void setDelegate(objc::Object* self, objc::SEL, objc::Object* delegate, OS_dispatch_queue* queue) {
        output(self)->delegate_ = delegate;
        output(self)->queue_ = queue;
    }
    static objc::Ref<> delegate(objc::Object* self, objc::SEL) { return output(self)->delegate_.lock(); }
    static objc::Ref<AVCaptureConnection> connectionWithMediaType(objc::Object* self, objc::SEL,
                                                                  objc::Object*) {
        return output(self)->connection_;
    }
    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<AVCaptureVideoDataOutput> b("AVCaptureVideoDataOutput",
                                                       AVCaptureOutput::staticClass());
        addAccessors<&AVCaptureVideoDataOutput::videoSettings_>(b, "videoSettings", "setVideoSettings:");
        addAccessors<&AVCaptureVideoDataOutput::discardsLate_>(b, "alwaysDiscardsLateVideoFrames",
                                                               "setAlwaysDiscardsLateVideoFrames:");
        return b.method("setSampleBufferDelegate:queue:", setDelegate)
            .method("sampleBufferDelegate", delegate)
            .method("sampleBufferCallbackQueue", uikit::Accessor<&AVCaptureVideoDataOutput::queue_>::get)
            .method("connectionWithMediaType:", connectionWithMediaType)
            .get();
    }
};

objc::Class AVCaptureVideoDataOutput::staticClass() {
    static const objc::Class cls = AVCaptureVideoDataOutputMethods::define();
    return cls;
}
objc::Ref<AVCaptureVideoDataOutput> AVCaptureVideoDataOutput::make() {
    return objc::cast<AVCaptureVideoDataOutput>(
        objc::send<objc::Ref<>>(staticClass()->createInstance().get(), "init"));
}

void AVCaptureVideoDataOutput::deliver(std::shared_ptr<const device::CameraFrame> frame) {
    auto delegate = delegate_.lock();
    if (!delegate || !queue_) return;
    objc::Ref<AVCaptureVideoDataOutput> self(this);
    objc::Ref<AVCaptureConnection> connection = connection_;
    queue_->queue().async([self, delegate, connection, frame = std::move(frame), delivered = delivered_] {
        auto buffer = CMSampleBuffer::make(frame);
        objc::guard([&] {
            objc::send<void(objc::id, objc::id, objc::id)>(
                delegate.get(), "captureOutput:didOutputSampleBuffer:fromConnection:", self.get(),
                buffer.get(), connection.get());
        });
        ++*delivered;
    });
}
