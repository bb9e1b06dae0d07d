#pragma once
// A settings page as a person reads it, one line per thing on screen:
//   page 演示设置
//     card 基本
//       (bell.fill) 新消息提醒  [on]
//       (clock) 延迟时间  3 秒  >
//     note 说明文字
// Rows show their icon's name when an icon shows, the title, the detail when it shows, then a chevron (">")
// or the switch's state. A section without items shows no card. Pages answer zn_pageText with the same text.
#include <string>

class CSCardTableViewController;

namespace zn::settings {

std::string describeSettingsPage(CSCardTableViewController* page);

}  // namespace zn::settings
