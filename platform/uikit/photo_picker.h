#pragma once
// Choosing photos from the library. The delegate gets the chosen images themselves rather than item
// providers to load them from; as on the platform, the picker does not dismiss itself.
#include "platform/foundation/nsarray.h"
#include "platform/uikit/view_controller.h"

class PHPickerConfiguration : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<PHPickerConfiguration> make();

    // How many photos a person may choose; 0 for any number. 1 unless set.
    long selectionLimit() const { return objc::send<long>(this, "selectionLimit"); }
    void setSelectionLimit(long limit) { objc::send<void>(this, "setSelectionLimit:", limit); }

private:
    friend struct PHPickerConfigurationMethods;
    long selectionLimit_ = 1;
};

class PHPickerViewController : public UIViewController {
public:
    static objc::Class staticClass();
    // initWithConfiguration:; the picker keeps a copy, so later changes to `configuration` do not reach it.
    static objc::Ref<PHPickerViewController> make(PHPickerConfiguration* configuration);

    objc::Ref<PHPickerConfiguration> configuration() const {
        return objc::send<objc::Ref<PHPickerConfiguration>>(this, "configuration");
    }
    objc::Ref<> delegate() const { return objc::send<objc::Ref<>>(this, "delegate"); }
    void setDelegate(objc::Object* delegate) { objc::send<void(objc::id)>(this, "setDelegate:", delegate); }

    // A person's choice (empty: cancelled): the delegate gets picker:didFinishPicking: with the images.
    void finishPicking(NSArray* images);

private:
    friend struct PHPickerViewControllerMethods;
    objc::Ref<PHPickerConfiguration> configuration_;
    objc::WeakRef<objc::Object> delegate_;
};
