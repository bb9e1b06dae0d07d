// The interface customisations: the host's trial features, images dropped into a chat, the attachment panel,
// vector icons, desktop logins and the image viewer.
#include "sim/steps/appearance_steps.h"

#include <cstdio>
#include <stdexcept>

#include "host/attachment_panel.h"
#include "host/desktop_login.h"
#include "host/emoticon_board.h"
#include "host/image_viewer.h"
#include "host/message_view_model.h"
#include "host/share_confirm_sheet.h"
#include "host/theme_manager.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/run_loop.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_pickers.h"
#include "sim/steps.h"
#include "sim/transcript.h"

namespace sim {
namespace {

namespace testing = uikit::testing;

// One hooked method and the defaults key that switches it: classMethod says whether the selector
// goes to the class object itself or to a fresh instance of it.
struct TrialFeature {
    const char* className;
    const char* selector;
    bool classMethod;
    const char* key;
};

// Several rows share one key, so a single switch governs every selector listed with it; rows print
// in this order.
const TrialFeature kTrialFeatures[] = {
    {"WXGRoamBackupPackageService", "isOpenNewBackup", false, "com.zephyrnook.localBackup.enabled"},
    {"AffStarManager", "isOpenStarSwitch", false, "com.zephyrnook.miniAppFloatingWindow.enabled"},
    {"SettingUtil", "isOverSeaUser", true, "com.zephyrnook.overSeaUser.enabled"},
    {"HDImageExpireUtils", "isExptCleanOriginMsgOpened", true, "com.zephyrnook.cleanOrigMsg.enabled"},
    {"ChatBoxConfigurationMgr", "isSingleChatBoxEnable", false, "com.zephyrnook.singleChatBox.enabled"},
    {"ImageMessageUtils", "isOpenLiveMsgUpload", true, "com.zephyrnook.livePhoto.enabled"},
    {"VoiceRecordView", "isNewButtonStyle", true, "com.zephyrnook.voiceRecordView.enabled"},
    {"WCMomentsPageContext", "supportCommentImagePost", false, "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentImageBrowse", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentEmoticonPost", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentEmoticonBrowse", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentEmoticonOrImagePost", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"WCMomentsPageContext", "supportCommentEmoticonOrImageBrowse", false,
     "com.zephyrnook.momentsImageComment.enabled"},
    {"MMGrowTextViewExtConfig", "enableDictation", false, "com.zephyrnook.dictation.enabled"},
    {"ContactUtils", "getDeleteContactKeepChatHistoryOpenSwitch", true,
     "com.zephyrnook.deleteUserKeepHistory.enabled"},
    {"ContactUtils", "getChatRoomNotificationCloseOptimizationOpenSwitch", true,
     "com.zephyrnook.chatRoomNotificationOptimization.enabled"},
    {"MainSessionMgr", "isAggregationEnable", false, "com.zephyrnook.aggregation.enabled"},
    {"SettingNotificationMgr", "isApnsContentNewSettingUI", true, "com.zephyrnook.apnsHeadImg.enabled"},
    {"MsgMediaGroupMgr", "enableFlag", false, "com.zephyrnook.imageStack.enabled"},
    {"ChatFileTransferMgr", "isFileSupportOnlinePreview:", false, "com.zephyrnook.zipOnlinePreview.enabled"},
};

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

// Turns the method's answer into text. A missing class gives a note instead of a call.
// "enableFlag" answers a long, printed as a number. A selector ending in ":" takes one argument
// and is handed a file name ending in .zip. Every other selector is sent with no argument and
// answers YES or NO.
std::string askTrialFeature(const TrialFeature& f) {
    objc::Class cls = objc::getClass(f.className);
    if (!cls) return "(the app lacks the class)";
    // Instance methods go to an object made by createInstance alone, with no initialiser sent to
    // it.
    objc::Ref<> receiver = f.classMethod ? objc::Ref<>(cls) : cls->createInstance();
    std::string_view selector = f.selector;
    if (selector == "enableFlag") return std::to_string(objc::send<long>(receiver.get(), selector));
    bool yes = selector.ends_with(":")
                   ? objc::send<bool(objc::id)>(receiver.get(), selector, NSString::make("相册.zip").get())
                   : objc::send<bool>(receiver.get(), selector);
    return yes ? "YES" : "NO";
}

// "features": each hooked method's answer now, beside the app's own (asked with the switch off a moment).
void features(Phone&, const StepArgs&) {
    // The switch is read, forced off for the first question, then put back before the second
    // question. Putting it back first means a later row that shares the key reads the original
    // value, not the forced false.
    for (const TrialFeature& f : kTrialFeatures) {
        const bool on = defaults().boolForKey(f.key);
        defaults().setBool(false, f.key);
        const std::string own = askTrialFeature(f);
        defaults().setBool(on, f.key);
        say(Source::host, std::string(f.classMethod ? "+" : "-") + "[" + f.className + " " + f.selector +
                              "] answers " + askTrialFeature(f) + " (the app's own: " + own + ")");
    }
}

// Throws unless a screen is open and its contact's user name equals CHAT; a contact with no user
// name counts as the empty string, so it never matches a named chat.
host::BaseMsgContentViewController& openChatScreen(const std::string& chat) {
    auto& screen = openScreen();
    if (!screen || stringValue(screen->contact()->userName).value_or("") != chat)
        throw std::runtime_error("the chat " + chat + " is not open");
    return *screen;
}

// "drop CHAT N [send|cancel]": N photos dragged from another app onto the chat screen; then the person taps
// "发送" or "取消" on the sheet and the messages that went into the chat print. Without either, the sheet
// stays.
void drop(Phone& p, const StepArgs& a) {
    // The answer is optional: with only CHAT and N the sheet is reported and then left showing.
    const std::string answer = a.size() > 2 ? a[2] : "";
    if (!answer.empty() && answer != "send" && answer != "cancel")
        throw std::invalid_argument("drop answers the sheet with send or cancel, not " + answer);
    auto& screen = openChatScreen(a[0]);
    std::vector<objc::Ref<UIImage>> photos;
    // Each photo is a new 1200 × 900 image; N comes from countArgument.
    for (std::size_t i = 0; i < countArgument(a[1]); ++i) photos.push_back(UIImage::make({1200, 900}));
    // The count before the drop marks where the new messages start, so only those print further
    // down.
    const std::size_t before = p.app().messageManager().messages(a[0]).size();
    const bool taken = testing::dropImages(screen.view().get(), photos);
    say(Source::device, std::to_string(photos.size()) + " photos dropped on the chat: " +
                            (taken ? "the screen takes them" : "the screen does not take them"));
    // The screen may refuse the drop or show no sheet; either way the step ends after saying so.
    auto* sheet = host::SharePreConfirmSheetView::showingOver(&screen);
    if (!sheet) return say(Source::host, "no confirmation sheet");
    say(Source::host, "sheet \"" + sheet->title() + "\" with " + std::to_string(sheet->messages()->count()) +
                          " picture messages waiting, buttons " + sheet->cancelButton()->currentTitle() +
                          " " + sheet->sendButton()->currentTitle());
    if (answer.empty()) return;
    UIButton* button = answer == "send" ? sheet->sendButton() : sheet->cancelButton();
    say(Source::device, "the person taps " + button->currentTitle());
    testing::tap(button);
    p.wait(0);  // the chat screen takes what arrived on the main queue
    say(Source::host,
        host::SharePreConfirmSheetView::showingOver(&screen) ? "the sheet stays" : "the sheet closes");
    const auto messages = p.app().messageManager().messages(a[0]);
    if (messages.size() == before) return say(Source::host, "nothing was sent");
    for (std::size_t i = before; i < messages.size(); ++i) {
        // stringValue gives an optional; a message with no sender never equals the user name, so
        // it prints as someone else's.
        const bool mine = stringValue(messages[i]->fromUser) == p.app().userName();
        say(Source::host,
            std::string("  ") + (mine ? "me" : "someone else") + " sent " +
                host::CommonMessageViewModel::make(messages[i].get(), p.app().userName())->shownText());
    }
    say(Source::host, "the chat screen shows " + std::to_string(screen.nodes().size()) + " messages");
}

std::string describe(CGRect r) {
    // A 96-byte buffer with %g, e.g. "(12, 0, 75 × 90)"; snprintf cuts off anything longer.
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g × %g)", r.origin.x, r.origin.y, r.size.width,
                  r.size.height);
    return text;
}

