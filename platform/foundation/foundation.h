#pragma once
// The value objects of the device's Foundation layer.
#include "platform/foundation/geometry.h"
#include "platform/foundation/kvc.h"
#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsdata.h"
#include "platform/foundation/nsdictionary.h"
#include "platform/foundation/nsnumber.h"
#include "platform/foundation/nsset.h"
#include "platform/foundation/nsstring.h"
