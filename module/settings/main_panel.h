#pragma once
// ZephyrnookMainViewController, "Zephyrnook": the module's home page, one card "功能面板" of twelve rows,
// each opening one feature page.
#include <array>
#include <string_view>

#include "module/settings/card_table_view_controller.h"

class ZephyrnookMainViewController : public CSCardTableViewController {
public:
    static constexpr const char* kClassName = "ZephyrnookMainViewController";
    static constexpr std::string_view kVersion = "5.2.0";
    static objc::Class staticClass();
};

namespace zn::settings {

struct PanelRow {
    std::string_view title, icon;
    const char* color;
};
// The panel's rows, top to bottom.
extern const std::array<PanelRow, 12> kPanelRows;
// The row that hands over to the song-card editor's own presentation instead of a pushed page.
inline constexpr std::string_view kSongCardRow = "点歌封面";

}  // namespace zn::settings
