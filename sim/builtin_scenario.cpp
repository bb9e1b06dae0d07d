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
flip 0 0
show com.zephyrnook.demo.notify
tap 0 1
reply 小周
show com.zephyrnook.demo.nickname

# Gestures on a chat: a swipe over the empty input box finds nothing to stash; three taps in the open take
# a screenshot (with --snapshots DIR it is written as a picture, like every screen printed).
set com.zephyrnook.inputTextSwipe.enabled bool YES
set com.zephyrnook.tripleTapScreenshot.enabled bool YES
open wxid_chen02
swipe input right
swipe input left
tripletap 195 400
tripletap 30 400                                  # too near the edge: nothing happens
close

# A chat over the live camera, turned and closed again; with the camera refused, nothing is left behind.
set com.zephyrnook.virtualVideo.enabled bool YES
camera on
open wxid_zhao03
wait 1
rotate landscape
rotate portrait
close
camera denied
open wxid_zhao03
close
camera on
)";
}

}  // namespace sim
