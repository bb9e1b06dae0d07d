#pragma once
// The buttons of the chat attachment panel per kind of chat, as the host lays them out, and the frames the
// panel gets with a custom grid and order.
#include <span>
#include <string_view>
#include <vector>

#include "platform/foundation/geometry.h"

namespace zn::attachment {

enum class ChatKind { privateChat, group, official };

struct ButtonDescription {
    long identifier;
    std::string_view title;
    std::string_view iconName;
    std::string_view colorName;  // a UIColor class method
};

inline constexpr long kFirstIdentifier = 18000;
inline constexpr double kButtonWidth = 65, kButtonHeight = 96;

std::span<const ButtonDescription> buttonsOf(ChatKind kind);

// The custom arrangement of one kind of chat: the stored order and hidden buttons.
struct Arrangement {
    const std::vector<long>& order;
    const std::vector<long>& hidden;
};

struct Grid {
    long columns = 5;
    double spacing = 0;  // extra gap between columns
};

// Where the button at `index` goes: its slot among the visible buttons, or nothing when hidden. Without an
// arrangement every button keeps its index.
struct Placement {
    bool hidden = false;
    long slot = 0;
};
Placement place(long index, ChatKind kind, const Arrangement* arrangement);

// Where a placement lands on the grid, apart from the panel's width, which only the call knows.
struct GridPosition {
    bool hidden = false;
    double rowWidth = 0;     // a full row's width, centred in the panel
    double fromRowEdge = 0;  // the button's left edge from the row's
    double page = 0;
    double y = 0;
};
// A column count below 1 is taken as 5.
GridPosition positionOf(const Placement& placement, const Grid& grid);
// The frame of a position in a panel `width` wide, or the hidden rectangle far to the right of every page.
inline CGRect frameAt(const GridPosition& position, double width) {
    constexpr double kHiddenPages = 100;
    if (position.hidden) return {{kHiddenPages * width, 0}, {0, 0}};
    return {{(width - position.rowWidth) / 2 + position.fromRowEdge + position.page * width, position.y},
            {kButtonWidth, kButtonHeight}};
}

inline CGRect frameFor(const Placement& placement, const Grid& grid, double width) {
    return frameAt(positionOf(placement, grid), width);
}

}  // namespace zn::attachment
