#pragma once
// How lines of text sit between their margins.
enum class NSTextAlignment : long { left = 0, center = 1, right = 2, justified = 3, natural = 4 };
