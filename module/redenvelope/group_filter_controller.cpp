#include "module/redenvelope/group_filter_controller.h"

#include "module/core/host/host_access.h"
#include "module/core/host/host_services.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/application.h"
#include "platform/uikit/attributed_string.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/font.h"
#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/navigation_item.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/window.h"

using objc::Object;
using objc::Ref;
using objc::SEL;

namespace {

constexpr unsigned int kGroupScene = 5;
constexpr unsigned long kPortrait = 1UL << 1;  // UIInterfaceOrientationMaskPortrait

constinit zn::HostClass selectViewClass("ContactSelectView");
constinit zn::HostClass barButtonUtilClass("MMUICommonUtil");

const SEL kGetBarButton = objc::sel("getBarButtonWithTitle:target:action:style:");
const SEL kGetContactByName = objc::sel("getContactByName:");
const SEL kAddSelect = objc::sel("addSelect:");
const SEL kOnDone = objc::sel("onDone:");
const SEL kOnCancel = objc::sel("onCancel:");

WCPLMultiSelectGroupsViewController* screen(Object* self) {
    return static_cast<WCPLMultiSelectGroupsViewController*>(self);
}

// The host's bar button in the given style, or the platform's own.
Ref<UIBarButtonItem> barButton(Object* target, const std::string& title, SEL action, long style,
                               UIBarButtonItemStyle fallback) {
    auto made = zn::guardedCall<Ref<>>(barButtonUtilClass.get(), kGetBarButton, NSString::make(title).get(),
                                       target, action, style);
    if (auto button = objc::cast<UIBarButtonItem>(made.value_or(nullptr))) return button;
    return UIBarButtonItem::make(title, target, action, fallback);
}

}  // namespace

struct GroupFilterMethods {
    // The selection the host's view keeps, when it has one.
    static Ref<NSDictionary> selection(Object* self) {
        return objc::cast<NSDictionary>(
            zn::safeValueForKey(screen(self)->selectView_.get(), "m_dicMultiSelect"));
    }
    static Ref<> initWithBlackList(Object* self, SEL, Object* list) {
        objc::sendSuper<Ref<>>(WCPLMultiSelectGroupsViewController::staticClass(), self, objc::sel("init"));
        auto* array = objc::cast<NSArray>(list);
        screen(self)->blackList_ = array ? Ref<NSArray>(array) : NSArray::make();
        return Ref<>(self);
    }
    static Ref<> delegate(Object* self, SEL) { return screen(self)->delegate_.lock(); }
    static void setDelegate(Object* self, SEL, Object* delegate) { screen(self)->delegate_ = delegate; }
    static Ref<> getViewController(Object* self, SEL) { return Ref<>(self); }
    static unsigned long supportedInterfaceOrientations(Object*, SEL) { return kPortrait; }

    static void viewDidLoad(Object* self, SEL cmd) {
        objc::sendSuper<void>(WCPLMultiSelectGroupsViewController::staticClass(), self, cmd);
        objc::send<void>(self, "initSelectView");
    }

    // Pre-selection happens once, on the first appearance, so a selection the user changed is not undone
    // when the screen appears again; the right button counts what was actually pre-selected.
    static void viewWillAppear(Object* self, SEL cmd, bool animated) {
        objc::sendSuper<void>(WCPLMultiSelectGroupsViewController::staticClass(), self, cmd, animated);
        auto* s = screen(self);
        if (s->selectView_ && !s->preselected_) {
            s->preselected_ = true;
            objc::Ref<> contacts = zn::hostService("CContactMgr");
            for (const auto& name : s->blackList_->items()) {
                if (!stringValue(name)) continue;
                auto contact =
                    zn::guardedCall<Ref<>>(contacts, kGetContactByName, name.get()).value_or(nullptr);
                if (contact) zn::guardedPerform(s->selectView_, kAddSelect, contact.get());
            }
        }
        objc::send<void>(self, "initTitleArea");
    }

    static void initTitleArea(Object* self, SEL) {
        auto* s = screen(self);
        s->setTitle("黑名单");
        if (auto navigation = s->navigationController())
            navigation->navigationBar()->setTitleTextAttributes(
                NSDictionary::make({{NSString::make(NSFontAttributeName), UIFont::boldSystemFont(17)}})
                    .get());
        auto item = s->navigationItem();
        item->setLeftBarButtonItem(barButton(self, "取消", kOnCancel, 0, UIBarButtonItemStyle::plain).get());
        item->setRightBarButtonItem(rightBarButton(self, selectCount(self)).get());
    }

