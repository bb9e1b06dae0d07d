#pragma once
// The settings interface's exported functions, for the module's pages and for other code in the process.
#include "module/core/export.h"
#include "module/settings/setting_section.h"

class UITableViewController;

// The shared look of a settings page: its title, the system background, no separators, a centred bold title.
ZN_EXPORT void CSConfigureTableControllerAppearance(UITableViewController* controller, NSString* title);
// A headerless section with one placeholder item that carries `items` under the association key "cardItems".
ZN_EXPORT objc::Ref<CSSettingSection> CSCreateCardSection(NSString* title, NSArray* items);
// Whether the key window shows the dark appearance.
ZN_EXPORT bool CSIsDarkMode();
