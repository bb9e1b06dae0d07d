#pragma once
// The object runtime: everything a hook, a host class or a test needs.
#include "platform/objc/associated.h"
#include "platform/objc/class.h"
#include "platform/objc/class_builder.h"
#include "platform/objc/encoding.h"
#include "platform/objc/exception.h"
#include "platform/objc/ivar.h"
#include "platform/objc/message.h"
#include "platform/objc/ref.h"
#include "platform/objc/selector.h"
#include "platform/objc/weak.h"
