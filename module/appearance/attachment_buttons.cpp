/*
 * Holds the attachment panel's button tables for private, group and official-account chats, and
 * maps a button index to a place on the panel's pages. place wraps the index into the chat's table
 * to get an identifier and drops it when the arrangement hides it. Otherwise it counts the visible
 * identifiers ahead of it in the arrangement's order to get a slot. positionOf turns that slot
 * into a page, row and column on a grid two rows high.
 */
#include "module/appearance/attachment_buttons.h"

#include <algorithm>

namespace zn::attachment {
namespace {

// Identifiers run from 18000 upward in table order. The same identifier can name different buttons
// in different tables, as 18002 does.
constexpr ButtonDescription kPrivate[] = {
    {18000, "照片", "photo", "systemBlueColor"},
    {18001, "拍摄", "camera", "systemRedColor"},
    {18002, "视频通话", "video", "systemGreenColor"},
    {18003, "位置", "location", "systemYellowColor"},
    {18004, "红包", "envelope", "systemRedColor"},
    {18005, "礼物", "gift", "systemPinkColor"},
    {18006, "转账", "dollarsign.circle", "systemGreenColor"},
    {18007, "语音输入", "mic", "systemPurpleColor"},
    {18008, "收藏", "star", "systemOrangeColor"},
    {18009, "个人名片", "person.crop.square", "systemTealColor"},
    {18010, "文件", "doc", "systemBlueColor"},
    {18011, "卡券", "creditcard", "systemIndigoColor"},
    {18012, "音乐", "music.note", "systemPurpleColor"},
};
constexpr ButtonDescription kGroup[] = {
    {18000, "照片", "photo", "systemBlueColor"},
    {18001, "拍摄", "camera", "systemRedColor"},
    {18002, "语音通话", "phone", "systemGreenColor"},
    {18003, "位置", "location", "systemYellowColor"},
    {18004, "红包", "envelope", "systemRedColor"},
    {18005, "礼物", "gift", "systemPinkColor"},
    {18006, "转账", "dollarsign.circle", "systemGreenColor"},
    {18007, "语音输入", "mic", "systemPurpleColor"},
    {18008, "收藏", "star", "systemOrangeColor"},
    {18009, "群工具", "gear", "systemGrayColor"},
    {18010, "接龙", "link", "systemTealColor"},
    {18011, "直播", "tv", "systemRedColor"},
    {18012, "个人名片", "person.crop.square", "systemTealColor"},
    {18013, "文件", "doc", "systemBlueColor"},
    {18014, "卡券", "creditcard", "systemIndigoColor"},
    {18015, "音乐", "music.note", "systemPurpleColor"},
};
constexpr ButtonDescription kOfficial[] = {
    {18000, "照片", "photo", "systemBlueColor"},
    {18001, "拍摄", "camera", "systemRedColor"},
    {18002, "位置", "location", "systemYellowColor"},
    {18003, "语音输入", "mic", "systemPurpleColor"},
    {18004, "收藏", "star", "systemOrangeColor"},
    {18005, "个人名片", "person.crop.square", "systemTealColor"},
};

constexpr double kBaseGap = 8;
constexpr long kRowsPerPage = 2, kFallbackColumns = 5;

bool contains(const std::vector<long>& list, long identifier) {
    return std::find(list.begin(), list.end(), identifier) != list.end();
}

}  // namespace

// Private chats, and any kind the switch does not name, fall through to kPrivate.
std::span<const ButtonDescription> buttonsOf(ChatKind kind) {
    switch (kind) {
        case ChatKind::group:
            return kGroup;
        case ChatKind::official:
            return kOfficial;
        case ChatKind::privateChat:
            break;
    }
    return kPrivate;
}

Placement place(long index, ChatKind kind, const Arrangement* arrangement) {
    // Without an arrangement, every button shows in its own index's slot.
    if (!arrangement) return {false, index};
    const long count = static_cast<long>(buttonsOf(kind).size());
    // The double modulo keeps negative indexes in range: with 13 buttons, −1 gives offset 12 and
    // 14 gives offset 1.
    const long identifier = kFirstIdentifier + ((index % count) + count) % count;
    if (contains(arrangement->hidden, identifier)) return {true, 0};
    const auto& order = arrangement->order;
    auto at = std::find(order.begin(), order.end(), identifier);
    // An identifier missing from the order keeps its index as its position, capped at the order's
    // length when counting. Order {A, B, C} with B hidden puts C at slot 1.
    const long position = at == order.end() ? index : static_cast<long>(at - order.begin());
    long slot = 0;
    for (long p = 0; p < std::min(position, static_cast<long>(order.size())); ++p)
        if (!contains(arrangement->hidden, order[static_cast<std::size_t>(p)])) ++slot;
    return {false, slot};
}

GridPosition positionOf(const Placement& placement, const Grid& grid) {
    if (placement.hidden) return {.hidden = true};
    const long columns = grid.columns < 1 ? kFallbackColumns : grid.columns;
    // Spacing and the base gap of 8 are summed in float precision before widening.
    const double gap = static_cast<double>(static_cast<float>(grid.spacing) + static_cast<float>(kBaseGap));
    const long perPage = kRowsPerPage * columns;
    // Columns under 1 fall back to 5. With 5 columns a page holds 10 slots, so slot 13 is page 1,
    // row 0, column 3.
    const long page = placement.slot / perPage, inPage = placement.slot % perPage;
    const long row = inPage / columns, column = inPage % columns;
    // Rows sit kButtonHeight apart with no gap, and the row width counts one gap fewer than there
    // are columns.
    return {.rowWidth = kButtonWidth * static_cast<double>(columns) + gap * static_cast<double>(columns - 1),
            .fromRowEdge = static_cast<double>(column) * (kButtonWidth + gap),
            .page = static_cast<double>(page),
            .y = kButtonHeight * static_cast<double>(row)};
}

}  // namespace zn::attachment
