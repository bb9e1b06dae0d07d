#pragma once
// Table views: sections of rows laid out top to bottom from what the data source and the delegate answer
// through the runtime, so hooks on their methods take effect. The layout pass asks, in order, the
// number of sections and of rows, the header, row and footer heights of every section, then the header
// views and the cells of what is in view. Visible cells are reused by identifier once they leave.
// With estimates (estimatedRowHeight or the delegate's estimatedHeightForRow), the pass asks every row's
// estimate instead, and a row's real height only as it comes into view.
// It is a scroll view whose content is its rows: a vertical drag scrolls it, and its delegate is the scroll
// view's, hearing scrollViewDidScroll: and the rest. The scroll view's pan leaves sideways swipes to the
// rows, and the table keeps it off a drag that starts on a reorder control. Unlike a plain scroll view,
// a table always bounces vertically, however few its rows.
// Editing, row and section updates, swipe actions and reordering live in table_view_editing.cpp.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/contextual_action.h"
#include "platform/uikit/index_path.h"
#include "platform/uikit/index_set.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/table_view_cell.h"

enum class UITableViewStyle : long { plain = 0, grouped = 1, insetGrouped = 2 };
inline constexpr double UITableViewAutomaticDimension = -1;
enum class UITableViewCellEditingStyle : long { none = 0, remove = 1, insert = 2 };
// Where a row scrolled to comes to rest in view; none moves just enough to show it whole.
enum class UITableViewScrollPosition : long { none = 0, top = 1, middle = 2, bottom = 3 };

class UITableView : public UIScrollView {
public:
    static objc::Class staticClass();
    static objc::Ref<UITableView> make(CGRect frame, UITableViewStyle style = UITableViewStyle::plain);
    // The side margin of inset-grouped rows (the phone's layout margin).
    static constexpr double kInsetGroupedMargin = 20;

    // The heights used when the delegate does not say.
    static constexpr double kDefaultRowHeight = 44, kDefaultHeaderHeight = 28, kGroupedGapHeight = 18;

    UITableViewStyle style() const { return static_cast<UITableViewStyle>(objc::send<long>(this, "style")); }
    objc::Ref<> dataSource() const { return objc::send<objc::Ref<>>(this, "dataSource"); }
    void setDataSource(objc::Object* d) { objc::send<void(objc::id)>(this, "setDataSource:", d); }
    double rowHeight() const { return objc::send<double>(this, "rowHeight"); }
    void setRowHeight(double h) { objc::send<void>(this, "setRowHeight:", h); }

    void registerClass(objc::Class cellClass, std::string_view identifier);
    // A cell waiting for reuse, or a new one of the registered class; nil when neither.
    objc::Ref<UITableViewCell> dequeueReusableCell(std::string_view identifier);

    void reloadData() { objc::send<void>(this, "reloadData"); }
    void reloadRows(const std::vector<objc::Ref<NSIndexPath>>& rows);
    long numberOfSections() const { return objc::send<long>(this, "numberOfSections"); }
    long numberOfRowsInSection(long section) const {
        return objc::send<long>(this, "numberOfRowsInSection:", section);
    }
    // The cell shown for `indexPath`; nil when it is out of view.
    objc::Ref<UITableViewCell> cellForRow(NSIndexPath* indexPath) const {
        return objc::send<objc::Ref<UITableViewCell>(objc::id)>(this, "cellForRowAtIndexPath:", indexPath);
    }
    std::vector<objc::Ref<UITableViewCell>> visibleCells() const;
    objc::Ref<NSIndexPath> indexPathForCell(UITableViewCell* cell) const {
        return objc::send<objc::Ref<NSIndexPath>(objc::id)>(this, "indexPathForCell:", cell);
    }
    objc::Ref<NSIndexPath> indexPathForRowAtPoint(CGPoint point) const {
        return objc::send<objc::Ref<NSIndexPath>>(this, "indexPathForRowAtPoint:", point);
    }
    CGRect rectForRow(NSIndexPath* indexPath) const {
        return objc::send<CGRect(objc::id)>(this, "rectForRowAtIndexPath:", indexPath);
    }
    objc::Ref<UIView> headerViewForSection(long section) const;
    // Brings the row to `position`, as far as the content reaches, and lays out what comes into view;
    // nothing for a row the table lacks (the runtime method raises for one).
    void scrollToRow(NSIndexPath* indexPath,
                     UITableViewScrollPosition position = UITableViewScrollPosition::none,
                     bool animated = false);

