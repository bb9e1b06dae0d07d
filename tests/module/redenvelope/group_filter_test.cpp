// The group filter with the module loaded into the stand-in host, opened as the utilities page opens it:
// with the stored list, in the host's navigation controller, the page as delegate storing what Done returns.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/contact_select_view.h"
#include "host/host.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/uikit/attributed_string.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/font.h"
#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_item.h"
#include "platform/uikit/testing.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kBlackList = "com.zephyrnook.redEnvelop.blackList";
const std::string kHiking = "20431@chatroom", kFamily = "58812@chatroom";

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

std::vector<std::string> names(const objc::Object* list) {
    std::vector<std::string> all;
    if (auto* array = objc::cast<NSArray>(const_cast<objc::Object*>(list)))
        for (const auto& item : array->items()) all.push_back(stringValue(item).value_or("?"));
    return all;
}

// The utilities page's part: Done stores the list and saves, Cancel stores nothing; both dismiss.
int cancels = 0;
void onReturn(objc::Object*, objc::SEL, objc::Object* list) {
    defaults().setObject(list, kBlackList);
    defaults().synchronize();
    uikit::testing::topController()->dismiss(false);
}
void onCancel(objc::Object*, objc::SEL) {
    ++cancels;
    uikit::testing::topController()->dismiss(false);
}

class GroupFilter : public ::testing::Test {
protected:
    void SetUp() override { dispatch::useVirtualClock(); }
    void start(host::LeftOut leftOut = {}) {
        host::Description description = host::standardDescription();
        description.leftOut = std::move(leftOut);
        app_ = std::make_unique<host::Host>(std::move(description));
        ASSERT_NE(dlopen(ZN_MODULE_PATH, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
        objc::Class page = objc::defineClass("UtilitiesPageStandIn", objc::rootClass());
        objc::addMethod(page, objc::sel("onMultiSelectGroupReturn:"), onReturn);
        objc::addMethod(page, objc::sel("onMultiSelectGroupCancel"), onCancel);
        page_ = page->createInstance();
    }
    void open() {
        objc::Ref<> stored = defaults().arrayForKey(kBlackList);
        screen_ = objc::cast<UIViewController>(objc::send<objc::Ref<>(objc::id)>(
            objc::getClass("WCPLMultiSelectGroupsViewController")->createInstance(),
            "initWithBlackList:", stored ? stored.get() : NSArray::make().get()));
        objc::send<void(objc::id)>(screen_.get(), "setDelegate:", page_.get());
        objc::Class hosts = objc::getClass("MMUINavigationController");
        auto navigation = UINavigationController::make(screen_.get(),
                                                       hosts ? hosts : UINavigationController::staticClass());
        app_->navigation().present(navigation.get(), false);
        app_->window().layoutIfNeeded();
    }
    host::ContactSelectView* picker() {
        for (const auto& view : screen_->view()->subviews())
            if (auto* found = objc::cast<host::ContactSelectView>(view.get())) return found;
        return nullptr;
    }
    void tapGroup(long row) { uikit::testing::tapRow(picker()->tableView(), row); }
    std::string rightButton() { return screen_->navigationItem()->rightBarButtonItem()->title(); }
    void done() { screen_->navigationItem()->rightBarButtonItem()->sendAction(); }
    void cancel() { screen_->navigationItem()->leftBarButtonItem()->sendAction(); }
    std::vector<std::string> stored() { return names(defaults().objectForKey(kBlackList)); }

    std::unique_ptr<host::Host> app_;
    objc::Ref<> page_;
    objc::Ref<UIViewController> screen_;
};

TEST_F(GroupFilter, OpensOnTheGroupsWithTheStoredOnesChosen) {
    start();
    defaults().setObject(NSArray::make({NSString::make(kFamily), NSString::make("99999@chatroom")}).get(),
                         kBlackList);
    open();
    EXPECT_EQ(screen_->title(), "黑名单");
    auto font = objc::cast<UIFont>(
        screen_->navigationController()->navigationBar()->titleTextAttributes()->objectForKey(
            NSFontAttributeName));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->pointSize(), 17);
    EXPECT_EQ(screen_->navigationItem()->leftBarButtonItem()->title(), "取消");
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->groupScene, host::kGroupChatScene);
    EXPECT_TRUE(picker()->multiSelect);
    EXPECT_EQ(picker()->contacts().size(), 2u);
    EXPECT_TRUE(picker()->isSelected(app_->contact(kFamily).get()));
    EXPECT_EQ(rightButton(), "确定(1)") << "the group the host no longer knows is not counted";
}

