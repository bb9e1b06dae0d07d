#include <dlfcn.h>
#include <gtest/gtest.h>

#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/device/capture_session.h"
#include "platform/dispatch/main_queue.h"
#include "platform/dispatch/run_loop.h"
#include "platform/dispatch/virtual_clock.h"
#include "platform/foundation/nsnumber.h"
#include "platform/uikit/rotation.h"
#include "tests/platform/graphics/pixels.h"

namespace {

constexpr const char* kLiveCamera = "com.zephyrnook.virtualVideo.enabled";

class LiveCamera : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        device::setCameraState(device::CameraState::available);
        app_ = std::make_unique<host::Host>(host::standardDescription());
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        setSwitch(true);
    }
    void setSwitch(bool on) { NSUserDefaults::standardUserDefaults()->setBool(on, kLiveCamera); }
    void open() {
        screen_ = app_->openChat("wxid_chen02");
        dispatch::advance(0);
    }

    // The preview layers in the chat screen's view, bottom to top.
    std::vector<AVCaptureVideoPreviewLayer*> previews() const {
        std::vector<AVCaptureVideoPreviewLayer*> out;
        for (const auto& layer : screen_->view()->layer()->sublayers())
            if (auto* preview = objc::cast<AVCaptureVideoPreviewLayer>(layer.get())) out.push_back(preview);
        return out;
    }
    long placeOf(const CALayer* layer) const {
        const auto& all = screen_->view()->layer()->sublayers();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == layer) return static_cast<long>(i);
        return -1;
    }
    objc::Ref<AVCaptureSession> session() const {
        auto manager = objc::send<objc::Ref<>>(objc::getClass("WCPLAVManager"), "shareManager");
        return objc::cast<AVCaptureSession>(objc::send<objc::Ref<>>(manager.get(), "session"));
    }
    RGBAColor listBackground() const {
        auto color = screen_->tableView()->backgroundColor();
        return color ? color->rgba() : RGBAColor{0, 0, 0, 0};
    }

    std::unique_ptr<host::Host> app_;
    objc::Ref<host::BaseMsgContentViewController> screen_;
};

TEST_F(LiveCamera, AnOpenedChatShowsTheCameraBeneathATransparentList) {
    open();
    ASSERT_EQ(previews().size(), 1u);
    AVCaptureVideoPreviewLayer* preview = previews()[0];
    EXPECT_EQ(placeOf(preview) + 1, placeOf(screen_->tableView()->layer())) << "directly below the list";
    EXPECT_EQ(preview->frame(), screen_->view()->bounds());
    EXPECT_EQ(preview->videoGravity(), AVLayerVideoGravityResizeAspectFill);
    EXPECT_EQ(listBackground().alpha, 0);
    auto session = this->session();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->isRunning());
    EXPECT_EQ(session->sessionPreset(), AVCaptureSessionPresetMedium);
    auto* output = objc::cast<AVCaptureVideoDataOutput>(session->outputs().at(0).get());
    ASSERT_TRUE(output);
    EXPECT_EQ(output->sampleBufferCallbackQueue()->queue().label(), "com.wcpl.video");
    EXPECT_EQ(integerValueOf(output->videoSettings()->objectForKey(kCVPixelBufferPixelFormatTypeKey).get()),
              1111970369);

    dispatch::advance(0.5);
    EXPECT_GT(preview->framesShown(), 10);
    output->sampleBufferCallbackQueue()->queue().waitUntilIdle();
    EXPECT_EQ(output->framesDelivered(), preview->framesShown());

    // On screen: an empty part of the list shows the camera's latest frame.
    auto shot = graphics::snapshot(&app_->window(), 1);
    pixels::RGBA seen = pixels::at(*shot, 195, 400);
    auto frame = device::filmFrame(preview->framesShown());
    double scale = std::max(390.0 / frame.width, 844.0 / frame.height);
    long fx = static_cast<long>((195 - (390 - frame.width * scale) / 2) / scale);
    long fy = static_cast<long>((400 - (844 - frame.height * scale) / 2) / scale);
    const std::uint8_t* filmed = frame.bgra.data() + (fy * frame.width + fx) * 4;
    EXPECT_TRUE(pixels::near(seen, {filmed[2], filmed[1], filmed[0], 255}, 10))
        << seen.r << "," << seen.g << "," << seen.b;

    app_->closeChat(screen_.get());
    dispatch::advance(1);
    EXPECT_FALSE(session->isRunning());
    EXPECT_TRUE(previews().empty());
    EXPECT_EQ(listBackground(), (RGBAColor{0.92, 0.92, 0.92, 1}));
    EXPECT_FALSE(this->session());
}

