#include "host/emoticon_board.h"

#include "host/host_class.h"
#include "platform/dispatch/main_queue.h"
#include "platform/uikit/label.h"

namespace host {
namespace {

constexpr const char* kTabCell = "EmoticonBoardDynamicTabBarCollectionCell";

}  // namespace

const std::vector<std::string>& MMEmoticonBoardView::tabTitles() {
    static const std::vector<std::string> titles = {"搜索", "😀", "❤️", "🐱", "🎉"};
    return titles;
}

struct EmoticonBoardMethods {
    static MMEmoticonBoardView* board(objc::Object* self) { return static_cast<MMEmoticonBoardView*>(self); }

    static long numberOfItems(objc::Object*, objc::SEL, objc::Object*, long) {
        return static_cast<long>(MMEmoticonBoardView::tabTitles().size());
    }
    static objc::Ref<UICollectionViewCell> cellForItem(objc::Object*, objc::SEL, UICollectionView* tabBar,
                                                       NSIndexPath* path) {
        auto cell = tabBar->dequeueReusableCell(kTabCell, path);
        if (cell->contentView()->subviews().empty()) {
            auto label = UILabel::make(
                {}, {{0, 0}, {MMEmoticonBoardView::kTabBarHeight, MMEmoticonBoardView::kTabBarHeight}});
            label->setTextAlignment(NSTextAlignment::center);
            cell->contentView()->addSubview(label.get());
        }
        auto* label = objc::cast<UILabel>(cell->contentView()->subviews()[0].get());
        label->setText(MMEmoticonBoardView::tabTitles()[static_cast<std::size_t>(path->row())]);
        return cell;
    }
    static void didSelectItem(objc::Object* self, objc::SEL, objc::Object*, NSIndexPath* path) {
        board(self)->selectedTab_ = path->row();
    }

    static void buildTabBar(MMEmoticonBoardView* b) {
        if (b->tabBar_) return;
        auto layout = UICollectionViewFlowLayout::make();
        layout->setItemSize({MMEmoticonBoardView::kTabBarHeight, MMEmoticonBoardView::kTabBarHeight});
        layout->setMinimumInteritemSpacing(0);
        CGRect bounds = b->bounds();
        b->tabBar_ = UICollectionView::make({{0, bounds.size.height - MMEmoticonBoardView::kTabBarHeight},
                                             {bounds.size.width, MMEmoticonBoardView::kTabBarHeight}},
                                            layout.get());
        b->tabBar_->registerClass(requireClass<EmoticonBoardDynamicTabBarCollectionCell>(), kTabCell);
        b->tabBar_->setDataSource(b);
        b->tabBar_->setDelegate(b);
        b->addSubview(b->tabBar_.get());
        b->tabBar_->layoutIfNeeded();
    }
};

objc::Class EmoticonBoardDynamicTabBarCollectionCell::staticClass() {
    static const objc::Class cls =
        HostClass<EmoticonBoardDynamicTabBarCollectionCell>(kClassName, UICollectionViewCell::staticClass())
            .get();
    return cls;
}

objc::Class MMEmoticonBoardView::staticClass() {
    using M = EmoticonBoardMethods;
    static const objc::Class cls = HostClass<MMEmoticonBoardView>(kClassName, UIView::staticClass())
                                       .method("collectionView:numberOfItemsInSection:", M::numberOfItems)
                                       .method("collectionView:cellForItemAtIndexPath:", M::cellForItem)
                                       .method("collectionView:didSelectItemAtIndexPath:", M::didSelectItem)
                                       .get();
    return cls;
}

MMEmoticonBoardView* MMEmoticonBoardView::openIn(const UIView* view) {
    if (!view) return nullptr;
    for (const auto& sub : view->subviews())
        if (auto* board = objc::cast<MMEmoticonBoardView>(sub.get())) return board;
    return nullptr;
}

void openEmoticonBoard(objc::Object* inputToolView, objc::SEL, objc::Object*) {
    auto* tool = objc::cast<UIView>(inputToolView);
    auto chat = tool ? tool->superview() : nullptr;
    if (!chat || MMEmoticonBoardView::openIn(chat.get())) return;
    CGRect bounds = chat->bounds();
    auto board =
        objc::cast<MMEmoticonBoardView>(UIView::make({{0, bounds.size.height - MMEmoticonBoardView::kHeight},
                                                      {bounds.size.width, MMEmoticonBoardView::kHeight}},
                                                     requireClass<MMEmoticonBoardView>()));
    board->setBackgroundColor(UIColor::white(0.97).get());
    chat->addSubview(board.get());
    if (MMEmoticonBoardView::tabBarDelay <= 0) return EmoticonBoardMethods::buildTabBar(board.get());
    dispatch::mainQueue().after(MMEmoticonBoardView::tabBarDelay,
                                [weak = objc::WeakRef<MMEmoticonBoardView>(board.get())] {
                                    if (auto alive = weak.lock())
                                        EmoticonBoardMethods::buildTabBar(alive.get());
                                });
}

}  // namespace host
