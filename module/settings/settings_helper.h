#pragma once
// CSSettingsHelper: writes of settings pages to the standard user defaults. A nil value removes its key.
#include "platform/foundation/foundation.h"
#include "platform/objc/runtime.h"

class CSSettingsHelper : public objc::Object {
public:
    static objc::Class staticClass();

    // Send the class operations saveValue:forKey:, saveValueAndSync:forKey:, saveSettings:, saveSettingsAndSync:.
    static void saveValue(objc::Object* value, NSString* key, bool sync = false);
    static void saveSettings(NSDictionary* settings, bool sync = false);
};
