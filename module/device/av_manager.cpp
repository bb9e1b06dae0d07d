#include "module/device/av_manager.h"

#include "platform/device/capture_session.h"
#include "platform/device/dispatch_queue_object.h"
#include "platform/foundation/nsnumber.h"
#include "platform/uikit/accessor.h"
#include "platform/uikit/application.h"
#include "platform/uikit/table_view.h"

namespace {

constexpr const char* kVideoQueueLabel = "com.wcpl.video";
const double kStoppedListWhite = 0.92;

// The session's preview and output, as the feature configures them; an input the camera refuses is left out.
objc::Ref<AVCaptureSession> configuredSession(objc::Object* manager) {
    auto session = AVCaptureSession::make();
    objc::send<void>(session.get(), "beginConfiguration");
    auto medium = NSString::make(AVCaptureSessionPresetMedium);
    if (objc::send<bool(objc::id)>(session.get(), "canSetSessionPreset:", medium.get()))
        objc::send<void(objc::id)>(session.get(), "setSessionPreset:", medium.get());
    objc::Ref<> error;
    auto input = AVCaptureDeviceInput::make(AVCaptureDevice::defaultVideoDevice().get(), &error);
    if (input && objc::send<bool(objc::id)>(session.get(), "canAddInput:", input.get()))
        objc::send<void(objc::id)>(session.get(), "addInput:", input.get());
    auto output = AVCaptureVideoDataOutput::make();
    objc::send<void(objc::id)>(output.get(), "setVideoSettings:",
                               NSDictionary::make({{NSString::make(kCVPixelBufferPixelFormatTypeKey),
                                                    NSNumber::integer(device::kPixelFormatBGRA)}})
                                   .get());
    objc::send<void(objc::id, objc::id)>(output.get(), "setSampleBufferDelegate:queue:", manager,
                                         dispatch_queue_create(kVideoQueueLabel).get());
    if (objc::send<bool(objc::id)>(session.get(), "canAddOutput:", output.get()))
        objc::send<void(objc::id)>(session.get(), "addOutput:", output.get());
    return session;
}

// The status bar's orientation when it is one of the other three, else portrait.
long previewOrientation() {
    long o = objc::send<long>(UIApplication::sharedApplication(), "statusBarOrientation");
    return o >= 2 && o <= 4 ? o : 1;
}

}  // namespace

struct WCPLAVManagerMethods {
    static WCPLAVManager* manager(objc::Object* self) { return static_cast<WCPLAVManager*>(self); }

    static objc::Ref<> shareManager(objc::Object*, objc::SEL) {
        return objc::Ref<>(&WCPLAVManager::shareManager());
    }

    // A session that exists but does not run (its start failed) is torn down first, so a later start never
    // leaves an earlier preview layer behind.
    static void startCaptureInView(objc::Object* self, objc::SEL, UIView* view) {
        WCPLAVManager* m = manager(self);
        if (m->session_ && objc::send<bool>(m->session_.get(), "isRunning")) return;
        if (m->session_) objc::send<void>(self, "stop");
        if (!view) return;
        m->preview_ = view;
        for (const auto& sub : view->subviews())
            if (objc::cast<UITableView>(sub.get())) {
                m->tableView_ = sub;
                break;
            }
        if (auto* table = objc::cast<UIView>(m->tableView_.get()))
            table->setBackgroundColor(UIColor::named("clearColor").get());

        auto session = configuredSession(self);
        auto layer = AVCaptureVideoPreviewLayer::make(session.get());
        layer->setVideoGravity(AVLayerVideoGravityResizeAspectFill);
        layer->setFrame(view->bounds());
        auto* table = objc::cast<UIView>(m->tableView_.get());
        view->layer()->insertSublayerBelow(
            layer.get(), table && table->superview().get() == view ? table->layer() : nullptr);
        if (auto* connection = layer->connection(); connection && connection->isVideoOrientationSupported())
            objc::send<void>(connection, "setVideoOrientation:", previewOrientation());
        objc::send<void>(session.get(), "commitConfiguration");
        m->session_ = session;
        m->previewLayer_ = layer;
        session->startRunning();
    }

    // Whatever state the session is in, it goes, with its preview layer.
    static void stop(objc::Object* self, objc::SEL) {
        WCPLAVManager* m = manager(self);
        auto* session = objc::cast<AVCaptureSession>(m->session_.get());
        if (!session) return;
        if (session->isRunning()) session->stopRunning();
        if (auto* layer = objc::cast<CALayer>(m->previewLayer_.get())) layer->removeFromSuperlayer();
        if (auto* table = objc::cast<UIView>(m->tableView_.get()))
            table->setBackgroundColor(UIColor::white(kStoppedListWhite).get());
        m->session_ = nullptr;
        m->previewLayer_ = nullptr;
        m->preview_ = nullptr;
    }

    // Frames are only taken so the camera runs; nothing is done with them.
    static void didOutput(objc::Object*, objc::SEL, objc::Object*, objc::Object*, objc::Object*) {}

    static objc::Class define() {
        using uikit::addAccessors;
        objc::ClassBuilder<WCPLAVManager> b("WCPLAVManager", objc::rootClass());
        addAccessors<&WCPLAVManager::previewLayer_>(b, "previewLayer", "setPreviewLayer:");
        addAccessors<&WCPLAVManager::session_>(b, "session", "setSession:");
        addAccessors<&WCPLAVManager::preview_>(b, "preview", "setPreview:");
        addAccessors<&WCPLAVManager::tableView_>(b, "tableView", "setTableView:");
        return b.classMethod("shareManager", shareManager)
            .method("startCaptureInView:", startCaptureInView)
            .method("stop", stop)
            .method("captureOutput:didOutputSampleBuffer:fromConnection:", didOutput)
            .get();
    }
};

objc::Class WCPLAVManager::staticClass() {
    static const objc::Class cls = WCPLAVManagerMethods::define();
    return cls;
}

WCPLAVManager& WCPLAVManager::shareManager() {
    // Made once and never destroyed, so nothing tears the camera down while the process exits.
    static const auto* shared =
        new objc::Ref<WCPLAVManager>(objc::cast<WCPLAVManager>(staticClass()->createInstance()));
    return **shared;
}
