// The pages' small dialogs and their writes to the user defaults.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "module/settings/settings_helper.h"
#include "module/settings/ui_helper.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/clock.h"
#include "platform/dispatch/run_loop.h"
#include "platform/uikit/feedback_generator.h"
#include "platform/uikit/testing.h"

namespace {

using objc::Ref;

// Puts a plain controller in a window so the helpers have something to present on, on the virtual
// clock.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch::useVirtualClock();
        window_ = uikit::testing::showInWindow(page_.get());
    }

    Ref<UIViewController> page_ = UIViewController::make();
    Ref<UIWindow> window_;
};

TEST_F(Dialogs, InputAlertOffersTheValueAndAnswersWithTheTypedText) {
    std::vector<std::string> answers;
    // Title, message, initial value and placeholder go into the alert; the completion gets the
    // typed text.
    CSUIHelper::showInputAlert("延迟", "单位：秒", "3", "输入秒数", page_.get(),
                               [&](const std::string& text) { answers.push_back(text); });
    auto alert = uikit::testing::topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "延迟");
    EXPECT_EQ(alert->message(), "单位：秒");
    ASSERT_EQ(alert->textFields().size(), 1u);
    EXPECT_EQ(alert->textFields()[0]->text(), "3");
    EXPECT_EQ(alert->textFields()[0]->placeholder(), "输入秒数");
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "取消");
    EXPECT_EQ(alert->actions()[0]->style(), UIAlertActionStyle::cancel);
    EXPECT_EQ(alert->actions()[1]->title(), "确定");

    // Cancelling never calls the completion.
    uikit::testing::answerAlert("取消");
    EXPECT_TRUE(answers.empty());

    CSUIHelper::showInputAlert("延迟", "", "3", "", page_.get(),
                               [&](const std::string& text) { answers.push_back(text); });
    alert = uikit::testing::topAlert();
    // Clears the offered value so the answer is exactly the text typed next.
    alert->textFields()[0]->setText("");
    uikit::testing::typeInAlert(0, "15");
    uikit::testing::answerAlert("确定");
    EXPECT_EQ(answers, std::vector<std::string>{"15"});
    // Answering closes the alert.
    EXPECT_EQ(uikit::testing::topAlert(), nullptr);
}

TEST_F(Dialogs, WithoutAControllerNothingShows) {
    // With no controller nothing is shown, and the completion never runs, so FAIL would trip if it
    // did.
    CSUIHelper::showInputAlert("延迟", "", "", "", nullptr, [](const std::string&) { FAIL(); });
    CSUIHelper::showCopySuccessToast(nullptr);
    EXPECT_EQ(uikit::testing::topAlert(), nullptr);
}

// As at every runtime face, an argument of the wrong kind makes the call do nothing and raise nothing.
TEST_F(Dialogs, AnArgumentOfTheWrongKindShowsNothing) {
    using objc::id;
    Ref<> text = NSString::make("延迟"), number = NSNumber::integer(3);
    Ref<> completion = Block<void(objc::Object*)>::make([](objc::Object*) { FAIL(); });
    // Called through the runtime selector, so the argument kinds are not checked when compiling
    // and the helper's own checks are what is tested.
    const char* input =
        "showInputAlertWithTitle:message:initialValue:placeholder:inViewController:completion:";
    struct Case {
        const char* what;
        id title, message, initial, placeholder, controller, done;
    };
    const Case cases[] = {
        {"a number as title", number.get(), text.get(), text.get(), text.get(), page_.get(),
         completion.get()},
        {"a number as message", text.get(), number.get(), text.get(), text.get(), page_.get(),
         completion.get()},
        {"a number as initial value", text.get(), text.get(), number.get(), text.get(), page_.get(),
         completion.get()},
        {"a number as placeholder", text.get(), text.get(), text.get(), number.get(), page_.get(),
         completion.get()},
        {"a string as controller", text.get(), text.get(), text.get(), text.get(), text.get(),
         completion.get()},
        {"a string as completion", text.get(), text.get(), text.get(), text.get(), page_.get(), text.get()},
    };
    // Each case swaps one argument for the wrong kind; none may throw or show an alert.
    for (const Case& c : cases) {
        EXPECT_NO_THROW(
            (objc::send<void(id, id, id, id, id, id)>(CSUIHelper::staticClass(), input, c.title, c.message,
                                                      c.initial, c.placeholder, c.controller, c.done)))
            << c.what;
        EXPECT_EQ(uikit::testing::topAlert(), nullptr) << c.what;
    }
    // A toast given a string for its controller must play no haptic either.
    const std::size_t impacts = UIImpactFeedbackGenerator::recordedImpacts().size();
    EXPECT_NO_THROW(objc::send<void(id)>(CSUIHelper::staticClass(), "showCopySuccessToast:", text.get()));
    EXPECT_EQ(uikit::testing::topAlert(), nullptr);
    EXPECT_EQ(UIImpactFeedbackGenerator::recordedImpacts().size(), impacts);
}

