#include "module/appearance/attachment_panel_hooks.h"

#include "module/core/config/config_keys.h"
#include "module/core/config/derived_from_defaults.h"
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

// Every setting the frame computation reads, with the grid positions of the panel's own buttons worked out:
// a layout pass then reads no key and divides nothing.
struct StoredLayout {
    struct Kind {
        bool showIn = false, sortEnabled = false;
        std::vector<long> order, hidden;
        std::vector<attachment::GridPosition> arranged;  // by index, with the custom order; empty when off
    };
    bool enabled = false;
    attachment::Grid grid;
    std::vector<attachment::GridPosition> plain;  // by index, in the host's order
    Kind kinds[3];                                // in the order of ChatKind

    attachment::Placement placement(ChatKind kind, long index, bool arranged) const {
        if (!arranged) return {false, index};
        const Kind& k = kinds[static_cast<std::size_t>(kind)];
        const attachment::Arrangement arrangement{k.order, k.hidden};
        return attachment::place(index, kind, &arrangement);
    }
};

StoredLayout storedLayout() {
    NSUserDefaults& d = defaults();
    StoredLayout s;
    s.enabled = d.boolForKey(kZNConfigAttachmentLayoutEnabled->utf8());
    if (d.objectForKey(kZNConfigAttachmentColumns->utf8()))
        s.grid.columns = static_cast<long>(d.integerForKey(kZNConfigAttachmentColumns->utf8()));
    s.grid.spacing = d.floatForKey(kZNConfigAttachmentSpacing->utf8());
    for (ChatKind kind : {ChatKind::privateChat, ChatKind::group, ChatKind::official}) {
        const attachment::KindKeys keys = attachment::keysOf(kind);
        StoredLayout::Kind& k = s.kinds[static_cast<std::size_t>(kind)];
        k.showIn = d.boolForKey(keys.showIn);
        k.sortEnabled = d.boolForKey(keys.sortEnabled);
        if (!k.sortEnabled) continue;
        k.order = attachment::identifiersIn(d.arrayForKey(keys.sortOrder).get());
        k.hidden = attachment::identifiersIn(d.arrayForKey(keys.hiddenButtons).get());
        const long buttons = static_cast<long>(attachment::buttonsOf(kind).size());
        for (long index = 0; index < buttons; ++index)
            k.arranged.push_back(attachment::positionOf(s.placement(kind, index, true), s.grid));
    }
    const long mostButtons = static_cast<long>(attachment::buttonsOf(ChatKind::group).size());
    for (long index = 0; index < mostButtons; ++index)
        s.plain.push_back(attachment::positionOf({false, index}, s.grid));
    return s;
}

objc::Slot<CGRect(long, double)> previousFrame;
CGRect frameAtIndex(objc::Object* self, objc::SEL cmd, long index, double width) {
    const StoredLayout& stored = derivedFromDefaults<storedLayout>();
    if (!stored.enabled) return previousFrame(self, cmd, index, width);
    const ChatKind kind = shownKind();
    const StoredLayout::Kind& k = stored.kinds[static_cast<std::size_t>(kind)];
    if (!k.showIn) return previousFrame(self, cmd, index, width);

    const bool arranged = kindFlagSet(kind) && k.sortEnabled;
    const auto& known = arranged ? k.arranged : stored.plain;
    previousFrame(self, cmd, index, width);

    const double panelWidth = lastPanelWidth > 0 ? lastPanelWidth : width;
    if (index >= 0 && index < static_cast<long>(known.size()))
        return attachment::frameAt(known[static_cast<std::size_t>(index)], panelWidth);
    return attachment::frameFor(stored.placement(kind, index, arranged), stored.grid, panelWidth);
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
