#include "platform/uikit/testing_tables.h"

#include <stdexcept>

#include "platform/uikit/testing.h"

namespace uikit::testing {
namespace {

// The row in view, where a finger can reach it.
CGRect shownRow(UITableView* table, NSIndexPath* row) {
    table->layoutIfNeeded();
    table->scrollToRow(row);
    if (!table->cellForRow(row))
        throw std::logic_error("the table has no row " + std::to_string(row->row()) + " in section " +
                               std::to_string(row->section()));
    return table->rectForRow(row);
}

CGPoint inWindow(UITableView* table, CGPoint p) {
    return table->convertPointToView(p, nullptr);
}

objc::Ref<UIWindow> windowOf(UITableView* table) {
    auto window = table->window();
    if (!window) throw std::logic_error("the table is not in a window, so no finger can reach it");
    return window;
}

// A finger put down at `from`, moved to `to` in two steps and lifted, all in the table's coordinates.
void slideFinger(UITableView* table, CGPoint from, CGPoint to) {
    auto finger = Finger::down(windowOf(table), inWindow(table, from));
    finger.moveTo(inWindow(table, {(from.x + to.x) / 2, (from.y + to.y) / 2}));
    finger.moveTo(inWindow(table, to));
    finger.lift();
}

void requireEditing(UITableView* table) {
    if (!table->isEditing())
        throw std::logic_error("the table is not in editing mode, so it shows no controls");
}

}  // namespace

void swipeRow(UITableView* table, NSIndexPath* row, RowSwipe swipe) {
    CGRect rect = shownRow(table, row);
    double width = rect.size.width;
    // Past the threshold for a partial swipe, across almost all the row for a full one.
    double partial = UITableView::kSwipeThreshold * 3, full = width * 0.9;
    double dx = 0;
    switch (swipe) {
        case RowSwipe::trailing:
            dx = -partial;
            break;
        case RowSwipe::leading:
            dx = partial;
            break;
        case RowSwipe::fullTrailing:
            dx = -full;
            break;
        case RowSwipe::fullLeading:
            dx = full;
            break;
    }
    double startX = dx < 0 ? CGRectGetMaxX(rect) - width * 0.05 : CGRectGetMinX(rect) + width * 0.05;
    slideFinger(table, {startX, CGRectGetMidY(rect)}, {startX + dx, CGRectGetMidY(rect)});
}

void tapSwipeAction(UITableView* table, std::string_view title) {
    std::string offered;
    for (const auto& action : table->revealedSwipeActions()) {
        if (action->title() == title) return table->chooseSwipeAction(action);
        offered += (offered.empty() ? "" : ", ") + action->title();
    }
    throw std::logic_error("no swipe action \"" + std::string(title) +
                           "\" shows (showing: " + (offered.empty() ? "none" : offered) + ")");
}

void tapEditingControl(UITableView* table, NSIndexPath* row) {
    requireEditing(table);
    CGRect rect = shownRow(table, row);
    CGPoint control{CGRectGetMinX(rect) + UITableView::kEditingControlWidth / 2, CGRectGetMidY(rect)};
    Finger::down(windowOf(table), inWindow(table, control)).lift();
}

void dragRow(UITableView* table, NSIndexPath* from, NSIndexPath* to) {
    requireEditing(table);
    CGRect source = shownRow(table, from), target = table->rectForRow(to);
    double handleX = CGRectGetMaxX(source) - UITableView::kEditingControlWidth / 2;
    slideFinger(table, {handleX, CGRectGetMidY(source)}, {handleX, CGRectGetMidY(target)});
}

}  // namespace uikit::testing
