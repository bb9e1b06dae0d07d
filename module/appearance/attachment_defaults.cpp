#include "module/appearance/attachment_defaults.h"

#include "platform/defaults/user_defaults.h"

namespace zn {

void writeAttachmentPanelDefaults() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    for (const char* key : {"com.zephyrnook.attachmentLayout.showInPrivate", "com.zephyrnook.attachmentLayout.showInGroup",
                            "com.zephyrnook.attachmentLayout.showInOfficial"})
        if (!defaults->objectForKey(key)) defaults->setBool(true, key);
    defaults->synchronize();
}

}  // namespace zn