    objc::Ref<NSIndexPath> indexPathForSelectedRow() const {
        return objc::send<objc::Ref<NSIndexPath>>(this, "indexPathForSelectedRow");
    }
    // In code: no delegate calls, as on the platform.
    void selectRow(NSIndexPath* indexPath) {
        objc::send<void(objc::id, bool, long)>(
            this, "selectRowAtIndexPath:animated:scrollPosition:", indexPath, false, 0L);
    }
    // While editing with multiple selection, taps add rows to the selection and take them off again.
    bool allowsMultipleSelectionDuringEditing() const {
        return objc::send<bool>(this, "allowsMultipleSelectionDuringEditing");
    }
    void setAllowsMultipleSelectionDuringEditing(bool allows) {
        objc::send<void>(this, "setAllowsMultipleSelectionDuringEditing:", allows);
    }
    // In order; empty when none (the platform's nil).
    std::vector<objc::Ref<NSIndexPath>> indexPathsForSelectedRows() const;
    void deselectRow(NSIndexPath* indexPath) {
        objc::send<void(objc::id, bool)>(this, "deselectRowAtIndexPath:animated:", indexPath, false);
    }

    bool isEditing() const { return objc::send<bool>(this, "isEditing"); }
    void setEditing(bool editing, bool animated = false) {
        objc::send<void>(this, "setEditing:animated:", editing, animated);
    }
    // Row and section updates check the data source's new counts against the old ones and raise
    // NSInternalInconsistencyException, changing nothing, when they disagree.
    void insertRows(const std::vector<objc::Ref<NSIndexPath>>& rows);
    void deleteRows(const std::vector<objc::Ref<NSIndexPath>>& rows);
    // Moves a row in code: its cell goes along, and the data source, already rearranged, is asked
    // nothing but its counts, which must be as they were.
    void moveRow(NSIndexPath* from, NSIndexPath* to) {
        objc::send<void(objc::id, objc::id)>(this, "moveRowAtIndexPath:toIndexPath:", from, to);
    }
    // Runs `updates` as one update, checked against the data source once it has run.
    void performBatchUpdates(std::function<void()> updates);
    void insertSections(NSIndexSet* sections) { sendSections("insertSections:withRowAnimation:", sections); }
    void deleteSections(NSIndexSet* sections) { sendSections("deleteSections:withRowAnimation:", sections); }
    void reloadSections(NSIndexSet* sections) { sendSections("reloadSections:withRowAnimation:", sections); }

    // The swipe actions a sideways swipe or the editing control revealed on a row; empty when none show.
    std::vector<objc::Ref<UIContextualAction>> revealedSwipeActions() const;
    objc::Ref<NSIndexPath> indexPathForRevealedSwipeActions() const;
    // What a tap on a revealed action does: its handler runs, and the actions hide once it completes.
    void chooseSwipeAction(UIContextualAction* action);

    // Where touches land on a row in editing mode: the editing control at the leading edge, the reorder
    // control at the trailing edge.
    static constexpr double kEditingControlWidth = 44;
    // How far a finger travels sideways before a row follows it, and the share of the width that makes
    // a swipe a full one.
    static constexpr double kSwipeThreshold = 30, kFullSwipeFraction = 0.6;

private:
    friend struct UITableViewMethods;
    friend struct UITableViewEditing;
    void sendSections(std::string_view selector, NSIndexSet* sections) {
        objc::send<void(objc::id, long)>(this, selector, sections, 0L);
    }
    // A tap on a row, as a person selects it: the delegate may redirect or refuse it first.
    void selectTapped(objc::Ref<NSIndexPath> path);
    // A tap on a selected row in multiple selection takes it off, and the delegate hears of it.
    void deselectTapped(objc::Ref<NSIndexPath> path);
    struct Section {
        double headerTop = 0, headerHeight = 0, footerTop = 0, footerHeight = 0;
        std::vector<std::pair<double, double>> rows;  // top and height
        std::vector<bool> estimated;                  // rows whose height is still an estimate
    };
    using Key = std::pair<long, long>;  // section, row
    struct Revealed {
        Key row;
        objc::Ref<UISwipeActionsConfiguration> configuration;
    };
    struct Touch {
        CGPoint start, last;
        objc::Ref<NSIndexPath> row;
    };

    long style_ = 0;
    objc::WeakRef<objc::Object> dataSource_;
    double rowHeight_ = kDefaultRowHeight, sectionHeaderHeight_ = kDefaultHeaderHeight,
           sectionFooterHeight_ = kDefaultHeaderHeight, estimatedRowHeight_ = 0;
    // Kept and read back; the stand-in draws no separators and no footer view below the rows.
    long separatorStyle_ = 1;  // single line
    objc::Ref<UIView> tableFooterView_;
    double sectionHeaderTopPadding_ = UITableViewAutomaticDimension;
    bool dirty_ = true;
    std::vector<Section> sections_;
    std::map<Key, objc::Ref<UITableViewCell>> visible_;
    std::map<Key, objc::Ref<UITableViewCell>> moved_;  // cells taken along by moveRow, under their new rows
    std::map<long, objc::Ref<UIView>> headers_, footers_;
    std::map<std::string, objc::Class, std::less<>> registered_;
    std::map<std::string, std::vector<objc::Ref<UITableViewCell>>, std::less<>> reusable_;
    std::set<Key> selected_;
    bool editing_ = false;
    bool allowsMultipleSelectionDuringEditing_ = false;
    std::optional<Revealed> revealed_;
    std::optional<Touch> touch_;
};
