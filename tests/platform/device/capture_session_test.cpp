/*
 * Drives capture sessions against the simulated camera on the virtual clock. The camera's state is
 * set per test. A session is wired from the default video device to a video data output, whose
 * delegate is a runtime-built FrameSink on a private queue. Advancing the clock then makes the
 * session film frames into that output and into any preview layer. The tests cover a running
 * session, an absent camera, a denied camera, and how the preview draws the latest frame.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/device/capture_session.h"
#include "platform/device/dispatch_queue_object.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/graphics/image_renderer.h"
#include "platform/services/notification_center.h"
#include "tests/platform/graphics/pixels.h"

namespace {

// Counts frames and notes what it was handed and the queue it was called on.
struct FrameSink : objc::Object {
    // Built once on first use: the delegate method ignores anything that is not a CMSampleBuffer
    // and otherwise records the frame's width and pixel byte count.
    static objc::Class staticClass() {
        static objc::Class cls =
            objc::ClassBuilder<FrameSink>("FrameSink", objc::rootClass())
                .method(
                    "captureOutput:didOutputSampleBuffer:fromConnection:",
                    +[](objc::Object* self, objc::SEL, objc::Object*, objc::Object* buffer, objc::Object*) {
                        auto* sink = static_cast<FrameSink*>(self);
                        auto* sample = objc::cast<CMSampleBuffer>(buffer);
                        if (!sample) return;
                        // dispatch_queue_get_label with null gives the current queue's label, so
                        // any delivery outside the queue named at setup is counted here.
                        if (dispatch_queue_get_label(nullptr) != "test.frames") ++sink->offQueue;
                        sink->width = sample->frame().width;
                        sink->bgraBytes = static_cast<long>(sample->frame().bgra.size());
                        ++sink->frames;
                    })
                .get();
        return cls;
    }
    // Atomic because the delegate method runs on the frames queue while the test reads the counts
    // on its own thread.
    std::atomic<long> frames{0}, width{0}, bgraBytes{0}, offQueue{0};
};

class CaptureSession : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        device::setCameraState(device::CameraState::available);
    }
    // A session filming the camera into a sink, as an app sets one up.
    objc::Ref<AVCaptureSession> filming(FrameSink* sink, objc::Ref<>* error = nullptr) {
        auto session = AVCaptureSession::make();
        // The input is added only if it could be made; otherwise error, when given, says why, and
        // the session has no inputs.
        if (auto input = AVCaptureDeviceInput::make(AVCaptureDevice::defaultVideoDevice().get(), error))
            objc::send<void(objc::id)>(session.get(), "addInput:", input.get());
        // The output and its queue are kept in the fixture so the test can wait on that queue
        // after frames are filmed.
        output_ = AVCaptureVideoDataOutput::make();
        queue_ = dispatch_queue_create("test.frames");
        objc::send<void(objc::id, objc::id)>(output_.get(), "setSampleBufferDelegate:queue:", sink,
                                             queue_.get());
        objc::send<void(objc::id)>(session.get(), "addOutput:", output_.get());
        return session;
    }
    objc::Ref<AVCaptureVideoDataOutput> output_;
    objc::Ref<OS_dispatch_queue> queue_;
};

TEST_F(CaptureSession, ARunningSessionFilmsOnTheClockIntoItsPreviewAndOutputs) {
    auto sink = objc::cast<FrameSink>(FrameSink::staticClass()->createInstance());
    auto session = filming(sink.get());
    auto preview = AVCaptureVideoPreviewLayer::make(session.get());
    session->startRunning();
    EXPECT_TRUE(session->isRunning());
    // The tiny extra keeps a frame due exactly at the end inside the span; three frames are filmed
    // and shown by then.
    dispatch::advance(0.1 + 1e-9);
    EXPECT_EQ(session->framesFilmed(), 3);
    EXPECT_EQ(preview->framesShown(), 3);
    // Frames reach the sink asynchronously on its queue, so the counts are read only after that
    // queue has drained.
    queue_->queue().waitUntilIdle();
    EXPECT_EQ(sink->frames.load(), 3);
    EXPECT_EQ(sink->offQueue.load(), 0) << "frames arrive on the delegate's queue";
    EXPECT_EQ(sink->width.load(), device::kFrameWidth);
    // Four bytes per pixel, in BGRA order.
    EXPECT_EQ(sink->bgraBytes.load(), device::kFrameWidth * device::kFrameHeight * 4);

    session->stopRunning();
    dispatch::advance(1);
    EXPECT_EQ(session->framesFilmed(), 3);
}

TEST_F(CaptureSession, WithoutACameraTheSessionRunsAndFilmsNothing) {
    device::setCameraState(device::CameraState::absent);
    EXPECT_FALSE(AVCaptureDevice::defaultVideoDevice());
    auto sink = objc::cast<FrameSink>(FrameSink::staticClass()->createInstance());
    objc::Ref<> error;
    auto session = filming(sink.get(), &error);
    // The failed input leaves an NSError behind, yet the session below still starts.
    EXPECT_TRUE(objc::cast<NSError>(error));
    EXPECT_TRUE(session->inputs().empty());
    session->startRunning();
    EXPECT_TRUE(session->isRunning());
    dispatch::advance(1);
    EXPECT_EQ(session->framesFilmed(), 0);
}

TEST_F(CaptureSession, ADeniedCameraRefusesItsInputAndTheSessionFailsToStart) {
    device::setCameraState(device::CameraState::denied);
    EXPECT_EQ(AVCaptureDevice::authorizationStatus(), AVAuthorizationStatus::denied);
    auto sink = objc::cast<FrameSink>(FrameSink::staticClass()->createInstance());
    objc::Ref<> error;
    auto session = filming(sink.get(), &error);
    EXPECT_TRUE(session->inputs().empty());
    bool reported = false;
    auto observer = NSNotificationCenter::defaultCenter()->addObserver(
        std::string(AVCaptureSessionRuntimeErrorNotification), session.get(),
        [&](NSNotification*) { reported = true; });
    session->startRunning();
    EXPECT_FALSE(session->isRunning());
    // The runtime error notification is posted during startRunning itself, since the clock is not
    // advanced before this check.
    EXPECT_TRUE(reported);
    // The default center is shared, so the observer is removed before the lambda's captured
    // reference goes out of scope.
    NSNotificationCenter::defaultCenter()->removeObserver(observer.get());
}

TEST_F(CaptureSession, ThePreviewDrawsTheLatestFrameByItsGravity) {
    auto session = AVCaptureSession::make();
    objc::send<void(objc::id)>(session.get(), "addInput:",
                               AVCaptureDeviceInput::make(AVCaptureDevice::defaultVideoDevice().get()).get());
    auto preview = AVCaptureVideoPreviewLayer::make(session.get());
    EXPECT_EQ(preview->videoGravity(), AVLayerVideoGravityResizeAspect);
    // Resize stretches the frame to fill the layer, scaling each axis on its own.
    preview->setVideoGravity(AVLayerVideoGravityResize);
    auto view = UIView::make({{0, 0}, {48, 36}});
    preview->setFrame(view->bounds());
    view->layer()->addSublayer(preview.get());
    session->startRunning();
    dispatch::advance(device::kFrameInterval * 2 + 1e-9);

    // At scale 1 the 480 × 360 frame is shrunk tenfold; one pixel is the average of a 10 × 10 block.
    auto image = graphics::snapshot(view.get(), 1);
    auto frame = device::filmFrame(2);
    // View pixel (20, 10) averages source block x 200–209, y 100–109, so the source pixel at (205,
    // 105), near the block's centre, is the reference; filmFrame(2) is the frame shown after two
    // intervals.
    const std::uint8_t* filmed = frame.bgra.data() + (105 * frame.width + 205) * 4;
    pixels::RGBA drawn = pixels::at(*image, 20.5, 10.5);
    // The buffer is BGRA, so bytes 2, 1 and 0 are red, green and blue; the tolerance of 12 absorbs
    // the block averaging.
    EXPECT_TRUE(pixels::near(drawn, {filmed[2], filmed[1], filmed[0], 255}, 12))
        << drawn.r << "," << drawn.g << "," << drawn.b << " vs " << int(filmed[2]) << "," << int(filmed[1])
        << "," << int(filmed[0]);
}

}  // namespace
