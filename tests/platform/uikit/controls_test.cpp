#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/notification_center.h"
#include "platform/uikit/button.h"
#include "platform/uikit/image_view.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/text_view.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Notes every control action it receives, and answers text delegates with `allowsEdits`.
class ControlTarget : public objc::Object {
public:
    static objc::Class staticClass() {
        static const objc::Class cls =
            objc::ClassBuilder<ControlTarget>("ControlTarget", objc::rootClass())
                .method("pressed:", note)
                .method("changed", noteBare)
                .method("textField:shouldChangeCharactersInRange:replacementString:", allow)
                .method("textView:shouldChangeTextInRange:replacementText:", allow)
                .method("textViewDidChange:", note)
                .get();
        return cls;
    }
    static objc::Ref<ControlTarget> make() {
        return objc::cast<ControlTarget>(staticClass()->createInstance());
    }
    bool allowsEdits = true;

private:
    static void note(objc::Object*, objc::SEL cmd, objc::Object* sender) {
        journal().push_back(std::string(objc::selName(cmd)) + " " + std::string(objc::className(sender)));
    }
    static void noteBare(objc::Object*, objc::SEL cmd) { journal().emplace_back(objc::selName(cmd)); }
    static bool allow(objc::Object* self, objc::SEL, objc::Object*, NSRange, objc::Object*) {
        return static_cast<ControlTarget*>(self)->allowsEdits;
    }
};

class Controls : public testing::Test {
protected:
    void SetUp() override {
        window = drive::showInWindow(UIViewController::make());
        journal().clear();
    }
    void place(UIView* view, CGRect frame = {{20, 100}, {120, 44}}) {
        view->setFrame(frame);
        window->rootViewController()->view()->addSubview(view);
    }
    objc::Ref<UIWindow> window;
    objc::Ref<ControlTarget> target = ControlTarget::make();
};

TEST_F(Controls, AButtonSendsTouchUpInsideOnlyWhenEnabled) {
    auto button = UIButton::make();
    place(button);
    button->addTarget(target, objc::sel("pressed:"), UIControlEventTouchUpInside);
    button->addTarget(target, objc::sel("changed"), UIControlEventValueChanged);
    drive::tap(button);
    EXPECT_THAT(journal(), ElementsAre("pressed: UIButton"));
    button->setEnabled(false);
    drive::tap(button);
    EXPECT_THAT(journal(), ElementsAre("pressed: UIButton"));
}

// A view that answers "pressed:", to catch actions travelling up the responder chain.
objc::Ref<UIView> catchingView() {
    static const objc::Class cls =
        objc::ClassBuilder<UIView>("PressCatchingView", UIView::staticClass())
            .method("pressed:",
                    [](objc::Object*, objc::SEL, objc::Object* sender) {
                        journal().push_back("caught pressed: " + std::string(objc::className(sender)));
                    })
            .get();
    auto view = objc::cast<UIView>(cls->createInstance());
    objc::send<objc::Ref<>(CGRect)>(view.get(), "initWithFrame:", CGRect{{0, 80}, {390, 200}});
    return view;
}

TEST_F(Controls, ANilTargetIsTheFirstResponderUpTheChainButAGoneTargetIsNoOne) {
    auto container = catchingView();
    place(container, container->frame());
    auto button = UIButton::make();
    button->setFrame({{20, 20}, {120, 44}});
    container->addSubview(button);
    button->addTarget(nullptr, objc::sel("pressed:"), UIControlEventTouchUpInside);
    {
        auto shortLived = ControlTarget::make();
        button->addTarget(shortLived, objc::sel("pressed:"), UIControlEventTouchUpInside);
    }
    drive::tap(button);
    EXPECT_THAT(journal(), ElementsAre("caught pressed: UIButton"));
}

TEST_F(Controls, ALiftOutsideTheButtonIsNotAPress) {
    auto button = UIButton::make();
    place(button);
    button->addTarget(target, objc::sel("pressed:"), UIControlEventTouchUpInside);
    auto finger = drive::Finger::down(window, drive::centerInWindow(button));
    EXPECT_TRUE(button->isHighlighted());
    finger.moveTo({300, 600});
    finger.lift();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_THAT(journal(), ElementsAre());
}

TEST_F(Controls, ButtonTitlesFallBackToTheNormalState) {
    auto button = UIButton::make(UIButtonType::system);
    button->setTitle("Send");
    button->setTitle("Sent", UIControlStateSelected);
    EXPECT_EQ(button->titleForState(UIControlStateHighlighted), "Send");
    EXPECT_EQ(button->currentTitle(), "Send");
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Sent");
    EXPECT_EQ(button->titleLabel()->text(), "Sent");
    EXPECT_EQ(button->titleColorForState(UIControlStateNormal)->rgba(),
              UIColor::named("systemBlueColor")->rgba());
    EXPECT_EQ(button->state(), UIControlStateSelected);
}

