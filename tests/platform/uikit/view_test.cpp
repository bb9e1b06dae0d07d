#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/dispatch/run_loop.h"
#include "platform/foundation/nsarray.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/application.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/button.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/view_tree.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;

namespace {

// A view that notes its moves and layout passes by tag.
class NotingView : public UIView {
public:
    static objc::Class staticClass() {
        static const objc::Class cls = objc::ClassBuilder<NotingView>("NotingView", UIView::staticClass())
                                           .method("willMoveToSuperview:", noteWith)
                                           .method("didMoveToSuperview", note)
                                           .method("willMoveToWindow:", noteWith)
                                           .method("didMoveToWindow", note)
                                           .method("layoutSubviews", note)
                                           .method("canBecomeFirstResponder", yes)
                                           .get();
        return cls;
    }
    static objc::Ref<UIView> make(long tag, CGRect frame = {{0, 0}, {100, 100}}) {
        auto view = UIView::make(frame, staticClass());
        view->setTag(tag);
        return view;
    }

private:
    static void note(objc::Object* self, objc::SEL cmd) {
        journal().push_back(std::to_string(static_cast<UIView*>(self)->tag()) + " " + std::string(objc::selName(cmd)));
    }
    static void noteWith(objc::Object* self, objc::SEL cmd, objc::Object*) { note(self, cmd); }
    static bool yes(objc::Object*, objc::SEL) { return true; }
};

class Views : public testing::Test {
protected:
    void SetUp() override {
        window = uikit::testing::showInWindow(UIViewController::make());
        journal().clear();
    }
    objc::Ref<UIWindow> window;
};

TEST_F(Views, MovingIntoAWindowTellsTheWholeSubtreeAndOnlyThenTheSuperviewMove) {
    auto parent = NotingView::make(1), child = NotingView::make(2);
    parent->addSubview(child);
    EXPECT_THAT(journal(), ElementsAre("2 willMoveToSuperview:", "2 didMoveToSuperview"));
    journal().clear();
    window->addSubview(parent);
    EXPECT_THAT(journal(), ElementsAre("1 willMoveToSuperview:", "1 willMoveToWindow:", "2 willMoveToWindow:",
                                       "1 didMoveToWindow", "2 didMoveToWindow", "1 didMoveToSuperview"));
    EXPECT_EQ(child->window(), window);
    journal().clear();
    parent->removeFromSuperview();
    EXPECT_THAT(journal(), ElementsAre("1 willMoveToSuperview:", "1 willMoveToWindow:", "2 willMoveToWindow:",
                                       "1 didMoveToWindow", "2 didMoveToWindow", "1 didMoveToSuperview"));
    EXPECT_FALSE(child->window());
    EXPECT_EQ(child->superview(), parent);
}

TEST_F(Views, SubviewsKeepTheirOrderAndAViewHasOneSuperview) {
    auto a = UIView::make(), b = UIView::make(), c = UIView::make(), other = UIView::make();
    auto root = UIView::make();
    root->addSubview(a);
    root->addSubview(b);
    root->insertSubview(c, 0);
    EXPECT_THAT(root->subviews(), ElementsAre(c, a, b));
    root->bringSubviewToFront(c);
    root->sendSubviewToBack(b);
    EXPECT_THAT(root->subviews(), ElementsAre(b, a, c));
    other->addSubview(a);
    EXPECT_THAT(root->subviews(), ElementsAre(b, c));
    EXPECT_EQ(a->superview(), other);
    a->addSubview(other);
    EXPECT_FALSE(other->superview()) << "a view cannot go inside its own subtree";
    EXPECT_EQ(objc::send<objc::Ref<NSArray>>(root.get(), "subviews")->count(), 2u);

    auto noting = NotingView::make(4);
    root->addSubview(noting);
    journal().clear();
    root->insertSubview(noting, 0);
    EXPECT_THAT(root->subviews(), ElementsAre(noting, b, c));
    EXPECT_THAT(journal(), ElementsAre()) << "re-adding only reorders";
}

TEST_F(Views, ViewWithTagSearchesDepthFirstIncludingItself) {
    auto root = NotingView::make(1);
    auto branch = NotingView::make(2), leaf = NotingView::make(3), late = NotingView::make(3);
    root->addSubview(branch);
    branch->addSubview(leaf);
    root->addSubview(late);
    EXPECT_EQ(root->viewWithTag(1), root);
    EXPECT_EQ(root->viewWithTag(3), leaf);
    EXPECT_FALSE(branch->viewWithTag(4));
    EXPECT_TRUE(leaf->isDescendantOfView(root));
    EXPECT_FALSE(root->isDescendantOfView(leaf));
}

TEST_F(Views, FrameFollowsCenterBoundsAndTransform) {
    auto view = UIView::make({{10, 20}, {100, 50}});
    EXPECT_EQ(view->center(), (CGPoint{60, 45}));
    EXPECT_EQ(view->bounds(), (CGRect{{0, 0}, {100, 50}}));
    view->setTransform(CGAffineTransformMakeScale(2, 2));
    EXPECT_EQ(view->frame(), (CGRect{{-40, -5}, {200, 100}}));
    EXPECT_EQ(view->bounds().size, (CGSize{100, 50})) << "a transform leaves the bounds alone";
    view->setTransform(CGAffineTransformIdentity);
    view->setCenter({0, 0});
    EXPECT_EQ(view->frame(), (CGRect{{-50, -25}, {100, 50}}));
}

TEST_F(Views, PointsConvertThroughOffsetsScrollingAndScale) {
    auto outer = UIView::make({{10, 10}, {300, 300}}), inner = UIView::make({{20, 30}, {100, 100}});
    window->addSubview(outer);
    outer->addSubview(inner);
    EXPECT_EQ(inner->convertPointToView({1, 2}, nullptr), (CGPoint{31, 42}));
    EXPECT_EQ(inner->convertPointFromView({31, 42}, nullptr), (CGPoint{1, 2}));
    outer->setBounds({{0, 100}, {300, 300}});  // scrolled down by 100
    EXPECT_EQ(inner->convertPointToView({1, 2}, outer->superview()), (CGPoint{31, -58}));
    inner->setTransform(CGAffineTransformMakeScale(2, 2));
    EXPECT_EQ(inner->convertPointToView({50, 50}, outer), (CGPoint{70, 80})) << "the centre stays put";
    EXPECT_EQ(inner->convertPointToView({60, 50}, outer), (CGPoint{90, 80}));
    auto sibling = UIView::make({{0, 0}, {10, 10}});
    outer->addSubview(sibling);
    EXPECT_EQ(sibling->convertPointFromView({50, 50}, inner), (CGPoint{70, 80}));
}

TEST_F(Views, HitTestingFindsTheFrontmostInteractiveView) {
    auto back = UIView::make({{0, 0}, {200, 200}}), front = UIView::make({{0, 0}, {100, 100}});
    window->addSubview(back);
    window->addSubview(front);
    EXPECT_EQ(window->hitTest({50, 50}), front);
    EXPECT_EQ(window->hitTest({150, 150}), back);
    for (auto hide : {+[](UIView* v) { v->setHidden(true); }, +[](UIView* v) { v->setAlpha(0); },
                      +[](UIView* v) { v->setUserInteractionEnabled(false); }}) {
        auto fresh = UIView::make({{0, 0}, {100, 100}});
        window->addSubview(fresh);
        hide(fresh);
        EXPECT_EQ(window->hitTest({50, 50}), front);
    }
    auto outside = UIView::make({{300, 300}, {10, 10}});
    back->addSubview(outside);
    EXPECT_EQ(window->hitTest({305, 305}), window->rootViewController()->view()) << "subviews outside their superview are not hit";
}

TEST_F(Views, ANewViewInAWindowIsLaidOutOnTheNextTurn) {
    auto parent = NotingView::make(1), child = NotingView::make(2);
    parent->addSubview(child);
    window->addSubview(parent);
    journal().clear();
    dispatch::advance(0);
    EXPECT_THAT(journal(), ElementsAre("1 layoutSubviews", "2 layoutSubviews"));
}

TEST_F(Views, LayoutRunsOnTheMainQueueOrWhenForced) {
    auto view = NotingView::make(7, {{0, 0}, {10, 10}});
    window->addSubview(view);
    view->layoutIfNeeded();
    journal().clear();
    view->setFrame({{0, 0}, {20, 20}});
    EXPECT_TRUE(view->needsLayout());
    EXPECT_THAT(journal(), ElementsAre());
    dispatch::advance(0);
    EXPECT_THAT(journal(), ElementsAre("7 layoutSubviews"));
    view->setFrame({{5, 5}, {20, 20}});
    dispatch::advance(0);
    EXPECT_THAT(journal(), ElementsAre("7 layoutSubviews")) << "moving without resizing needs no layout";
    view->setNeedsLayout();
    view->layoutIfNeeded();
    view->layoutIfNeeded();
    EXPECT_THAT(journal(), ElementsAre("7 layoutSubviews", "7 layoutSubviews"));
}

TEST_F(Views, SafeAreaIsWhatTheViewOverlapsOfTheWindowsInsets) {
    UIEdgeInsets screen = UIScreen::mainScreen()->safeAreaInsets();
    EXPECT_EQ(window->safeAreaInsets(), screen);
    auto top = UIView::make({{0, 0}, {100, 100}}), middle = UIView::make({{0, 300}, {100, 100}});
    window->addSubview(top);
    window->addSubview(middle);
    EXPECT_EQ(top->safeAreaInsets(), (UIEdgeInsets{screen.top, 0, 0, 0}));
    EXPECT_EQ(middle->safeAreaInsets(), UIEdgeInsets{});
    EXPECT_EQ(UIView::make({{0, 0}, {10, 10}})->safeAreaInsets(), UIEdgeInsets{}) << "no window, no insets";
}

TEST_F(Views, LayerPropertiesReadBackAndClippingIsTheLayers) {
    auto view = UIView::make();
    CALayer* layer = view->layer();
    layer->setCornerRadius(8);
    layer->setBorderWidth(1);
    layer->setBorderColor(UIColor::named("redColor"));
    layer->setShadowOpacity(0.5f);
    layer->setShadowOffset({0, 2});
    view->setClipsToBounds(true);
    EXPECT_EQ(layer->cornerRadius(), 8);
    EXPECT_EQ(layer->borderColor()->rgba(), (RGBAColor{1, 0, 0, 1}));
    EXPECT_EQ(layer->shadowOffset(), (CGSize{0, 2}));
    EXPECT_TRUE(layer->masksToBounds());
    auto sub = CALayer::make();
    layer->addSublayer(sub);
    EXPECT_EQ(sub->superlayer().get(), layer);
    sub->removeFromSuperlayer();
    EXPECT_TRUE(layer->sublayers().empty());
    layer->addAnimation(NSString::make("fade"), "opacity");
    layer->addAnimation(NSString::make("fade again"), "opacity");
    EXPECT_THAT(layer->animationKeys(), ElementsAre("opacity"));
    EXPECT_EQ(stringValue(layer->animationForKey("opacity")), "fade again");
    layer->removeAnimationForKey("opacity");
    EXPECT_FALSE(layer->animationForKey("opacity"));
}

TEST_F(Views, ResponderChainRunsViewControllerSuperviewWindowApplication) {
    auto controller = UIViewController::make();
    window->rootViewController()->view()->addSubview(controller->view());
    auto button = NotingView::make(1);
    controller->view()->addSubview(button);
    std::vector<std::string> chain;
    for (auto r = objc::Ref<UIResponder>(button); r; r = r->nextResponder())
        chain.emplace_back(objc::className(r));
    EXPECT_THAT(chain, ElementsAre("NotingView", "UIView", "UIViewController", "UIView", "UIViewController",
                                   "UIWindow", "UIApplication"));

    auto other = NotingView::make(2);
    EXPECT_TRUE(button->becomeFirstResponder());
    EXPECT_TRUE(other->becomeFirstResponder());
    EXPECT_FALSE(button->isFirstResponder());
    EXPECT_EQ(uikit::firstResponder(), other);
    EXPECT_FALSE(UIView::make()->becomeFirstResponder()) << "a plain view cannot";
}

// Notes the style it had and the style it has now whenever the interface style changes.
void noteStyleChange(objc::Object* self, objc::SEL, objc::Object* previous) {
    auto was = objc::cast<UITraitCollection>(previous)->userInterfaceStyle();
    auto now = static_cast<UIViewController*>(self)->traitCollection()->userInterfaceStyle();
    journal().push_back(std::to_string(static_cast<long>(was)) + "->" + std::to_string(static_cast<long>(now)));
}

TEST_F(Views, AStyleChangeReachesControllersOnScreenAndOverridesWin) {
    objc::Class watcherClass = objc::defineClass("StyleWatcher", UIViewController::staticClass());
    objc::addMethod(watcherClass, objc::sel("traitCollectionDidChange:"), noteStyleChange);
    auto watcher = UIViewController::make(watcherClass);
    window->rootViewController()->present(watcher);
    auto* app = UIApplication::sharedApplication();
    app->setInterfaceStyle(UIUserInterfaceStyle::dark);
    app->setInterfaceStyle(UIUserInterfaceStyle::dark);
    EXPECT_THAT(journal(), ElementsAre("1->2"));
    EXPECT_EQ(UIColor::named("labelColor")->rgba(), (RGBAColor{1, 1, 1, 1}));

    auto inner = UIView::make();
    watcher->view()->addSubview(inner);
    watcher->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::light);
    EXPECT_EQ(inner->traitCollection()->userInterfaceStyle(), UIUserInterfaceStyle::light);
    inner->setOverrideUserInterfaceStyle(UIUserInterfaceStyle::dark);
    EXPECT_EQ(inner->traitCollection()->userInterfaceStyle(), UIUserInterfaceStyle::dark);
    app->setInterfaceStyle(UIUserInterfaceStyle::light);
}