// "panel": the open chat's attachment panel, each button's place, then the page dots.
void panel(Phone&, const StepArgs&) {
    auto& screen = openScreen();
    if (!screen) throw std::runtime_error("no chat is open, so there is no attachment panel");
    auto controller = host::SelectAttachmentViewController::openIn(screen.get());
    const double width = controller->panel()->bounds().size.width;
    for (const auto& button : controller->panel()->buttons()) {
        CGRect f = button->frame();
        // A button counts as off the panel when it has no width or starts at least 100 panel
        // widths to the right: on a panel 375 wide that is x ≥ 37500.
        const bool offPanel = f.size.width == 0 || f.origin.x >= 2 * width * 50;
        say(Source::host, "  " + button->currentTitle() + " " + describe(f) +
                              (button->isHidden() || offPanel ? " hidden" : ""));
    }
    say(Source::host,
        std::string("  page dots ") + (controller->pageDots()->isHidden() ? "hidden" : "shown"));
    // The controller is detached once reported, so the next step starts without an attachment
    // panel in the chat.
    controller->view()->removeFromSuperview();
    controller->removeFromParentViewController();
}

// "icon NAME": the tint the app's vector icon NAME is drawn in (the app asks for its own grey).
void icon(Phone&, const StepArgs& a) {
    // The icon is drawn at 2 × 2 with a grey of white 0.3 as the requested colour; only its first
    // pixel is read.
    auto image = host::MMThemeManager::make()->svgImage(a[0], {2, 2}, UIColor::white(0.3).get());
    if (!image) return say(Source::host, "no icon " + a[0]);
    const auto& p = image->pixels().rgba;
    char text[64];
    // Alpha is printed as a fraction of 255: 255 gives 1.00 and 128 gives 0.50.
    std::snprintf(text, sizeof text, "#%02X%02X%02X at %.2f", p[0], p[1], p[2], p[3] / 255.0);
    say(Source::host, "icon " + a[0] + " drawn in " + text);
}