TEST_F(LiveCamera, TurningTheSwitchOffLeavesTheCameraRunningUntilTheChatCloses) {
    open();
    auto session = this->session();
    setSwitch(false);
    objc::send<void>(screen_.get(), "viewDidAppear:", true);
    dispatch::advance(1);
    EXPECT_TRUE(session->isRunning());
    app_->closeChat(screen_.get());
    dispatch::advance(1);
    EXPECT_FALSE(session->isRunning());
}

TEST_F(LiveCamera, AChatLeftOnItsStackKeepsTheCameraRunning) {
    open();
    auto session = this->session();
    app_->openMe();  // the other tab: the chat disappears but stays on the chats tab's stack
    dispatch::advance(1);
    EXPECT_TRUE(session->isRunning());
}

TEST_F(LiveCamera, WithTheSwitchOffNothingStarts) {
    setSwitch(false);
    open();
    EXPECT_TRUE(previews().empty());
    EXPECT_FALSE(session());
}

TEST_F(LiveCamera, WithoutACameraTheSessionRunsWithoutInputAndTheListIsStillTransparent) {
    device::setCameraState(device::CameraState::absent);
    open();
    auto session = this->session();
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->isRunning());
    EXPECT_TRUE(session->inputs().empty());
    EXPECT_EQ(listBackground().alpha, 0);
    dispatch::advance(1);
    EXPECT_EQ(session->framesFilmed(), 0);
}

TEST_F(LiveCamera, AFailedStartLeavesNothingBehindAcrossAppearancesAndClosing) {
    device::setCameraState(device::CameraState::denied);
    open();
    ASSERT_TRUE(session());
    EXPECT_FALSE(session()->isRunning());
    for (int i = 0; i < 3; ++i) objc::send<void>(screen_.get(), "viewDidAppear:", true);
    EXPECT_EQ(previews().size(), 1u) << "each appearance replaces the failed session";
    app_->closeChat(screen_.get());
    dispatch::advance(1);
    EXPECT_TRUE(previews().empty());
    EXPECT_FALSE(session());
    EXPECT_EQ(listBackground(), (RGBAColor{0.92, 0.92, 0.92, 1}));
}

TEST_F(LiveCamera, ATurnStopsTheCameraAndStartsItAgainInTheNewOrientation) {
    open();
    auto before = session();
    uikit::rotateInterface(UIInterfaceOrientation::landscapeLeft);
    dispatch::advance(1);
    EXPECT_FALSE(before->isRunning());
    auto after = session();
    ASSERT_TRUE(after);
    EXPECT_NE(after.get(), before.get());
    EXPECT_TRUE(after->isRunning());
    ASSERT_EQ(previews().size(), 1u);
    EXPECT_EQ(previews()[0]->connection()->videoOrientation(), AVCaptureVideoOrientation::landscapeLeft);
    EXPECT_EQ(previews()[0]->frame(), screen_->view()->bounds());
    uikit::rotateInterface(UIInterfaceOrientation::portrait);
    dispatch::advance(1);
    EXPECT_EQ(previews()[0]->connection()->videoOrientation(), AVCaptureVideoOrientation::portrait);
}

}  // namespace
