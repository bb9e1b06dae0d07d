/*
 * Gives the capture session its runtime methods and films for it. A session collects inputs,
 * outputs and preview layers, plus a preset chosen from three known ones. Starting it posts a
 * notification and, when a camera input is present, schedules frames on the main queue one frame
 * interval apart. Each start and stop bumps a run counter, and a scheduled frame whose run no
 * longer matches ends the chain.
 */
#include "platform/device/capture_session.h"

#include <algorithm>
#include <memory>

#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nserror.h"
#include "platform/services/notification_center.h"

namespace {

bool isKnownPreset(std::string_view preset) {
    return preset == AVCaptureSessionPresetHigh || preset == AVCaptureSessionPresetMedium ||
           preset == AVCaptureSessionPresetLow;
}

bool hasCameraInput(const AVCaptureSession& session) {
    // Only device inputs count; a session with other inputs runs without filming.
    return std::any_of(session.inputs().begin(), session.inputs().end(),
                       [](const auto& input) { return objc::cast<AVCaptureDeviceInput>(input.get()); });
}

}  // namespace

struct AVCaptureSessionMethods {
    static AVCaptureSession* session(objc::Object* self) { return static_cast<AVCaptureSession*>(self); }

    static objc::Ref<NSString> preset(objc::Object* self, objc::SEL) { return session(self)->preset_; }
    static bool canSetPreset(objc::Object*, objc::SEL, NSString* preset) {
        return preset && isKnownPreset(preset->utf8());
    }
    static void setPreset(objc::Object* self, objc::SEL, NSString* preset) {
        // A nil or unknown preset is ignored without error; canSetSessionPreset: lets the caller
        // check beforehand.
        if (preset && isKnownPreset(preset->utf8())) session(self)->preset_ = preset;
    }

    static bool canAddInput(objc::Object* self, objc::SEL, AVCaptureInput* input) {
        auto& inputs = session(self)->inputs_;
        // Refuses nil and an input that is already present as the same object.
        return input &&
               std::find(inputs.begin(), inputs.end(), objc::Ref<AVCaptureInput>(input)) == inputs.end();
    }
    static void addInput(objc::Object* self, objc::SEL cmd, AVCaptureInput* input) {
        // Adding what canAddInput: refuses raises rather than failing quietly.
        if (!canAddInput(self, cmd, input))
            objc::raise("NSInvalidArgumentException", "cannot add this input");
        session(self)->inputs_.emplace_back(input);
    }
    static bool canAddOutput(objc::Object* self, objc::SEL, AVCaptureOutput* output) {
        auto& outputs = session(self)->outputs_;
        return output &&
               std::find(outputs.begin(), outputs.end(), objc::Ref<AVCaptureOutput>(output)) == outputs.end();
    }
    static void addOutput(objc::Object* self, objc::SEL cmd, AVCaptureOutput* output) {
        if (!canAddOutput(self, cmd, output))
            objc::raise("NSInvalidArgumentException", "cannot add this output");
        session(self)->outputs_.emplace_back(output);
    }
    static objc::Ref<NSArray> inputs(objc::Object* self, objc::SEL) {
        // A copy, so later additions do not change an array already returned.
        return NSArray::make({session(self)->inputs_.begin(), session(self)->inputs_.end()});
    }
    static objc::Ref<NSArray> outputs(objc::Object* self, objc::SEL) {
        return NSArray::make({session(self)->outputs_.begin(), session(self)->outputs_.end()});
    }
    static void beginConfiguration(objc::Object* self, objc::SEL) { ++session(self)->configurationDepth_; }
    static void commitConfiguration(objc::Object* self, objc::SEL) {
        // Never below zero, so a commit without a matching begin leaves the depth at 0.
        session(self)->configurationDepth_ = std::max(0L, session(self)->configurationDepth_ - 1);
    }

