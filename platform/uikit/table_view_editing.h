#pragma once
// The runtime methods of a table's editing mode, row and section updates, swipe actions and reordering,
// added to UITableView where the class is defined.
#include "platform/uikit/table_view.h"

void addTableViewEditingMethods(objc::ClassBuilder<UITableView>& builder);
