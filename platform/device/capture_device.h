#pragma once
// The camera as capture classes see it: the default video device (none on a device without a camera), the
// app's permission, and an input made from the device, refused while the app may not use the camera.
#include "platform/foundation/nserror.h"
#include "platform/foundation/nsstring.h"
#include "platform/objc/runtime.h"

inline constexpr const char* AVMediaTypeVideo = "vide";

enum class AVAuthorizationStatus : long { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };

class AVCaptureDevice : public objc::Object {
public:
    static objc::Class staticClass();
    // defaultDeviceWithMediaType:; nil without a camera.
    static objc::Ref<AVCaptureDevice> defaultVideoDevice();
    // authorizationStatusForMediaType:
    static AVAuthorizationStatus authorizationStatus();
};

class AVCaptureInput : public objc::Object {
public:
    static objc::Class staticClass();
};

class AVCaptureDeviceInput : public AVCaptureInput {
public:
    static objc::Class staticClass();
    // deviceInputWithDevice:error:; nil and an error for no device or a camera the app may not use.
    static objc::Ref<AVCaptureDeviceInput> make(AVCaptureDevice* device, objc::Ref<>* error = nullptr);
    objc::Ref<AVCaptureDevice> device() const { return device_; }

private:
    friend struct AVCaptureDeviceInputMethods;
    objc::Ref<AVCaptureDevice> device_;
};
