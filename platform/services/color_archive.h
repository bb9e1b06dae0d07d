#pragma once
// Colours in the platform's keyed-archive form: a binary property list holding one UIColor object.
// Reading is strict: an archive of anything but a colour of that shape is refused, whatever it holds.
#include <optional>
#include <string>

#include "platform/foundation/nsdata.h"
#include "platform/services/rgba_color.h"

// Nothing, with the reason in `error`, when a component is outside 0…1 or not a number.
objc::Ref<NSData> archivedColorData(const RGBAColor& color, std::string* error = nullptr);

// Nothing, with the reason in `error`, for anything but a well-formed colour archive.
std::optional<RGBAColor> unarchivedColor(const NSData* data, std::string* error = nullptr);
