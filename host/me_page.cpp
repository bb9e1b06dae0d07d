#include "host/me_page.h"

#include <algorithm>

#include "host/account.h"
#include "host/head_image_view.h"
#include "host/host_class.h"
#include "platform/uikit/label.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/table_view_cell.h"

namespace host {
namespace {

constexpr double kHeadSide = 64, kHeaderHeight = 120, kEdge = 20;
constexpr const char* kSettingsScreenClass = "NewSettingViewController";

objc::Ref<UIView> makeHeadImage(CContact* self) {
    if (!MMHeadImageView::staticClass()) return UIImageView::make(nullptr);
    return MMHeadImageView::make(self ? self->userName.get() : nullptr,
                                 self ? self->headImageUrl.get() : nullptr, false);
}

}  // namespace

struct MePageMethods {
    static MeViewController* page(objc::Object* self) { return static_cast<MeViewController*>(self); }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(MeViewController::staticClass(), self, cmd);
        MeViewController* p = page(self);
        auto view = p->view();
        view->setBackgroundColor(UIColor::white(1));
        objc::Ref<CContact> me = currentAccount() ? currentAccount()->selfContact() : nullptr;
        p->headImageView_ = makeHeadImage(me.get());
        p->headImageView_->setTag(kProfileHeadImageTag);
        p->nameLabel_ = UILabel::make(me ? me->displayName() : std::string());
        p->nameLabel_->setFont(UIFont::boldSystemFont(20));
        p->tableView_ = UITableView::make({});
        p->tableView_->setDataSource(self);
        p->tableView_->setDelegate(self);
        for (UIView* part : {p->headImageView_.get(), static_cast<UIView*>(p->nameLabel_.get()),
                             static_cast<UIView*>(p->tableView_.get())})
            view->addSubview(part);
    }
    static void viewWillLayoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(MeViewController::staticClass(), self, cmd);
        MeViewController* p = page(self);
        auto view = p->view();
        CGSize size = view->bounds().size;
        UIEdgeInsets safe = view->safeAreaInsets();
        double top = safe.top + (kHeaderHeight - kHeadSide) / 2;
        p->headImageView_->setFrame({{kEdge, top}, {kHeadSide, kHeadSide}});
        p->nameLabel_->setFrame(
            {{kEdge * 2 + kHeadSide, top + kHeadSide / 2 - 12}, {size.width - 3 * kEdge - kHeadSide, 24}});
        double tableTop = safe.top + kHeaderHeight;
        p->tableView_->setFrame(
            {{0, tableTop}, {size.width, std::max(0.0, size.height - safe.bottom - tableTop)}});
    }

    static long numberOfRows(objc::Object*, objc::SEL, objc::Object*, long) { return 1; }
    static objc::Ref<UITableViewCell> cellForRow(objc::Object*, objc::SEL, objc::Object*, objc::Object*) {
        auto cell = UITableViewCell::make("MeRow");
        cell->textLabel()->setText(kSettingsRowTitle);
        return cell;
    }
    // The settings screen is the app's own; a release without it does nothing here.
    static void didSelectRow(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
        objc::Class settings = objc::getClass(kSettingsScreenClass);
        auto navigation = page(self)->navigationController();
        if (settings && navigation) navigation->push(UIViewController::make(settings).get());
    }
};

objc::Class MeViewController::staticClass() {
    using M = MePageMethods;
    static const objc::Class cls = HostClass<MeViewController>(kClassName, UIViewController::staticClass())
                                       .method("viewDidLoad", M::viewDidLoad)
                                       .method("viewWillLayoutSubviews", M::viewWillLayoutSubviews)
                                       .method("tableView:numberOfRowsInSection:", M::numberOfRows)
                                       .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
                                       .method("tableView:didSelectRowAtIndexPath:", M::didSelectRow)
                                       .get();
    return cls;
}

objc::Ref<MeViewController> MeViewController::make() {
    auto page = objc::cast<MeViewController>(UIViewController::make(requireClass<MeViewController>()));
    page->setTitle(kMeTitle);
    return page;
}

}  // namespace host