    static bool isRunning(objc::Object* self, objc::SEL) { return session(self)->running_; }
    static void startRunning(objc::Object* self, objc::SEL) {
        AVCaptureSession* s = session(self);
        if (s->running_) return;
        auto* center = NSNotificationCenter::defaultCenter();
        // A denied camera leaves the session stopped. It reports through a runtime-error
        // notification carrying the error under AVCaptureSessionErrorKey, and no start
        // notification is posted.
        if (device::cameraState() == device::CameraState::denied) {
            auto error = NSError::make("AVFoundationErrorDomain", -11852, "Cannot use the camera");
            center->post(AVCaptureSessionRuntimeErrorNotification, self,
                         NSDictionary::make({{NSString::make("AVCaptureSessionErrorKey"), error}}).get());
            return;
        }
        s->running_ = true;
        // The new run's number. Start (1), stop (2), start (3): a frame scheduled in run 1 sees 3
        // and ends.
        long run = ++s->run_;
        center->post(AVCaptureSessionDidStartRunningNotification, self);
        // Inputs are checked only here, so a camera input added while running does not start
        // filming until the next start.
        if (hasCameraInput(*s)) s->filmNext(run);
    }
    static void stopRunning(objc::Object* self, objc::SEL) {
        AVCaptureSession* s = session(self);
        if (!s->running_) return;
        s->running_ = false;
        // Bumped so that any frame already scheduled for this run does nothing.
        ++s->run_;
        NSNotificationCenter::defaultCenter()->post(AVCaptureSessionDidStopRunningNotification, self);
    }

    static objc::Ref<> init(objc::Object* self, objc::SEL) {
        // Every session starts with the high preset.
        session(self)->preset_ = NSString::make(AVCaptureSessionPresetHigh);
        return objc::Ref<>(self);
    }

    static objc::Class define() {
        return objc::ClassBuilder<AVCaptureSession>("AVCaptureSession", objc::rootClass())
            .method("init", init)
            .method("sessionPreset", preset)
            .method("setSessionPreset:", setPreset)
            .method("canSetSessionPreset:", canSetPreset)
            .method("canAddInput:", canAddInput)
            .method("addInput:", addInput)
            .method("canAddOutput:", canAddOutput)
            .method("addOutput:", addOutput)
            .method("inputs", inputs)
            .method("outputs", outputs)
            .method("beginConfiguration", beginConfiguration)
            .method("commitConfiguration", commitConfiguration)
            .method("isRunning", isRunning)
            .method("startRunning", startRunning)
            .method("stopRunning", stopRunning)
            .get();
    }
};

objc::Class AVCaptureSession::staticClass() {
    static const objc::Class cls = AVCaptureSessionMethods::define();
    return cls;
}

objc::Ref<AVCaptureSession> AVCaptureSession::make() {
    // Allocation followed by init sent as a message, so the preset is set just as for a session
    // made by name.
    return objc::cast<AVCaptureSession>(
        objc::send<objc::Ref<>>(staticClass()->createInstance().get(), "init"));
}

std::string AVCaptureSession::sessionPreset() const {
    auto preset = objc::send<objc::Ref<NSString>>(this, "sessionPreset");
    return preset ? preset->utf8() : std::string();
}

void AVCaptureSession::addPreviewLayer(AVCaptureVideoPreviewLayer* layer) {
    // filmNext locks each preview before use and skips a layer that is gone.
    previews_.emplace_back(layer);
}

// Each frame is filmed once, shown in every live preview layer and handed to every output; the next one is
// due a frame interval later, as long as the same run goes on.
void AVCaptureSession::filmNext(long run) {
    // Held weakly, so a pending frame does not keep the session alive; if the session is gone by
    // then, the chain ends.
    objc::WeakRef<AVCaptureSession> weak(this);
    dispatch::mainQueue().after(device::kFrameInterval, [weak, run] {
        auto session = weak.lock();
        if (!session || session->run_ != run) return;
        // One read-only frame is shared by every layer and output. The counter advances first, so
        // a counter at 0 films frame 1.
        auto frame = std::make_shared<const device::CameraFrame>(device::filmFrame(++session->framesFilmed_));
        for (const auto& preview : session->previews_)
            if (auto layer = preview.lock()) layer->show(*frame);
        for (const auto& output : session->outputs_)
            if (auto* video = objc::cast<AVCaptureVideoDataOutput>(output.get())) video->deliver(frame);
        // Rescheduled after delivery, so frames go on until a stop or a start changes run_.
        session->filmNext(run);
    });
}
