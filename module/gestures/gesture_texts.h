/*
 * Fixed texts and class-name lists read by the stash and screenshot code, with containsAny as the
 * only function.
 */
#pragma once
// What the stash and the screenshot tell the user in the indicator, each with the seconds after which the
// indicator hides (0: it stays until replaced), and the class-name lists that decide where they act.
#include <array>
#include <span>
#include <string_view>

namespace zn::gestures {

// text views string literals, so a Notice can be constexpr and copied by value without owning any
// storage.
struct Notice {
    std::string_view text;
    double hideAfter;
};

inline constexpr Notice kStashNoInputBox{"提示：未找到输入框", 1.0};
inline constexpr Notice kStashEmpty{"提示：输入框为空", 1.0};
inline constexpr Notice kStashSaved{"提示：已保存内容", 1.0};
inline constexpr Notice kRestoreNothing{"提示：无暂存内容", 1.0};
inline constexpr Notice kRestoreDone{"提示：已恢复内容", 1.0};
inline constexpr Notice kRestoreFailed{"提示：恢复失败", 1.0};
// The only notice with 0 seconds: it stays up while the screenshot is taken, until a later notice
// replaces it.
inline constexpr Notice kShotStarted{"提示：📸 正在截图", 0};
inline constexpr Notice kShotFailed{"提示：截图失败", 1.6};
inline constexpr Notice kShotCopiedPasting{"提示：截图已复制，正在启动粘贴", 2.0};
inline constexpr Notice kShotCopiedAfterError{"提示：截图已复制到剪贴板", 1.6};
inline constexpr Notice kShotNoInputBox{"提示：未找到输入框，已复制到剪贴板", 1.6};
inline constexpr Notice kShotCopiedOnly{"提示：已复制到剪贴板", 1.6};
inline constexpr Notice kShotPasteByHand{"提示：已复制到剪贴板，请手动粘贴", 2.0};
inline constexpr Notice kShotPasted{"提示：截图已粘贴", 1.6};
inline constexpr Notice kShotTapPaste{"提示：请手动点击粘贴", 2.5};
// Equal to the hideAfter of the 1.6-second notices.
inline constexpr double kToastSeconds = 1.6;

using NameList = std::span<const std::string_view>;

// viewDidAppear: matches these as substrings, so broad parts such as "Chat" and "Message" admit
// many classes.
inline constexpr std::array<std::string_view, 4> kGestureScreens = {"Chat", "Message", "BaseMsgContent",
                                                                    "MMUIViewController"};
// The count is part of each array's type. If there were fewer initializers than the count, the
// leftover entries would be empty views, and an empty part is found in every name, so containsAny
// would match anything.
inline constexpr std::array<std::string_view, 10> kInputRelatedViews = {
    "TextView",     "TextField", "MMText",    "MMInput",           "ChatInput",
    "MessageInput", "InputView", "TextInput", "MMGrowingTextView", "MMChatInputView"};
// The same entries as kInputRelatedViews, plus "MMUITextView".
inline constexpr std::array<std::string_view, 11> kValidTextInputs = {
    "TextView",          "TextField",       "MMText",      "MMInput",
    "ChatInput",         "MessageInput",    "InputView",   "TextInput",
    "MMGrowingTextView", "MMChatInputView", "MMUITextView"};
// Every entry is also in kValidTextInputs.
inline constexpr std::array<std::string_view, 3> kPasteableInputs = {"MMGrowingTextView", "MMUITextView",
                                                                     "MMChatInputView"};
inline constexpr std::array<std::string_view, 4> kTextKeys = {"string", "content", "textContent",
                                                              "inputText"};
inline constexpr std::array<std::string_view, 10> kScreenshotBlockers = {
    "Emoji",         "Sticker",          "Expression",  "Emoticon",      "MMEmoticonView",
    "MMStickerView", "MMExpressionView", "EmojiPicker", "StickerPicker", "ExpressionPicker"};
inline constexpr std::array<std::string_view, 13> kNotATrigger = {
    "Button",   "UIButton",       "MMUIButton", "Emoji",         "Sticker", "Expression",      "Emoticon",
    "Keyboard", "InputAccessory", "Toolbar",    "NavigationBar", "TabBar",  "SegmentedControl"};

// Whether `name` contains an entry of `list` (case-sensitive).
bool containsAny(std::string_view name, NameList list);

}  // namespace zn::gestures