TEST_F(Dialogs, CopyToastTapsLightlyAndGoesAwayAfterEightTenths) {
    const std::size_t impacts = UIImpactFeedbackGenerator::recordedImpacts().size();
    CSUIHelper::showCopySuccessToast(page_.get());
    auto toast = uikit::testing::topAlert();
    ASSERT_NE(toast, nullptr);
    // The toast has an empty title and carries its text in the message.
    EXPECT_EQ(toast->title(), "");
    EXPECT_EQ(toast->message(), "已复制到剪贴板");
    ASSERT_EQ(UIImpactFeedbackGenerator::recordedImpacts().size(), impacts + 1);
    EXPECT_EQ(UIImpactFeedbackGenerator::recordedImpacts().back(), UIImpactFeedbackStyle::light);

    // Still shown at 0.79 s and gone at 0.81 s, so it is dismissed after about 0.8 s.
    dispatch::advance(0.79);
    EXPECT_EQ(uikit::testing::topAlert(), toast);
    dispatch::advance(0.02);
    EXPECT_EQ(uikit::testing::topAlert(), nullptr);
}

TEST_F(Dialogs, CopyToastsDelayedDismissalLeavesALaterAlertAlone) {
    CSUIHelper::showCopySuccessToast(page_.get());
    // Dismissed early, before its delay runs out.
    uikit::testing::topAlert()->dismiss(false);  // gone early, by someone else
    CSUIHelper::showInputAlert("昵称", "", "", "", page_.get(), [](const std::string&) {});
    auto later = uikit::testing::topAlert();
    // The toast's delayed dismissal fires here and must leave the newer alert in place.
    dispatch::advance(1);
    EXPECT_EQ(uikit::testing::topAlert(), later);
}

class SavedSettings : public ::testing::Test {
protected:
    // The real standard store, shared with every other test in the process.
    NSUserDefaults* store = NSUserDefaults::standardUserDefaults();
};

TEST_F(SavedSettings, ValuesAreSetAndAbsentOnesRemoveTheirKey) {
    store->setObject(NSString::make("旧").get(), "com.zephyrnook.test.b");
    CSSettingsHelper::saveValue(NSNumber::integer(3).get(), NSString::make("com.zephyrnook.test.a").get());
    // A nil value removes the key; a nil key in the next call changes nothing.
    CSSettingsHelper::saveValue(nullptr, NSString::make("com.zephyrnook.test.b").get(), true);
    CSSettingsHelper::saveValue(NSNumber::integer(1).get(), nullptr);
    EXPECT_EQ(store->integerForKey("com.zephyrnook.test.a"), 3);
    EXPECT_EQ(store->objectForKey("com.zephyrnook.test.b"), nullptr);

    CSSettingsHelper::saveSettings(
        NSDictionary::make({{NSString::make("com.zephyrnook.test.c"), NSString::make("丙")},
                            {NSString::make("com.zephyrnook.test.a"), objc::Ref<>(NSNull::null())}})
            .get(),
        true);
    // A dictionary sets each of its keys, and NSNull removes a key.
    EXPECT_EQ(stringValue(store->objectForKey("com.zephyrnook.test.c")), "丙");
    EXPECT_EQ(store->objectForKey("com.zephyrnook.test.a"), nullptr);
    // A nil dictionary leaves the stored values as they are.
    CSSettingsHelper::saveSettings(nullptr);
    EXPECT_EQ(stringValue(store->objectForKey("com.zephyrnook.test.c")), "丙");
}

}  // namespace
