#pragma once
// WCPLAVManager: the one capture session behind a chat screen's live camera background. Starting shows the
// camera beneath the screen's message list, whose background turns transparent; stopping takes the camera
// away and gives the list a light grey background again.
#include "platform/objc/runtime.h"
#include "platform/uikit/view.h"

class WCPLAVManager : public objc::Object {
public:
    static objc::Class staticClass();
    static WCPLAVManager& shareManager();

    void startCaptureInView(UIView* view) { objc::send<void(objc::id)>(this, "startCaptureInView:", view); }
    void stop() { objc::send<void>(this, "stop"); }

private:
    friend struct WCPLAVManagerMethods;
    objc::Ref<> previewLayer_, session_, preview_, tableView_;
};