// "login": a computer asks to log in; the confirmation screen waits for the person up to 1.2 s.
void login(Phone& phone, const StepArgs&) {
    auto screen = host::ExtraDeviceLoginViewController::request(&phone.app().navigation());
    say(Source::host, "a computer asks to log in: \"" + screen->title() + "\" shows");
    // The virtual clock moves 1.2 s, so any timer the screen set for that span fires before the
    // check.
    dispatch::advance(1.2);
    // Either the screen's own flag or a confirmation counted on its card is enough to report the
    // login as confirmed.
    say(Source::host, screen->isConfirmed() || screen->card()->confirmations() > 0
                          ? "the login is confirmed"
                          : "the login waits for the person to confirm");
    // The screen is popped without animation, and advance(0) runs what the pop queued, so later
    // steps start on the screen below.
    phone.app().navigation().pop(false);
    dispatch::advance(0);
}

// "viewer tap X Y": a picture opened full screen, tapped at X Y.
void viewerTap(Phone& phone, const StepArgs& a) {
    // The step is registered with three words; the first must be "tap" and the other two are the
    // point in window coordinates.
    if (a[0] != "tap") throw std::invalid_argument("viewer takes \"tap X Y\", not " + a[0]);
    UIWindow& window = phone.app().window();
    auto viewer = host::WCC2CImageScrollView::make(window.bounds(), UIImage::make({1200, 900}).get());
    window.addSubview(viewer.get());
    // The layout is forced before the tap so that the hit test finds the viewer's laid-out
    // subviews.
    viewer->layoutIfNeeded();
    testing::tapAt(&window, {numberArgument(a[1]), numberArgument(a[2])});
    // Half a second of virtual time lets the viewer act on the tap before isClosed is read.
    dispatch::advance(0.5);
    say(Source::host, std::string("the picture viewer ") + (viewer->isClosed() ? "closed" : "stays open"));
    viewer->removeFromSuperview();
}

void openTrialFeatures(Phone& phone) {
    openModulePage(phone, "CS1ABTestSettingsViewController");
}
void openInputBoxPage(Phone& phone) {
    openModulePage(phone, "CS1BasicSettingsViewController");
}
void openAttachmentPage(Phone& phone) {
    openModulePage(phone, "CSChatAttachmentSettingsViewController");
}

const PageRegistration featuresPage{"features", openTrialFeatures};
const PageRegistration inputPage{"input", openInputBoxPage};
const PageRegistration attachmentsPage{"attachments", openAttachmentPage};

// Each entry maps a step word to its word count, a flag and its handler. The flag is true here
// only for drop, whose send or cancel comes after its two counted words.
const StepRegistration steps{
    {"features", {0, false, features}}, {"drop", {2, true, drop}},    {"panel", {0, false, panel}},
    {"icon", {1, false, icon}},         {"login", {0, false, login}}, {"viewer", {3, false, viewerTap}},
};

}  // namespace

// Says nothing when no chat is open or no board opened. A negative selected tab means none is
// chosen; any other value indexes the board's tab titles. The board is removed once reported.
void reportEmojiBoard() {
    auto& screen = openScreen();
    auto* board = screen ? host::MMEmoticonBoardView::openIn(screen->view().get()) : nullptr;
    if (!board) return;
    const long tab = board->selectedTab();
    say(Source::host,
        "the emoji board opened" +
            (tab < 0 ? std::string(", no tab selected")
                     : ", tab \"" + host::MMEmoticonBoardView::tabTitles()[static_cast<std::size_t>(tab)] +
                           "\" selected"));
    board->removeFromSuperview();
}

}  // namespace sim
