// The capture classes exist from load on, as the platform's do, so code that looks them up by name finds
// them.
#include "platform/device/capture_session.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    for (objc::Class cls : {AVCaptureDevice::staticClass(), AVCaptureInput::staticClass(),
                            AVCaptureDeviceInput::staticClass(), AVCaptureOutput::staticClass(),
                            AVCaptureVideoDataOutput::staticClass(), AVCaptureConnection::staticClass(),
                            CMSampleBuffer::staticClass(), AVCaptureVideoPreviewLayer::staticClass(),
                            AVCaptureSession::staticClass(), OS_dispatch_queue::staticClass()})
        if (!cls) return false;
    return true;
}();

}  // namespace
