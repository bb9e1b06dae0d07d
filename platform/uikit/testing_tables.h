#pragma once
// Acting on table rows as a person would: swiping a row sideways, tapping what it reveals, the editing
// controls, and dragging a row by its reorder control. Every touch enters through UIApplication sendEvent:.
#include "platform/uikit/table_view.h"

namespace uikit::testing {

enum class RowSwipe { trailing, leading, fullTrailing, fullLeading };

// Scrolls the row into view and swipes it: towards the leading edge shows its trailing actions; a full
// swipe crosses most of the row and performs the first action when the configuration allows.
void swipeRow(UITableView* table, NSIndexPath* row, RowSwipe swipe = RowSwipe::trailing);
// Taps the revealed swipe action titled `title`; throws, touching nothing, when none of that title shows.
void tapSwipeAction(UITableView* table, std::string_view title);
// In editing mode, taps the control at the leading edge of the row (delete or insert).
void tapEditingControl(UITableView* table, NSIndexPath* row);
// In editing mode, drags the row by its reorder control and drops it on the row at `to`.
void dragRow(UITableView* table, NSIndexPath* from, NSIndexPath* to);

}  // namespace uikit::testing
