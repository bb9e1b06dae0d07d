#pragma once
// A colour as its red, green, blue and alpha components, each from 0 to 1.

struct RGBAColor {
    double red = 0, green = 0, blue = 0, alpha = 1;
    friend bool operator==(const RGBAColor&, const RGBAColor&) = default;
};
