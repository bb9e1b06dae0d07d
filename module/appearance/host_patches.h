#pragma once
// Small independent patches of host screens: icon tints, the keyboard logo, advertisements, the image
// viewer's edge close, an image-information call and the attachment panel's page dots.
namespace zn {

// Installer row 27.
void installHostPatches();

// Whether a tap at `x` in a view `width` wide lies in the outer fifth on either side.
bool isEdgeTap(double x, double width);

}  // namespace zn
