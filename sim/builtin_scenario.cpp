#include "sim/scenario.h"

namespace sim {

std::string_view builtInScenario() {
    return R"(# A morning in the app with the module injected.
wait 0.5
text wxid_zhao03 wxid_zhao03 早上好
open wxid_zhao03
show com.zephyrnook.chat.avatar.url
close
text 20431@chatroom wxid_chen02 出发了吗
account
show com.zephyrnook.user.avatar.url
show com.zephyrnook.attachmentLayout.showInGroup
wait 1
)";
}

}  // namespace sim
