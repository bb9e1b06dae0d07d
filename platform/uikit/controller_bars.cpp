// What controllers show in bars: each controller's navigation item and toolbar items, and a navigation
// controller's bar and toolbar, laid out in its view. Added to the classes here, as a category would, and
// kept as associated objects so the controllers' own state stays as it was.
#include "platform/foundation/nsarray.h"
#include "platform/uikit/navigation_bar.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/toolbar.h"

namespace {

const char kNavigationItem = 0, kToolbarItems = 0, kNavigationBar = 0, kToolbar = 0;

// The object kept under `key`, made by `make` the first time it is asked for.
template <class T, class Make>
objc::Ref<T> keptOrMade(objc::Object* owner, const void* key, Make make) {
    if (auto kept = objc::cast<T>(objc::getAssociatedObject(owner, key))) return kept;
    objc::Ref<T> made = make();
    objc::setAssociatedObject(owner, key, made.get());
    return made;
}

objc::Ref<UINavigationItem> navigationItem(objc::Object* self, objc::SEL) {
    return keptOrMade<UINavigationItem>(self, &kNavigationItem, [self] {
        auto item = UINavigationItem::make();
        item->setOwner(static_cast<UIViewController*>(self));
        return item;
    });
}
// What the bars show changed: the navigation controller's view lays them out again, and the views of its
// screens, whose safe area may have changed with them.
void barsChanged(UINavigationController* navigation) {
    if (!navigation->isViewLoaded()) return;
    navigation->view()->setNeedsLayout();
    for (const auto& shown : navigation->viewControllers())
        if (shown->isViewLoaded()) shown->view()->setNeedsLayout();
}

objc::Ref<> toolbarItems(objc::Object* self, objc::SEL) {
    return objc::getAssociatedObject(self, &kToolbarItems);
}
void setToolbarItemsAnimated(objc::Object* self, objc::SEL, NSArray* items, bool) {
    objc::setAssociatedObject(self, &kToolbarItems, items);
    if (auto navigation = static_cast<UIViewController*>(self)->navigationController()) barsChanged(navigation);
}
void setToolbarItems(objc::Object* self, objc::SEL cmd, NSArray* items) {
    setToolbarItemsAnimated(self, cmd, items, false);
}

objc::Ref<UINavigationBar> navigationBar(objc::Object* self, objc::SEL) {
    return keptOrMade<UINavigationBar>(self, &kNavigationBar, [self] {
        auto bar = UINavigationBar::make();
        bar->setManagingController(static_cast<UINavigationController*>(self));
        return bar;
    });
}
objc::Ref<UIToolbar> toolbar(objc::Object* self, objc::SEL) {
    return keptOrMade<UIToolbar>(self, &kToolbar, [self] {
        auto bar = UIToolbar::make();
        bar->setManagingController(static_cast<UINavigationController*>(self));
        bar->setHidden(true);  // until a screen asks for it, as on the platform
        return bar;
    });
}

// Hiding either bar is hiding its view.
template <auto Bar>
struct BarHiding {
    static bool hidden(objc::Object* self, objc::SEL cmd) { return Bar(self, cmd)->isHidden(); }
    static void setHiddenAnimated(objc::Object* self, objc::SEL cmd, bool hide, bool) {
        Bar(self, cmd)->setHidden(hide);
        barsChanged(static_cast<UINavigationController*>(self));
    }
    static void setHidden(objc::Object* self, objc::SEL cmd, bool hide) {
        setHiddenAnimated(self, cmd, hide, false);
    }
    static void add(objc::Class cls, const std::string& name) {
        objc::addMethod(cls, objc::sel("is" + name + "Hidden"), hidden);
        objc::addMethod(cls, objc::sel("set" + name + "Hidden:"), setHidden);
        objc::addMethod(cls, objc::sel("set" + name + "Hidden:animated:"), setHiddenAnimated);
    }
};

bool install() {
    objc::Class controller = UIViewController::staticClass();
    objc::addMethod(controller, objc::sel("navigationItem"), navigationItem);
    objc::addMethod(controller, objc::sel("toolbarItems"), toolbarItems);
    objc::addMethod(controller, objc::sel("setToolbarItems:"), setToolbarItems);
    objc::addMethod(controller, objc::sel("setToolbarItems:animated:"), setToolbarItemsAnimated);
    objc::Class navigation = UINavigationController::staticClass();
    objc::addMethod(navigation, objc::sel("navigationBar"), navigationBar);
    objc::addMethod(navigation, objc::sel("toolbar"), toolbar);
    BarHiding<navigationBar>::add(navigation, "NavigationBar");
    BarHiding<toolbar>::add(navigation, "Toolbar");
    return true;
}

[[maybe_unused]] const bool installed = install();

// A navigation controller's view: it lays out the controller's bars in its layout pass.
struct UILayoutContainerView {
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(staticClass(), self, cmd);
        if (auto navigation = objc::cast<UINavigationController>(static_cast<UIView*>(self)->viewController()))
            navigation->layoutBars();
    }
    static objc::Class staticClass() {
        static const objc::Class cls = objc::ClassBuilder<UIView>("UILayoutContainerView", UIView::staticClass())
                                           .method("layoutSubviews", layoutSubviews)
                                           .get();
        return cls;
    }
};
[[maybe_unused]] const objc::Class layoutContainerViewClass = UILayoutContainerView::staticClass();

}  // namespace

