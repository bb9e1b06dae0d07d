#include "module/appearance/attachment_panel_hooks.h"

#include "module/core/config/config_keys.h"
#include "module/core/host/host_access.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsnumber.h"
#include "platform/uikit/view.h"

namespace zn {
namespace attachment {

std::vector<long> identifiersIn(const NSArray* list) {
    std::vector<long> identifiers;
    if (!list) return identifiers;
    for (const objc::Ref<>& item : list->items())
        if (objc::cast<NSNumber>(item.get()))
            identifiers.push_back(static_cast<long>(integerValueOf(item.get())));
    return identifiers;
}

KindKeys keysOf(ChatKind kind) {
    switch (kind) {
        case ChatKind::group:
            return {kZNConfigAttachmentShowInGroup->utf8().c_str(),
                    kZNConfigAttachmentGroupSortEnabled->utf8().c_str(),
                    kZNConfigAttachmentGroupSortOrder->utf8().c_str(),
                    kZNConfigAttachmentGroupHiddenButtons->utf8().c_str()};
        case ChatKind::official:
            return {kZNConfigAttachmentShowInOfficial->utf8().c_str(),
                    kZNConfigAttachmentOfficialSortEnabled->utf8().c_str(),
                    kZNConfigAttachmentOfficialSortOrder->utf8().c_str(),
                    kZNConfigAttachmentOfficialHiddenButtons->utf8().c_str()};
        case ChatKind::privateChat:
            break;
    }
    return {kZNConfigAttachmentShowInPrivate->utf8().c_str(),
            kZNConfigAttachmentPrivateSortEnabled->utf8().c_str(),
            kZNConfigAttachmentPrivateSortOrder->utf8().c_str(),
            kZNConfigAttachmentPrivateHiddenButtons->utf8().c_str()};
}

}  // namespace attachment

namespace {

using attachment::ChatKind;

constexpr const char* kChatScreen = "BaseMsgContentViewController";

// The kind of the chat shown last: at most one flag set.
struct KindFlags {
    bool privateChat = false, group = false, official = false;
} currentKind;
double lastPanelWidth = 0;

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

// Sets the flag of the chat's kind; clears the others first when `clearFirst` or a name was found.
void classify(objc::Object* screen) {
    auto contact = guardedCall<objc::Ref<>>(screen, objc::sel("GetContact"));
    if (!contact || !*contact) return;
    auto name = stringForKey(contact->get(), "m_nsUsrName");
    if (!name) return;
    currentKind = {};
    if (name->starts_with("gh_"))
        currentKind.official = true;
    else if (name->ends_with("@chatroom"))
        currentKind.group = true;
    else
        currentKind.privateChat = true;
}

objc::Slot<void()> previousViewDidLoad;
void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    previousViewDidLoad(self, cmd);
    currentKind = {};
    objc::guard([self] { classify(self); });
}

objc::Slot<void(bool)> previousViewWillAppear;
void viewWillAppear(objc::Object* self, objc::SEL cmd, bool animated) {
    previousViewWillAppear(self, cmd, animated);
    objc::guard([self] { classify(self); });
}

objc::Slot<void()> previousLayoutSubviews;
void layoutSubviews(objc::Object* self, objc::SEL cmd) {
    previousLayoutSubviews(self, cmd);
    if (auto* view = objc::cast<UIView>(self)) lastPanelWidth = view->bounds().size.width;
}

// A stored list read once per stored value: the list last seen is kept, so its identity tells a change.
class StoredIdentifiers {
public:
    const std::vector<long>& get(const char* key) {
        objc::Ref<NSArray> list = defaults().arrayForKey(key);
        if (list.get() != seen_.get()) {
            seen_ = list;
            identifiers_ = attachment::identifiersIn(list.get());
        }
        return identifiers_;
    }

private:
    objc::Ref<NSArray> seen_;
    std::vector<long> identifiers_;
};

// The order and hidden lists of each kind, in the order of ChatKind.
StoredIdentifiers storedOrders[3], storedHidden[3];

ChatKind shownKind() {
    if (currentKind.official) return ChatKind::official;
    if (currentKind.group) return ChatKind::group;
    return ChatKind::privateChat;
}

bool kindFlagSet(ChatKind kind) {
    switch (kind) {
        case ChatKind::official:
            return currentKind.official;
        case ChatKind::group:
            return currentKind.group;
        case ChatKind::privateChat:
            break;
    }
    return currentKind.privateChat;
}

objc::Slot<CGRect(long, double)> previousFrame;
CGRect frameAtIndex(objc::Object* self, objc::SEL cmd, long index, double width) {
    if (!defaults().boolForKey(kZNConfigAttachmentLayoutEnabled->utf8()))
        return previousFrame(self, cmd, index, width);
    const ChatKind kind = shownKind();
    const attachment::KindKeys keys = attachment::keysOf(kind);
    if (!defaults().boolForKey(keys.showIn)) return previousFrame(self, cmd, index, width);

    attachment::Placement placement{false, index};
    if (kindFlagSet(kind) && defaults().boolForKey(keys.sortEnabled)) {
        const auto at = static_cast<std::size_t>(kind);
        const attachment::Arrangement arrangement{storedOrders[at].get(keys.sortOrder),
                                                  storedHidden[at].get(keys.hiddenButtons)};
        placement = attachment::place(index, kind, &arrangement);
    }
    previousFrame(self, cmd, index, width);

    attachment::Grid grid;
    if (defaults().objectForKey(kZNConfigAttachmentColumns->utf8()))
        grid.columns = static_cast<long>(defaults().integerForKey(kZNConfigAttachmentColumns->utf8()));
    grid.spacing = defaults().floatForKey(kZNConfigAttachmentSpacing->utf8());
    return attachment::frameFor(placement, grid, lastPanelWidth > 0 ? lastPanelWidth : width);
}

}  // namespace

void installAttachmentPanelLayout() {
    objc::hookMessage(kChatScreen, "viewDidLoad", viewDidLoad, previousViewDidLoad);
    objc::hookMessage(kChatScreen, "viewWillAppear:", viewWillAppear, previousViewWillAppear);
    objc::hookMessage("SelectAttachmentView", "layoutSubviews", layoutSubviews, previousLayoutSubviews);
    objc::hookMessage("SelectAttachmentView", "calculateEmoticonViewFrameAtIndex:forViewWidth:", frameAtIndex,
                      previousFrame);
}

}  // namespace zn
