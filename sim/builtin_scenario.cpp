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

# Revokes kept while the switch is on: a member's in a group and a friend's in a one-to-one chat, each with a
# notice after it; the user's own revoke goes to the app as always.
set com.zephyrnook.preventRevoke.enabled bool YES
text 20431@chatroom wxid_chen02 周六几点出发？
wait 5
text 20431@chatroom me 八点，老地方
wait 5
revoke 20431@chatroom wxid_chen02
revoke 20431@chatroom me
text wxid_zhao03 wxid_zhao03 晚上一起吃饭吗
wait 5
revoke wxid_zhao03 wxid_zhao03

# Blocking: the family group is blocked from its information page; the next batch arrives without its members'
# messages, while what the user sent there from another device still passes.
set com.zephyrnook.messageIgnore.enabled bool YES
open 58812@chatroom
info
flip 屏蔽群消息
close
batch 58812@chatroom wxid_wu04 周末回家吃饭吗
batch 20431@chatroom wxid_zhao03 我带水
batch 58812@chatroom me 好的
batch wxid_chen02 wxid_chen02 明天见

# The group filter: the hiking group joins the family group on the list, and its envelopes are then left
# alone; Cancel leaves the list as it was.
groups
tap 周末爬山群
expect 确定(2)
tap 确定(2)
wait 1
envelope 20431@chatroom wxid_chen02 1000039908    # not even queried
groups
tap 家人
tap 取消
wait 1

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

# Song cards. The song services' hosts are configured in the module; the simulator's own song service
# answers for all of them on loopback. Without a song-card profile the answer passes as the service sent it.
songhosts
song http://api.songhub-b.example/api/dg_wyymusic.php?gm=%E6%99%B4%E5%A4%A9

# The step count: the phone counted 4321 steps; a value set today is what the app reports, until midnight.
clock 2026-01-05 23:59:00
walk 4321
steps
set com.zephyrnook.stepCount.enabled bool YES
set com.zephyrnook.stepCount.value int 23456
set com.zephyrnook.stepCount.lastChangeDate date now
steps
wait 120
steps

# The virtual location, picked on the map; the app then gets it once a second without the hardware.
set com.zephyrnook.fakeLocation.enabled bool YES
map
search 外滩
search 火星基地                                   # nothing found: the map stays as it was
press 195 300
pins
choose 确定
locate
wait 3
set com.zephyrnook.fakeLocation.enabled bool NO   # delivery pauses

# A die sticker: the user is asked for the result.
set com.zephyrnook.gamePlugin.enabled bool YES
game wxid_chen02 die
choose 6

# Kept alive past the 30 seconds of background time; suspended once keep-alive is off.
keepalive on
background
wait 45
foreground
keepalive off
background
wait 10
foreground

# Gestures on a chat: what is typed into the input box is stashed by a swipe to the right and brought back by
# a swipe to the left; three taps in the open take a screenshot (with --snapshots DIR it is written as a
# picture, like every screen printed) and paste it into the box that has the focus.
set com.zephyrnook.inputTextSwipe.enabled bool YES
set com.zephyrnook.tripleTapScreenshot.enabled bool YES
open wxid_chen02
touch 195 782                                     # the input box: it takes the focus
type 明天八点见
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

# The file tools and the fonts: the "文件管理" panel, the sandbox's folders in short (the archives beside
# them), and the "内置字体加载" page.
page files
sandbox
page fonts

# The song-card editor, presented over the app; it covers every screen until the app is killed.
page songcard

# The app killed and started again: the settings come back from disk, the clocks run on.
restart
page
)";
}

}  // namespace sim
