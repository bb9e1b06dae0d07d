/*
 * Loads the picked font when the installer runs, if the switch is on, and again each time the host
 * becomes active. Both paths call refreshEnabled before isEnabled, and the activation path also
 * skips the load while isLoaded holds. The work is queued on the main queue, so the load at
 * install happens after the installer returns.
 */
#include "module/fonts/custom_font.h"
#include "module/fonts/font_installers.h"
#include "platform/dispatch/main_queue.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/application.h"

namespace zn {

void installFontRegistration() {
    fonts::refreshEnabled();
    if (fonts::isEnabled()) dispatch::mainQueue().async(fonts::loadCustomFont);
    NSNotificationCenter::defaultCenter()->addObserver(UIApplicationDidBecomeActiveNotification, nullptr,
                                                       [](NSNotification*) {
                                                           dispatch::mainQueue().async([] {
                                                               fonts::refreshEnabled();
                                                               if (fonts::isEnabled() && !fonts::isLoaded())
                                                                   fonts::loadCustomFont();
                                                           });
                                                       });
}

}  // namespace zn
