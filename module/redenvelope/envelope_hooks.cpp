#include "module/redenvelope/envelope_hooks.h"

namespace zn {

void installRedEnvelopeHooks() {
    installEnvelopeAnswerHook();
    installEnvelopeMessageHook();
}

}  // namespace zn
