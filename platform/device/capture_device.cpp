/*
 * Gives the capture device and device input classes their runtime methods, driven by the camera
 * state that camera.cpp holds. The static C++ helpers send their selectors through the runtime, so
 * calls from C++ and calls by name reach the same methods and the same checks.
 */
#include "platform/device/capture_device.h"

#include "platform/device/camera.h"

namespace {

// The platform's error for an app not allowed to use the camera.
constexpr long kNotAuthorizedCode = -11852;

bool isVideo(NSString* mediaType) {
    return mediaType && mediaType->utf8() == AVMediaTypeVideo;
}

}  // namespace

struct AVCaptureDeviceMethods {
    static objc::Ref<> defaultDevice(objc::Object*, objc::SEL, NSString* mediaType) {
        // One camera object for the process, made on the first successful call. It is returned
        // whenever the state is not absent, including when the camera is denied.
        if (!isVideo(mediaType) || device::cameraState() == device::CameraState::absent) return nullptr;
        static const objc::Ref<> camera = AVCaptureDevice::staticClass()->createInstance();
        return camera;
    }
    static long authorization(objc::Object*, objc::SEL, NSString*) {
        // Only denied and authorized are ever reported; an absent camera reads as authorized.
        return static_cast<long>(device::cameraState() == device::CameraState::denied
                                     ? AVAuthorizationStatus::denied
                                     : AVAuthorizationStatus::authorized);
    }
    static objc::Class define() {
        return objc::ClassBuilder<AVCaptureDevice>("AVCaptureDevice", objc::rootClass())
            .classMethod("defaultDeviceWithMediaType:", defaultDevice)
            .classMethod("authorizationStatusForMediaType:", authorization)
            .get();
    }
};

struct AVCaptureDeviceInputMethods {
    static objc::Ref<> make(objc::Object*, objc::SEL, AVCaptureDevice* device, objc::Ref<>* error) {
        // Refused for a denied camera and for an absent one alike, with the same not-authorized
        // code. The error is written only when a pointer is given.
        if (!device || device::cameraState() != device::CameraState::available) {
            if (error)
                *error =
                    NSError::make("AVFoundationErrorDomain", kNotAuthorizedCode, "Cannot use the camera");
            return nullptr;
        }
        auto input = objc::cast<AVCaptureDeviceInput>(AVCaptureDeviceInput::staticClass()->createInstance());
        input->device_ = device;
        return input;
    }
    static objc::Class define() {
        // Made a subclass of AVCaptureInput, so a device input can be handed to a session as an
        // input.
        return objc::ClassBuilder<AVCaptureDeviceInput>("AVCaptureDeviceInput", AVCaptureInput::staticClass())
            .classMethod("deviceInputWithDevice:error:", make)
            .get();
    }
};

objc::Class AVCaptureDevice::staticClass() {
    static const objc::Class cls = AVCaptureDeviceMethods::define();
    return cls;
}
objc::Ref<AVCaptureDevice> AVCaptureDevice::defaultVideoDevice() {
    // Goes through the registered method, so the media-type and absent-camera checks apply.
    return objc::send<objc::Ref<AVCaptureDevice>(objc::id)>(
        staticClass(), "defaultDeviceWithMediaType:", NSString::make(AVMediaTypeVideo).get());
}
AVAuthorizationStatus AVCaptureDevice::authorizationStatus() {
    return static_cast<AVAuthorizationStatus>(objc::send<long(objc::id)>(
        staticClass(), "authorizationStatusForMediaType:", NSString::make(AVMediaTypeVideo).get()));
}

objc::Class AVCaptureInput::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<AVCaptureInput>("AVCaptureInput", objc::rootClass()).get();
    return cls;
}

objc::Class AVCaptureDeviceInput::staticClass() {
    static const objc::Class cls = AVCaptureDeviceInputMethods::define();
    return cls;
}
objc::Ref<AVCaptureDeviceInput> AVCaptureDeviceInput::make(AVCaptureDevice* device, objc::Ref<>* error) {
    return objc::send<objc::Ref<AVCaptureDeviceInput>(objc::id, objc::Ref<>*)>(
        staticClass(), "deviceInputWithDevice:error:", device, error);
}
