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

# Swipes on messages. A swipe to the right on a member's message starts a reply: a haptic tap, the preview
# above the input box and, in a group, the member mentioned. A swipe to the left on the user's own message
# revokes it through the app's own revoke. A tap on the quoted message under a reply takes the chat back to
# the message it quotes. The full-screen back gesture is read as the app builds its screens: it shows after
# the restart at the end.
set com.zephyrnook.leftSwipe.enabled bool YES
set com.zephyrnook.rightSwipe.enabled bool YES
set com.zephyrnook.leftSwipeMyMessage.action string revoke
set com.zephyrnook.replyWithMention.enabled bool YES
set com.zephyrnook.tapReferJump.enabled bool YES
set com.zephyrnook.fullScreenBackGesture.enabled bool YES
text 20431@chatroom wxid_zhao03 我带了水和面包
text 20431@chatroom me 我在地铁站等
open 20431@chatroom
swipe -1 left                                     # the user's own: revoked
swipe -2 right                                    # 赵雪's message: a reply that mentions her
close
text wxid_wu04 wxid_wu04 周六去哪座山？
text wxid_wu04 me 还没想好
text wxid_wu04 wxid_wu04 香山人太多
text wxid_wu04 me 那就凤凰岭
text wxid_wu04 wxid_wu04 几点出发
text wxid_wu04 me 七点半
text wxid_wu04 wxid_wu04 要带午饭吗
text wxid_wu04 me 带一点
text wxid_wu04 wxid_wu04 好
quote wxid_wu04 wxid_wu04 1 就凤凰岭吧
open wxid_wu04
tapquote -1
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

# The interface customisations: the app's trial features forced on, photos dropped into a chat and handed to
# the app's sheet (sent once, cancelled once), the attachment panel in a custom order, the emoji board opened
# by a long press on the input box, tinted icons, a desktop login confirmed by itself, the picture viewer
# closed at its edge, and the three pages that hold these settings.
set com.zephyrnook.singleChatBox.enabled bool YES
set com.zephyrnook.imageStack.enabled bool YES
features
set com.zephyrnook.dragDropImages.enabled bool YES
open wxid_chen02
drop wxid_chen02 2 send
drop wxid_chen02 1 cancel
set com.zephyrnook.attachmentLayout.enabled bool YES
set com.zephyrnook.attachmentLayout.columns int 4
set com.zephyrnook.attachmentLayout.private.sort.enabled bool YES
set com.zephyrnook.attachmentLayout.private.sort.order list 18003,18000,18001,18002,18004,18005,18006,18007,18008,18009,18010,18011,18012
set com.zephyrnook.attachmentLayout.private.hidden.buttons list 18005,18011
set com.zephyrnook.bottomBackground.pageControlHidden bool YES
panel
set com.zephyrnook.longPressSearchEmoji.enabled bool YES
close
open wxid_chen02
press input
close
icon chat_more
set com.zephyrnook.svgColor.enabled bool YES
icon chat_more
icon chat_more
set com.zephyrnook.svgColor.mode string custom
icon chat_more
login
set com.zephyrnook.autoLogin.enabled bool YES
login
set com.zephyrnook.imageEdgeClose.enabled bool YES
viewer tap 195 400
viewer tap 30 400
page features
page input
page attachments
# The touch trail on its page: a marker under each finger, a tail of dots while it moves; limited to screen
# recordings, it shows only while one runs.
set com.zephyrnook.touchTrail.tail.enabled bool YES
page trail
flip 开启触摸轨迹
drag 100 500 300 500 0.4
tree
flip 仅录屏时显示
record on
touch 200 600
tree
record off
# The chats list: a long press floats a chat's preview over the blurred list; a tap outside closes it, the
# button under it opens the chat once. Moments show precise times in Asia/Shanghai, a post carries the user's
# tail, and a tapped notification opens its chat once the app's late sessions are ready.
set com.zephyrnook.longPressPreview.enabled bool YES
chats
peek wxid_zhao03
touch 195 60                                      # outside the preview: it closes
wait 1
peek wxid_zhao03
tap 进入对话框
wait 1
chats
moments
precise on yyyy-MM-dd HH:mm:ss
moments
set com.zephyrnook.timeLineMessageTail.enabled bool YES
set com.zephyrnook.timeLineMessageTail.text string 林小舟的小米
composer
back
post 今天爬山了
moments
set com.zephyrnook.pushPage.enabled bool YES
chats
sessions late 1.5
notify wxid_chen02
# The module's settings panel, reached as a person reaches it: the "我" tab's settings screen carries a row
# for it, and so do the chat input toolbar's action list and the side drawer. Its twelve rows; the account page
# reads the app's signing profile off the main thread; the utilities page's dialogs, filter and sheets; the
# other features' tail; the time labels' page, reached from the panel.
set com.zephyrnook.leftSwipe.enabled bool NO
set com.zephyrnook.timeLineMessageTail.enabled bool NO
settings
row Zephyrnook
screen
signing
back
tap 实用功能
screen
scroll 延迟抢红包
tap 延迟抢红包
type 12abc
choose 确定
expect 12秒
tap 群聊过滤
tap 家人
expect 确定(1)
tap 确定(1)
scroll 启用左滑手势
flip 启用左滑手势
scroll 己方消息左滑
tap 己方消息左滑
choose 撤回
screen
back
tap 其他功能
flip 朋友圈消息尾巴
tap 尾巴内容
type 发自 Zephyrnook 的一条动态
choose 确定
screen
show com.zephyrnook.timeLineMessageTail.text
back
tap 字体加载
screen
back
tap 文件管理
screen
back
tap 信息时间
screen
back
back
back
open wxid_chen02
actions
row Zephyrnook
screen
back
close
drawer
row Zephyrnook
screen
pull down                                         # the panel came as a sheet over the tabs