    static unsigned long selectCount(Object* self) {
        return objc::send<unsigned long>(self, "getTotalSelectCount");
    }
    static Ref<UIBarButtonItem> rightBarButton(Object* self, unsigned long count) {
        return objc::send<Ref<UIBarButtonItem>(unsigned long)>(self, "rightBarButtonWithSelectCount:", count);
    }
    static Ref<UIBarButtonItem> rightBarButtonWithSelectCount(Object* self, SEL, unsigned long count) {
        const std::string title = count == 0 ? "确定" : "确定(" + std::to_string(count) + ")";
        return barButton(self, title, kOnDone, count == 0 ? 2 : 4, UIBarButtonItemStyle::done);
    }
    static unsigned long getTotalSelectCount(Object* self, SEL) {
        auto chosen = selection(self);
        return chosen ? chosen->count() : 0;
    }
    static void onSelectContact(Object* self, SEL, Object*) {
        screen(self)->navigationItem()->setRightBarButtonItem(rightBarButton(self, selectCount(self)).get());
    }

    // Without the host's view or its selection the user could pick nothing: the list stays as it was.
    static void onDone(Object* self, SEL, Object*) {
        auto chosen = selection(self);
        Ref<NSArray> names = chosen ? NSArray::make(chosen->allKeys()) : screen(self)->blackList_;
        if (auto delegate = screen(self)->delegate_.lock())
            zn::guardedPerform(delegate, objc::sel("onMultiSelectGroupReturn:"), names.get());
    }
    static void onCancel(Object* self, SEL, Object*) {
        if (auto delegate = screen(self)->delegate_.lock())
            zn::guardedPerform(delegate, objc::sel("onMultiSelectGroupCancel"));
    }

    // Below the navigation bar, above the home indicator where the phone has one.
    static CGRect selectViewFrame() {
        const CGSize size = UIScreen::mainScreen()->bounds().size;
        auto window = UIApplication::sharedApplication()->keyWindow();
        const bool homeIndicator = window && window->safeAreaInsets().bottom > 0;
        return homeIndicator ? CGRect{{0, 88}, {size.width, size.height - 88 - 34}}
                             : CGRect{{0, 64}, {size.width, size.height - 64}};
    }
    static void initSelectView(Object* self, SEL) {
        objc::Class cls = selectViewClass.get();
        if (!cls) return;
        objc::guard([&] {
            Ref<> view = zn::guardedCall<Ref<>>(cls->createInstance(), objc::sel("initWithFrame:delegate:"),
                                                selectViewFrame(), self)
                             .value_or(nullptr);
            screen(self)->selectView_ = objc::cast<UIView>(view);
            auto* v = screen(self)->selectView_.get();
            if (!v) return;
            if (objc::respondsToSelector(v, objc::sel("setM_uiGroupScene:")))
                setValueForKey(v, NSNumber::integer(kGroupScene).get(), "m_uiGroupScene");
            if (objc::respondsToSelector(v, objc::sel("setM_bMultiSelect:")))
                setValueForKey(v, NSNumber::boolean(true).get(), "m_bMultiSelect");
            zn::guardedPerform(v, objc::sel("initData:"), kGroupScene);
            zn::guardedPerform(v, objc::sel("initView"));
            screen(self)->view()->addSubview(v);
        });
    }
};

objc::Class WCPLMultiSelectGroupsViewController::staticClass() {
    using M = GroupFilterMethods;
    static const objc::Class cls =
        objc::ClassBuilder<WCPLMultiSelectGroupsViewController>("WCPLMultiSelectGroupsViewController",
                                                                UIViewController::staticClass())
            .method("initWithBlackList:", M::initWithBlackList)
            .method("delegate", M::delegate)
            .method("setDelegate:", M::setDelegate)
            .method("getViewController", M::getViewController)
            .method("supportedInterfaceOrientations", M::supportedInterfaceOrientations)
            .method("viewDidLoad", M::viewDidLoad)
            .method("viewWillAppear:", M::viewWillAppear)
            .method("initTitleArea", M::initTitleArea)
            .method("rightBarButtonWithSelectCount:", M::rightBarButtonWithSelectCount)
            .method("getTotalSelectCount", M::getTotalSelectCount)
            .method("onSelectContact:", M::onSelectContact)
            .method("onDone:", M::onDone)
            .method("onCancel:", M::onCancel)
            .method("initSelectView", M::initSelectView)
            .get();
    return cls;
}

objc::Ref<WCPLMultiSelectGroupsViewController> WCPLMultiSelectGroupsViewController::make(NSArray* blackList) {
    auto controller = objc::cast<WCPLMultiSelectGroupsViewController>(staticClass()->createInstance());
    objc::send<Ref<>(objc::id)>(controller.get(), "initWithBlackList:", blackList);
    return controller;
}

namespace {
[[maybe_unused]] const objc::Class registered = WCPLMultiSelectGroupsViewController::staticClass();
}  // namespace
