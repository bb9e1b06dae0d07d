#include "module/appearance/attachment_defaults.h"

#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"

namespace zn {

void writeAttachmentPanelDefaults() {
    NSUserDefaults* defaults = NSUserDefaults::standardUserDefaults();
    for (const NSString* key : {kZNConfigAttachmentShowInPrivate, kZNConfigAttachmentShowInGroup,
                                kZNConfigAttachmentShowInOfficial})
        if (!defaults->objectForKey(key->utf8()))
            defaults->setBool(config_defaults::attachmentShowIn, key->utf8());
    defaults->synchronize();
}

}  // namespace zn
