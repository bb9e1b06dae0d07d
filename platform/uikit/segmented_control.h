#pragma once
// Segmented controls: a row of equally wide titled segments, at most one selected. A tap on another
// segment selects it and sends value-changed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/nsstring.h"
#include "platform/uikit/control.h"

inline constexpr long UISegmentedControlNoSegment = -1;

class UISegmentedControl : public UIControl {
public:
    static objc::Class staticClass();
    // Sent initWithItems:, with no segment selected.
    static objc::Ref<UISegmentedControl> make(const std::vector<std::string>& titles);

    long numberOfSegments() const { return objc::send<long>(this, "numberOfSegments"); }
    // Empty past the last segment.
    std::string titleForSegment(long index) const;
    void setTitle(std::string_view title, long index);
    // An index past the end adds the segment last.
    void insertSegment(std::string_view title, long index);
    void removeSegment(long index) { objc::send<void>(this, "removeSegmentAtIndex:animated:", index, false); }
    void removeAllSegments() { objc::send<void>(this, "removeAllSegments"); }

    long selectedSegmentIndex() const { return objc::send<long>(this, "selectedSegmentIndex"); }
    // In code: no action, as on the platform.
    void setSelectedSegmentIndex(long index) { objc::send<void>(this, "setSelectedSegmentIndex:", index); }
    // The segment's rectangle in the control's coordinates.
    CGRect rectForSegment(long index) const;

private:
    friend struct UISegmentedControlMethods;
    std::vector<objc::Ref<NSString>> titles_;
    long selected_ = UISegmentedControlNoSegment;
};