TEST_F(Controls, ASwitchFlipsOnATapButNotWhenSetInCode) {
    auto toggle = UISwitch::make();
    place(toggle);
    toggle->addTarget(target, objc::sel("pressed:"), UIControlEventValueChanged);
    drive::tap(toggle);
    EXPECT_TRUE(toggle->isOn());
    toggle->setOn(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_THAT(journal(), ElementsAre("pressed: UISwitch"));
    EXPECT_EQ(toggle->bounds().size, (CGSize{51, 31}));
}

TEST_F(Controls, LabelsMeasureTheirTextAndFontChangesGoThroughTheRuntime) {
    auto label = UILabel::make("abcdefghij");
    label->setFont(UIFont::make(uikit::systemFontFace(UIFontWeightRegular), 10));
    label->sizeToFit();
    EXPECT_EQ(label->bounds().size, (CGSize{50, 12}));
    label->setNumberOfLines(0);
    EXPECT_EQ(label->sizeThatFits({30, 1000}), (CGSize{30, 24}));
    label->setFont(nullptr);
    EXPECT_EQ(label->font()->pointSize(), 17) << "nil brings back the default font";
    EXPECT_FALSE(label->isUserInteractionEnabled());
}

objc::Slot<void(objc::id)> previousSetFont;
void biggerFont(objc::Object* self, objc::SEL cmd, objc::Object* font) {
    auto* f = objc::cast<UIFont>(font);
    previousSetFont(self, cmd, f ? f->withSize(f->pointSize() * 2).get() : nullptr);
}

TEST_F(Controls, AHookOnLabelSetFontSeesEveryChange) {
    ASSERT_TRUE(objc::hookMessage("UILabel", "setFont:", biggerFont, previousSetFont));
    auto label = UILabel::make("x");
    label->setFont(UIFont::make(uikit::systemFontFace(UIFontWeightRegular), 10));
    EXPECT_EQ(label->font()->pointSize(), 20);
}

TEST_F(Controls, ImagesBySymbolNameOrRegisteredName) {
    auto symbol = UIImage::systemImage("gearshape.fill");
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->symbolName(), "gearshape.fill");
    EXPECT_FALSE(UIImage::systemImage("Not A Symbol"));
    EXPECT_FALSE(UIImage::named("avatar"));
    UIImage::registerNamed("avatar", UIImage::make({40, 40}, 2));
    auto view = UIImageView::make(UIImage::named("avatar"));
    EXPECT_EQ(view->bounds().size, (CGSize{40, 40}));
    EXPECT_EQ(view->image()->scale(), 2);
}

TEST_F(Controls, TypingIntoAFieldAsksTheDelegateAndReportsTheChange) {
    auto field = UITextField::make();
    field->setDelegate(target);
    field->addTarget(target, objc::sel("pressed:"), UIControlEventEditingChanged);
    int notified = 0;
    auto token = NSNotificationCenter::defaultCenter()->addObserver(
        UITextFieldTextDidChangeNotification, field, [&](NSNotification*) { ++notified; });
    drive::type(field, "你好");
    drive::type(field, "!");
    EXPECT_EQ(field->text(), "你好!");
    EXPECT_TRUE(field->isFirstResponder());
    target->allowsEdits = false;
    drive::type(field, "?");
    EXPECT_EQ(field->text(), "你好!");
    EXPECT_EQ(notified, 2);
    EXPECT_THAT(journal(), ElementsAre("pressed: UITextField", "pressed: UITextField"));
    NSNotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(Controls, ATappedFieldTakesTheFocusUnlessDisabled) {
    auto field = UITextField::make();
    place(field, {{20, 100}, {200, 32}});
    field->setEnabled(false);
    drive::tap(field);
    EXPECT_FALSE(field->isFirstResponder());
    field->setEnabled(true);
    drive::tap(field);
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(Controls, TextViewsTellTheirDelegateOfEachChangeUnlessReadOnly) {
    auto view = UITextView::make();
    view->setDelegate(target);
    drive::type(view, "hello");
    EXPECT_EQ(view->text(), "hello");
    EXPECT_THAT(journal(), ElementsAre("textViewDidChange: UITextView"));
    view->setEditable(false);
    view->resignFirstResponder();
    EXPECT_THROW(drive::type(view, "more"), std::logic_error);
    EXPECT_EQ(view->text(), "hello");
}

}  // namespace
