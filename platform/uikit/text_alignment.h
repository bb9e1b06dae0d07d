#pragma once
// How lines of text sit between their margins, and where a line too long for them is cut.
enum class NSTextAlignment : long { left = 0, center = 1, right = 2, justified = 3, natural = 4 };
enum class NSLineBreakMode : long {
    byWordWrapping = 0,
    byCharWrapping = 1,
    byClipping = 2,
    byTruncatingHead = 3,
    byTruncatingTail = 4,
    byTruncatingMiddle = 5,
};