TEST_F(GroupFilter, DoneStoresTheChosenGroupsAndDropsUnknownNames) {
    start();
    defaults().setObject(NSArray::make({NSString::make(kFamily), NSString::make("99999@chatroom")}).get(),
                         kBlackList);
    open();
    tapGroup(0);
    EXPECT_EQ(rightButton(), "确定(2)");
    done();
    EXPECT_THAT(stored(), ElementsAre(kFamily, kHiking));
    EXPECT_EQ(app_->navigation().presentedViewController(), nullptr) << "dismissed";
}

TEST_F(GroupFilter, DoneWithNothingChosenStoresAnEmptyList) {
    start();
    defaults().setObject(NSArray::make({NSString::make(kFamily)}).get(), kBlackList);
    open();
    tapGroup(1);  // the family group, chosen before: now not
    EXPECT_EQ(rightButton(), "确定");
    done();
    ASSERT_NE(defaults().arrayForKey(kBlackList), nullptr);
    EXPECT_THAT(stored(), IsEmpty());
}

TEST_F(GroupFilter, CancelStoresNothing) {
    start();
    defaults().setObject(NSArray::make({NSString::make(kFamily)}).get(), kBlackList);
    open();
    tapGroup(0);
    cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_THAT(stored(), ElementsAre(kFamily));
}

TEST_F(GroupFilter, AppearingAgainKeepsWhatTheUserChanged) {
    start();
    defaults().setObject(NSArray::make({NSString::make(kFamily)}).get(), kBlackList);
    open();
    tapGroup(1);  // unchosen
    screen_->beginAppearanceTransition(false, false);
    screen_->endAppearanceTransition();
    screen_->beginAppearanceTransition(true, false);
    screen_->endAppearanceTransition();
    EXPECT_FALSE(picker()->isSelected(app_->contact(kFamily).get()));
    EXPECT_EQ(rightButton(), "确定");
}

TEST_F(GroupFilter, WithoutTheHostsPickerDoneKeepsTheList) {
    start(host::LeftOut{{"ContactSelectView"}, {}, {}});
    defaults().setObject(NSArray::make({NSString::make(kFamily)}).get(), kBlackList);
    open();
    EXPECT_EQ(rightButton(), "确定") << "nothing could be chosen";
    done();
    EXPECT_THAT(stored(), ElementsAre(kFamily));
}

TEST_F(GroupFilter, WithoutTheAppsBarButtonsThePlatformsServe) {
    start(host::LeftOut{{"MMUICommonUtil", "MMUINavigationController"}, {}, {}});
    open();
    EXPECT_EQ(screen_->navigationItem()->leftBarButtonItem()->title(), "取消");
    EXPECT_EQ(screen_->navigationItem()->rightBarButtonItem()->style(), UIBarButtonItemStyle::done);
    tapGroup(0);
    EXPECT_EQ(rightButton(), "确定(1)");
    done();
    EXPECT_THAT(stored(), ElementsAre(kHiking));
}

TEST_F(GroupFilter, TheEnvelopesOfAFilteredGroupAreLeftAlone) {
    start();
    defaults().setBool(true, "com.zephyrnook.redEnvelop.autoReceive.enabled");
    open();
    tapGroup(0);
    done();
    app_->addEnvelope(host::fromMember(kHiking, "wxid_chen02"), host::envelope("1000039901"));
    EXPECT_THAT(app_->envelopeLogic().queries(), IsEmpty());
    app_->addEnvelope(host::fromMember(kFamily, "wxid_wu04"), host::envelope("1000039902"));
    EXPECT_EQ(app_->envelopeLogic().queries().size(), 1u);
}

}  // namespace
