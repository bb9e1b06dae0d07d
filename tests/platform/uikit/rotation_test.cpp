#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/rotation.h"
#include "platform/uikit/testing.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;

namespace {

// Notes the turns a controller hears of, under its title.
objc::Class turnRecorder() {
    static const objc::Class cls =
        objc::ClassBuilder<UIViewController>("TurnRecorder", UIViewController::staticClass())
            .method(
                "willRotateToInterfaceOrientation:duration:",
                +[](objc::Object* self, objc::SEL, long to, double) {
                    journal().push_back(static_cast<UIViewController*>(self)->title() + " will " +
                                        std::to_string(to));
                })
            .method(
                "viewWillTransitionToSize:withTransitionCoordinator:",
                +[](objc::Object* self, objc::SEL, CGSize size, objc::Object*) {
                    journal().push_back(static_cast<UIViewController*>(self)->title() + " size " +
                                        std::to_string(static_cast<int>(size.width)));
                })
            .method(
                "didRotateFromInterfaceOrientation:",
                +[](objc::Object* self, objc::SEL, long from) {
                    journal().push_back(static_cast<UIViewController*>(self)->title() + " did " +
                                        std::to_string(from));
                })
            .get();
    return cls;
}

objc::Ref<UIViewController> recorder(std::string_view title) {
    auto c = UIViewController::make(turnRecorder());
    c->setTitle(title);
    return c;
}

TEST(Rotation, ControllersOnScreenHearOfATurnAndFullScreenViewsTakeTheTurnedSize) {
    auto root = recorder("root"), top = recorder("top"), offScreen = recorder("hidden");
    auto nav = UINavigationController::make(root);
    auto window = uikit::testing::showInWindow(nav);
    nav->push(top, false);
    auto hiddenWindow = UIWindow::make();
    hiddenWindow->setRootViewController(offScreen);
    CGSize portrait = window->bounds().size;
    journal().clear();  // only what the turn itself sends

    uikit::rotateInterface(UIInterfaceOrientation::landscapeRight);
    EXPECT_THAT(journal(),
                ElementsAre("top will 3", "top size " + std::to_string(static_cast<int>(portrait.height)),
                            "top did 1"))
        << "the root under the top screen and the hidden window's controller are not on screen";
    journal().clear();
    EXPECT_EQ(uikit::interfaceOrientation(), UIInterfaceOrientation::landscapeRight);
    EXPECT_EQ(window->bounds().size, (CGSize{portrait.height, portrait.width}));
    EXPECT_EQ(top->view()->bounds().size, window->bounds().size);
    EXPECT_EQ(hiddenWindow->bounds().size, portrait);

    uikit::rotateInterface(UIInterfaceOrientation::landscapeLeft);  // sideways to sideways: no resize
    EXPECT_EQ(window->bounds().size, (CGSize{portrait.height, portrait.width}));
    uikit::rotateInterface(UIInterfaceOrientation::landscapeLeft);
    EXPECT_THAT(journal(),
                ElementsAre("top will 4", "top size " + std::to_string(static_cast<int>(portrait.height)),
                            "top did 3"))
        << "a turn to where it already is says nothing";
}

}  // namespace
