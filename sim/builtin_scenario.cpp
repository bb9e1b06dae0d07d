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

# Red envelopes, opened one second after their answer; the family group is on the skip list. Operations
# sleep their delay from when they start, so each wait comes only once they are all asleep.
set com.zephyrnook.redEnvelop.autoReceive.enabled bool YES
set com.zephyrnook.redEnvelop.personal.enabled bool YES
set com.zephyrnook.redEnvelop.receiveSelf.enabled bool YES
set com.zephyrnook.redEnvelop.serialReceive.enabled bool NO
set com.zephyrnook.redEnvelop.delaySeconds int 1
set com.zephyrnook.redEnvelop.blackList list 58812@chatroom
envelope 20431@chatroom wxid_chen02 1000039901    # in a group
envelope wxid_zhao03 wxid_zhao03 1000039902       # in a one-to-one chat
envelope 20431@chatroom me 1000039903             # sent by the user into a group
envelope 58812@chatroom wxid_wu04 1000039904      # from the skipped group: not even queried
wait 0                                            # the answers come back on the main queue
asleep 3
wait 1
opened 3

# Serial mode: one at a time, the first after 2 seconds, each later one 5 seconds after the one before.
set com.zephyrnook.redEnvelop.serialReceive.enabled bool YES
set com.zephyrnook.redEnvelop.delaySeconds int 2
envelope 20431@chatroom wxid_chen02 1000039905
envelope 20431@chatroom wxid_zhao03 1000039906
envelope wxid_chen02 wxid_chen02 1000039907
wait 0
asleep 1
wait 2
opened 4
asleep 1
wait 5
opened 5
asleep 1
wait 5
opened 6

# The settings look: a page of cards; a switch saved as it flips, a row that asks for a name.
page
flip 新消息提醒
show com.zephyrnook.demo.notify
tap 昵称
type 小周
choose 确定
expect 小周
show com.zephyrnook.demo.nickname
tree
back

# The app killed and started again: the settings come back from disk, the clocks run on.
restart
page
)";
}

}  // namespace sim
