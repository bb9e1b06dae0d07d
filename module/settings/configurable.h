#pragma once
// The two roles of the settings interface, as the runtime knows them: by the selectors an object answers.
//   CSConfigurableItem: title, setTitle:, detail, setDetail: (and, optionally, performAction, copyItemDetail,
//                       canPerformAction)
//   CSConfigurableCell: configureWithItem:, updateAppearance (and, optionally, prepareForReuse, handleSelection)
#include "platform/objc/runtime.h"

namespace zn::settings {

bool isConfigurableItem(const objc::Object* object);
bool isConfigurableCell(const objc::Object* object);

}  // namespace zn::settings
