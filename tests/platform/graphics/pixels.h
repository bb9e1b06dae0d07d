#pragma once
// Reading pixels of rendered images in points, as a person points at a screen.
#include <cstdint>

#include "platform/graphics/image_renderer.h"
#include "platform/uikit/image.h"

namespace pixels {

struct RGBA {
    int r, g, b, a;
    friend bool operator==(const RGBA&, const RGBA&) = default;
};

// The pixel under the point (x, y) of the image, at its scale.
inline RGBA at(const UIImage& image, double x, double y) {
    const auto& p = image.pixels();
    long px = static_cast<long>(x * image.scale()), py = static_cast<long>(y * image.scale());
    const std::uint8_t* c = p.rgba.data() + (py * p.width + px) * 4;
    return {c[0], c[1], c[2], c[3]};
}

inline bool near(RGBA a, RGBA b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

// How many pixels of the rectangle (in points) differ from `background`.
inline long inkIn(const UIImage& image, CGRect rect, RGBA background) {
    long count = 0;
    for (double y = rect.origin.y; y < rect.origin.y + rect.size.height; y += 1 / image.scale())
        for (double x = rect.origin.x; x < rect.origin.x + rect.size.width; x += 1 / image.scale())
            if (!near(at(image, x, y), background, 40)) ++count;
    return count;
}

}  // namespace pixels
