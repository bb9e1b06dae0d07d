#pragma once

namespace zn {

// The attachment panel's "show in" switches start on: each is written YES when it has no value yet.
void writeAttachmentPanelDefaults();

}  // namespace zn
