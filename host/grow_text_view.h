#pragma once
// The growing text view's other ways of being made (with a configuration, without content insets, from a
// nib) and the placeholder it shows while empty.
#include "host/host_class.h"
#include "host/input_tool_view.h"

namespace host {

HostClass<MMGrowTextView>& withGrowTextViewInitialisers(HostClass<MMGrowTextView>& builder);

}  // namespace host
