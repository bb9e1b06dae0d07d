/*
 * Adds image drag-and-drop to the chat screen. A hook on its viewDidLoad attaches a drop
 * interaction whose delegate is the screen itself, and three methods added to the screen's class
 * answer that interaction. On a drop the images load asynchronously. If the screen is still alive
 * when they arrive, its m_delegate turns each image into a message and the host's confirmation
 * sheet is shown with those messages. The interaction is attached only when the drag-and-drop
 * switch is on at load time. The delegate methods are added regardless of the switch.
 */
#include "module/appearance/chat_image_drop.h"

#include "module/core/config/config_keys.h"
#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/drop_interaction.h"
#include "platform/uikit/drop_proposal.h"
#include "platform/uikit/drop_session.h"
#include "platform/uikit/image.h"
#include "platform/uikit/view.h"

namespace zn {
namespace {

constexpr const char* kChatScreen = "BaseMsgContentViewController";
constexpr const char* kSheetTitle = "是否发送以下图片?";
HostClass sheetClass("SharePreConfirmSheetView");

// The host's messages for the dropped images, in order; images it makes no message of are left out.
objc::Ref<NSMutableArray> messagesFor(objc::Object* logic, const NSArray* images) {
    // The messages keep the order of the images. A null image is skipped, and so is an image for
    // which the call fails or returns nil.
    auto messages = NSMutableArray::make();
    for (const objc::Ref<>& image : images->items()) {
        if (!image) continue;
        // An empty optional (the call failed) and a nil message both leave this image out.
        if (auto message = guardedCall<objc::Ref<>>(logic, objc::sel("GetMessageFromImage:"), image.get());
            message && *message)
            messages->addObject(*message);
    }
    return messages;
}

void offerToSend(objc::Object* screen, const NSArray* images) {
    objc::guard([&] {
        auto logic = ivarRead(screen, {"m_delegate"});
        // The logic object must answer GetMessageFromImage:, because messagesFor sends that
        // selector once for every image.
        if (!logic || !objc::respondsToSelector(logic.get(), objc::sel("GetMessageFromImage:"))) return;
        auto messages = messagesFor(logic.get(), images);
        // No sheet appears when no image produced a message, for example when all three of three
        // dropped images are refused.
        if (messages->count() == 0) return;
        objc::Class cls = sheetClass.get();
        if (!cls) return;
        // new: a fresh instance, initialised.
        objc::Ref<> made = cls->createInstance();
        auto sheet = made ? objc::send<objc::Ref<>>(made.get(), "init") : nullptr;
        if (!sheet) return;
        // The delegate, title and messages are all set on the sheet before it is shown, so it
        // appears already filled.
        guardedPerform(sheet.get(), objc::sel("setDelegate:"), screen);
        guardedPerform(sheet.get(), objc::sel("setTitle:"), NSString::make(kSheetTitle).get());
        guardedPerform(sheet.get(), objc::sel("setArrMsgs:"), messages.get());
        // The sheet is shown from the chat screen, animated, with no completion block.
        guardedPerform(sheet.get(), objc::sel("showFromViewController:animated:complete:"), screen, true,
                       static_cast<objc::Object*>(nullptr));
    });
}

objc::Slot<void()> previousViewDidLoad;
void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    // The host's viewDidLoad runs first, so the view exists before the interaction is attached to
    // it.
    previousViewDidLoad(self, cmd);
    objc::guard([self] {
        // The switch is read at every load. A screen loaded while it is off gets no interaction
        // for its whole life.
        if (!NSUserDefaults::standardUserDefaults()->boolForKey(kZNConfigDragDropImagesEnabled->utf8()))
            return;
        auto* view = objc::cast<UIView>(safeValueForKey(self, "view").get());
        // The interaction's delegate is the screen, so the three methods added in
        // installChatImageDrop are the ones that answer it.
        if (view) view->addInteraction(UIDropInteraction::make(self).get());
    });
}

// Only sessions that can load UIImage objects are accepted. Drags of text or files are refused.
bool canHandleSession(objc::Object*, objc::SEL, objc::Object*, objc::Object* session) {
    auto* drop = objc::cast<UIDropSession>(session);
    return drop && drop->canLoadObjectsOfClass(UIImage::staticClass());
}

// The proposal is always a copy, whatever the session holds.
objc::Ref<> sessionDidUpdate(objc::Object*, objc::SEL, objc::Object*, objc::Object*) {
    return UIDropProposal::make(UIDropOperation::copy);
}

void performDrop(objc::Object* self, objc::SEL, objc::Object*, objc::Object* session) {
    auto* drop = objc::cast<UIDropSession>(session);
    if (!drop) return;
    // The screen is held weakly, so a pending load does not keep a closed screen alive. If the
    // screen is gone when the images arrive, they are dropped.
    objc::WeakRef<objc::Object> screen(self);
    drop->loadObjectsOfClass(UIImage::staticClass(),
                             Block<void(objc::Object*)>::make([screen](objc::Object* images) {
                                 auto alive = screen.lock();
                                 auto* list = objc::cast<NSArray>(images);
                                 if (alive && list) offerToSend(alive.get(), list);
                             }).get());
}

}  // namespace

void installChatImageDrop() {
    objc::hookMessage(kChatScreen, "viewDidLoad", viewDidLoad, previousViewDidLoad);
    objc::Class screen = objc::getClass(kChatScreen);
    if (!screen) return;
    // These are type encodings: the return type, then self and _cmd (@:), then the interaction and
    // session objects.
    objc::addMethod(screen, objc::sel("dropInteraction:canHandleSession:"), canHandleSession, "B@:@@");
    objc::addMethod(screen, objc::sel("dropInteraction:sessionDidUpdate:"), sessionDidUpdate, "@@:@@");
    objc::addMethod(screen, objc::sel("dropInteraction:performDrop:"), performDrop, "v@:@@");
}

}  // namespace zn