objc::Ref<UIView> UINavigationController::makeContainerView() {
    return UIView::make(UIScreen::mainScreen()->bounds(), UILayoutContainerView::staticClass());
}

void UINavigationController::layoutBars() {
    auto container = view();
    CGSize size = container->bounds().size;
    UIEdgeInsets safe = container->safeAreaInsets();
    auto bar = navigationBar();
    bar->setFrame({{0, safe.top}, {size.width, UINavigationBar::kHeight}});
    container->addSubview(bar);  // or brings it in front of a screen shown since
    bar->setNeedsLayout();       // to show the items as they are now
    auto tools = toolbar();
    if (tools->isHidden()) return tools->removeFromSuperview();
    tools->setFrame({{0, size.height - safe.bottom - UIToolbar::kHeight}, {size.width, UIToolbar::kHeight}});
    container->addSubview(tools);
    tools->setNeedsLayout();
}

UIEdgeInsets UINavigationController::insetsCoveringChild() const {
    return {isNavigationBarHidden() ? 0 : UINavigationBar::kHeight, 0,
            isToolbarHidden() ? 0 : UIToolbar::kHeight, 0};
}

objc::Ref<UINavigationItem> UIViewController::navigationItem() const {
    return objc::send<objc::Ref<UINavigationItem>>(this, "navigationItem");
}
std::vector<objc::Ref<UIBarButtonItem>> UIViewController::toolbarItems() const {
    std::vector<objc::Ref<UIBarButtonItem>> out;
    if (auto items = objc::send<objc::Ref<NSArray>>(this, "toolbarItems"))
        for (const auto& item : items->items())
            if (auto barItem = objc::cast<UIBarButtonItem>(item)) out.push_back(barItem);
    return out;
}
void UIViewController::setToolbarItems(const std::vector<objc::Ref<UIBarButtonItem>>& items, bool animated) {
    objc::send<void(objc::id, bool)>(
        this, "setToolbarItems:animated:", NSArray::make({items.begin(), items.end()}).get(), animated);
}

objc::Ref<UINavigationBar> UINavigationController::navigationBar() const {
    return objc::send<objc::Ref<UINavigationBar>>(this, "navigationBar");
}
objc::Ref<UIToolbar> UINavigationController::toolbar() const {
    return objc::send<objc::Ref<UIToolbar>>(this, "toolbar");
}
