#pragma once
// The app's features still in trial, each behind a method that answers whether it is on. This release ships
// them all off: every answer is NO (0 for the media-group flag), and only documents preview online.
#include "platform/objc/runtime.h"

namespace host {

// The classes that answer for the trial features, by name; none keeps state of its own.
class TrialFeatureHolder : public objc::Object {};

// The growing text view's configuration: whether dictation is offered, as the app last set it.
class MMGrowTextViewExtConfig : public objc::Object {
public:
    static constexpr const char* kClassName = "MMGrowTextViewExtConfig";
    static objc::Class staticClass();

private:
    friend struct TrialFeatureMethods;
    bool enableDictation_ = false;
};

// Defines the trial-feature classes this host has.
void registerTrialFeatureClasses();

}  // namespace host
