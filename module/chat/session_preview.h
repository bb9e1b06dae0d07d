#pragma once
// A long press on a row of the chats list floats the chat's preview over a blurred screen, with a button
// that opens the chat; a tap outside closes it. The preview is the host's own force-touch peek.
namespace zn {

inline constexpr const char* kLongPressPreviewSwitch = "com.zephyrnook.longPressPreview.enabled";
inline constexpr long kPeekOverlayTag = 998, kPeekPreviewTag = 999, kPeekEnterButtonTag = 1001;
inline constexpr const char* kPeekEnterTitle = "进入对话框";

// The installer row.
void installSessionPreview();

}  // namespace zn
