#pragma once
// CSCardViewHelper: builds the card cell of one section: a rounded translucent card with a title, an optional
// view at the right of the title line, and one row per item. Taps on a row run its item's action; they do not
// cancel the row's touches, so a switch in the row still flips.
#include <string_view>
#include <vector>

#include "module/settings/setting_item.h"
#include "platform/uikit/table_view.h"

class CSCardViewHelper : public objc::Object {
public:
    static objc::Class staticClass();

    static constexpr std::string_view kCardCellIdentifier = "CSCardCellIdentifier";
    static constexpr std::string_view kDefaultTitle = "功能面板";
    enum Tag : long { card = 1001, blur = 1002, container = 1003, title = 1004, rightView = 1006, firstRow = 2000 };
    static constexpr double kRowHeight = 46, kChromeHeight = 72, kRowsTop = 54, kInset = 20, kCornerRadius = 25;
    static constexpr double kUnsizedCardWidth = 335;

    // Sends cardCellForTableView:atIndexPath:withTitle:items:rightView:.
    static objc::Ref<UITableViewCell> cardCell(UITableView* table, NSIndexPath* indexPath, NSString* title,
                                               NSArray* items, UIView* rightView);
    static double cardCellHeight(long itemCount);  // cardCellHeightForItemCount:
    // The card's width in a table `tableWidth` wide.
    static double cardWidth(double tableWidth);
    // The item a row or its tap recogniser stands for.
    static objc::Ref<CSSettingItem> itemOf(const objc::Object* rowOrRecognizer);
};
