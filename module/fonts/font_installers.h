#pragma once
// The two installers of the font substitution: the registration of the picked font (at load and at each
// activation of the host), and the hooks that hand out that font in place of the host's.
namespace zn {

void installFontRegistration();
void installFontSubstitutionHooks();

}  // namespace zn