TEST(ViewTree, ShowsClassFrameStateAndTextIndentedByDepth) {
    auto root = UIView::make({{0, 0}, {200, 100}});
    auto label = UILabel::make("Hello", {{10, 10}, {50, 20}});
    auto button = UIButton::make();
    button->setTitle("Send");
    button->setFrame({{10, 40}, {60, 30}});
    auto ghost = UIView::make({{0, 0}, {1, 1}});
    ghost->setHidden(true);
    ghost->setTag(9);
    root->addSubview(label);
    root->addSubview(button);
    label->addSubview(ghost);
    EXPECT_EQ(uikit::describeViewTree(root),
              "UIView {0,0,200,100}\n"
              "  UILabel {10,10,50,20} \"Hello\"\n"
              "    UIView {0,0,1,1} hidden tag=9\n"
              "  UIButton {10,40,60,30} \"Send\"\n");
}

TEST(Application, StateChangesPostThePlatformsNotificationsInOrder) {
    std::vector<std::string> posted;
    auto token = NSNotificationCenter::defaultCenter()->addObserver(std::nullopt, UIApplication::sharedApplication(),
                                                                     [&](NSNotification* n) {
                                                                         posted.push_back(n->name()->utf8());
                                                                     });
    auto* app = UIApplication::sharedApplication();
    app->enterBackground();
    EXPECT_EQ(app->applicationState(), UIApplicationState::background);
    app->enterBackground();
    app->enterForeground();
    EXPECT_EQ(app->applicationState(), UIApplicationState::active);
    app->receiveMemoryWarning();
    EXPECT_THAT(posted, ElementsAre(UIApplicationWillResignActiveNotification, UIApplicationDidEnterBackgroundNotification,
                                    UIApplicationWillEnterForegroundNotification, UIApplicationDidBecomeActiveNotification,
                                    UIApplicationDidReceiveMemoryWarningNotification));
    NSNotificationCenter::defaultCenter()->removeObserver(token);
}

TEST(Application, KeyWindowAndCaptureState) {
    auto first = uikit::testing::showInWindow(UIViewController::make());
    auto second = UIWindow::make();
    EXPECT_EQ(UIApplication::sharedApplication()->keyWindow(), first);
    EXPECT_TRUE(second->isHidden());
    second->makeKeyAndVisible();
    EXPECT_TRUE(second->isKeyWindow());
    EXPECT_FALSE(first->isKeyWindow());
    EXPECT_THAT(UIApplication::sharedApplication()->windows(), testing::IsSupersetOf({first, second}));

    int changes = 0;
    auto token = NSNotificationCenter::defaultCenter()->addObserver(UIScreenCapturedDidChangeNotification, nullptr,
                                                                     [&](NSNotification*) { ++changes; });
    UIScreen::mainScreen()->setCaptured(true);
    UIScreen::mainScreen()->setCaptured(true);
    EXPECT_TRUE(objc::send<bool>(UIScreen::mainScreen(), "isCaptured"));
    UIScreen::mainScreen()->setCaptured(false);
    EXPECT_EQ(changes, 2);
    NSNotificationCenter::defaultCenter()->removeObserver(token);
}

}  // namespace
