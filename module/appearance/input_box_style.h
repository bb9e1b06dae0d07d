#pragma once
// The chat input box's look: a placeholder of the user's choice, rounded corners and a border, each group
// with its own switch, applied only while a chat screen is on screen.
#include <optional>
#include <string>

#include "platform/services/rgba_color.h"

class UIView;

namespace zn::input_box {

inline constexpr const char* kDefaultPlaceholder = "我爱你呀";
inline constexpr double kDefaultFontSize = 15, kDefaultOpacity = 0.5, kDefaultCornerRadius = 18,
                        kDefaultBorderWidth = 1;

// The settings as stored, each group's switch already combined with the in-chat flag.
struct Style {
    bool placeholder = false, corners = false, border = false;
    std::string text = kDefaultPlaceholder;
    double fontSize = kDefaultFontSize;
    bool bold = false;
    RGBAColor textColor{0.5, 0.5, 0.5, kDefaultOpacity};  // alpha is the stored opacity
    double cornerRadius = kDefaultCornerRadius;
    double borderWidth = kDefaultBorderWidth;
    std::optional<RGBAColor> borderColor;  // none: the system grey

    friend bool operator==(const Style&, const Style&) = default;
};

// Whether a chat screen is on screen: set when one loads or is about to appear, cleared when one is about
// to disappear.
void setInChat(bool inChat);
// The stored style as of now.
Style currentStyle();

// Applies the placeholder, then the frame; or only the frame when the placeholder is off.
void applyFullStyle(const Style& style, UIView* textView);
// Corners and border; with both off, resets radius and width and stops clipping.
void applyFrameStyle(const Style& style, UIView* view);

}  // namespace zn::input_box
