#pragma once
// Fonts registered from files at run time, handed to fontconfig so that Pango draws them by their family.

namespace graphics {

// Brings fontconfig and this thread's Pango font map up to date with the registered fonts; cheap when
// nothing changed. Called before text is laid out.
void useRegisteredFonts();

}  // namespace graphics