# The song-card editor, presented over the app; it covers every screen until the app is killed. The person
# sets the search server, types a title into the first profile, searches (the singer and cover fill in) and
# saves: the song service's answer then carries that card. The second profile is empty, so once the person
# switches to it the answer keeps the service's song.
page songcard
touch 73 192                                      # 方案一, the first profile
tap ⚙️ 配置搜歌服务器接口
type http://search.songhub.example
choose 保存
choose 确定
touch 240 288                                     # the title field
type 稻香
touch 339 288                                     # the search button inside it
await 搜索成功
choose 确定
expect 周杰伦                                       # the singer and cover fields, filled
expect http://covers.songhub.example/covers/daoxiang.jpg
tap 保存
wait 1.1
song http://api.songhub-b.example/api/dg_wyymusic.php?gm=%E6%99%B4%E5%A4%A9
touch 187 192                                     # 方案二, the second profile
song http://api.songhub-b.example/api/dg_wyymusic.php?gm=%E6%99%B4%E5%A4%A9

# The app killed and started again: the settings come back from disk, the clocks run on.
restart
page

# Chat display. A run of messages from one sender within five minutes: smaller gaps, every avatar but the
# first hidden; a 301-second gap starts a new run. Then time labels beside the bubbles and under the avatars,
# rounded avatars and the profile avatar's spin after a restart, and others' avatars hidden in a group.
page merge
flip 隐藏左边头像
tap 合并头像位置
choose 显示在首条
look
back
text wxid_zhao03 wxid_zhao03 到了吗
wait 60
text wxid_zhao03 wxid_zhao03 我在门口
wait 60
text wxid_zhao03 wxid_zhao03 人有点多
wait 301
text wxid_zhao03 wxid_zhao03 算了我先进去
open wxid_zhao03
close
page times
flip 显示消息时间
look
back
open wxid_zhao03
idle
close
page times
flip 显示在头像下方
flip 使用粗体字
back
open wxid_zhao03
idle
close
page avatars
flip 开启头像圆角
tap 圆角比例
type 0.5
choose 确定
flip 开启个人页头像旋转
look
back
restart
open wxid_zhao03
close
me
tap Chats
page avatars
flip 群聊隐藏他人头像
back
text 20431@chatroom wxid_chen02 到山脚了
text 20431@chatroom me 我也到了
open 20431@chatroom
close
pan 60 400 400 0                                  # the full-screen back gesture leaves the page

# The file tools and the fonts: a font imported on the "内置字体加载" page lies in Library; the "文件管理"
# panel saves 存档1 with it, the font is deleted, 存档2 is saved without it, and restoring 存档1 brings it
# back (a safety copy of the live folders stays beside the archives, and no archive holds archives).
page fonts
flip 启用扩展字体库
tap 导入外部字体文件
fonts import /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
page files
tap 数据存档
choose 保存存档
choose 确定
sandbox
page fonts
tap DejaVuSans
choose 删除此字体文件
page files
tap 数据存档
choose 保存存档
choose 确定
tap 数据存档
choose 加载存档
choose 存档1
choose 恢复
choose 确定
sandbox
tap 数据存档
choose 删除存档
choose 存档2
choose 确定
sandbox

# The font applied: the app quits at once to load it, and is started again as a person would; its labels
# are then drawn in it.
page fonts
tap DejaVuSans
choose 确认应用此字体
choose 立即重启
restart
open wxid_zhao03
fonts labels
close

# Tidied up as a person would, so the next run starts alike: the font deleted and switched off, the last
# archive deleted, and the app's data cleared (the archives stay).
page fonts
tap DejaVuSans
choose 删除此字体文件
flip 启用扩展字体库
page files
tap 数据存档
choose 删除存档
choose 存档1
choose 确定
tap 清除数据
choose 继续
type clear
choose 确认清除
choose 确定
sandbox
)";
}

}  // namespace sim
