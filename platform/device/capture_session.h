#pragma once
// Capture sessions: inputs and outputs configured between beginConfiguration and commitConfiguration, a
// preset, and a running state. A running session with the camera as input films a frame every 1/30 second
// of the platform clock (on the main queue), shows it in its preview layers and hands it to its outputs. A
// session cannot run while the app is denied the camera: startRunning posts a runtime error and it stays
// stopped. Without an input it runs and films nothing.
#include <vector>

#include "platform/device/capture_device.h"
#include "platform/device/preview_layer.h"
#include "platform/device/video_data_output.h"
#include "platform/foundation/nsarray.h"

inline constexpr const char* AVCaptureSessionPresetHigh = "AVCaptureSessionPresetHigh";
inline constexpr const char* AVCaptureSessionPresetMedium = "AVCaptureSessionPresetMedium";
inline constexpr const char* AVCaptureSessionPresetLow = "AVCaptureSessionPresetLow";
inline constexpr const char* AVCaptureSessionRuntimeErrorNotification =
    "AVCaptureSessionRuntimeErrorNotification";
inline constexpr const char* AVCaptureSessionDidStartRunningNotification =
    "AVCaptureSessionDidStartRunningNotification";
inline constexpr const char* AVCaptureSessionDidStopRunningNotification =
    "AVCaptureSessionDidStopRunningNotification";

class AVCaptureSession : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<AVCaptureSession> make();

    bool isRunning() const { return objc::send<bool>(this, "isRunning"); }
    void startRunning() { objc::send<void>(this, "startRunning"); }
    void stopRunning() { objc::send<void>(this, "stopRunning"); }
    std::string sessionPreset() const;
    const std::vector<objc::Ref<AVCaptureInput>>& inputs() const { return inputs_; }
    const std::vector<objc::Ref<AVCaptureOutput>>& outputs() const { return outputs_; }
    long framesFilmed() const { return framesFilmed_; }

    // A preview layer made for the session follows it.
    void addPreviewLayer(AVCaptureVideoPreviewLayer* layer);

private:
    friend struct AVCaptureSessionMethods;
    void filmNext(long run);

    objc::Ref<NSString> preset_;
    std::vector<objc::Ref<AVCaptureInput>> inputs_;
    std::vector<objc::Ref<AVCaptureOutput>> outputs_;
    std::vector<objc::WeakRef<AVCaptureVideoPreviewLayer>> previews_;
    bool running_ = false;
    long run_ = 0, framesFilmed_ = 0, configurationDepth_ = 0;
};
