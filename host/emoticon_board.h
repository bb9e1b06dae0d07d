#pragma once
// The sticker and emoji board the input area opens: a page of stickers over a tab bar whose first tab is the
// sticker search. The tab bar is a collection view the board builds once its sticker packs are read, which
// may be a moment after the board opens.
#include <string>
#include <vector>

#include "platform/uikit/collection_view.h"

namespace host {

class EmoticonBoardDynamicTabBarCollectionCell : public UICollectionViewCell {
public:
    static constexpr const char* kClassName = "EmoticonBoardDynamicTabBarCollectionCell";
    static objc::Class staticClass();
};

class MMEmoticonBoardView : public UIView {
public:
    static constexpr const char* kClassName = "MMEmoticonBoardView";
    static objc::Class staticClass();

    static constexpr double kHeight = 260, kTabBarHeight = 44;
    // How long reading the sticker packs takes before the tab bar shows; 0: at once.
    static inline double tabBarDelay = 0;
    // The tabs' titles in order: the search first.
    static const std::vector<std::string>& tabTitles();

    // The board open over `view`, nil when none.
    static MMEmoticonBoardView* openIn(const UIView* view);
    UICollectionView* tabBar() const { return tabBar_.get(); }
    // The tab a person (or a caller acting for one) selected last; -1 before any.
    long selectedTab() const { return selectedTab_; }

private:
    friend struct EmoticonBoardMethods;
    objc::Ref<UICollectionView> tabBar_;
    long selectedTab_ = -1;
};

// MMInputToolView onExpressionButtonClicked: (the sender may be nil): opens the board over the chat, under
// the input area, or leaves the one already open.
void openEmoticonBoard(objc::Object* inputToolView, objc::SEL, objc::Object* sender);

}  // namespace host
