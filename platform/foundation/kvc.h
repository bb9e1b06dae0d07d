#pragma once
// Key-value coding: reading and writing an object's fields by name, the way the platform searches for them
// (accessor methods first, then instance variables), with scalars boxed as numbers. An unknown key raises
// NSUndefinedKeyException. These are also the objects' "valueForKey:" and "setValue:forKey:" methods, so a
// class may answer them its own way (a dictionary reads its entries).
#include <optional>
#include <string_view>

#include "platform/objc/runtime.h"

objc::Ref<> valueForKey(const objc::Object* obj, std::string_view key);
// The value for a key as a double, as a number or a string read by valueForKey gives it; nothing for any
// other value. A scalar is read as it is, without boxing it first.
std::optional<double> doubleValueForKey(const objc::Object* obj, std::string_view key);
void setValueForKey(objc::Object* obj, objc::Object* value, std::string_view key);
// "a.b.c": each step reads the previous result.
objc::Ref<> valueForKeyPath(const objc::Object* obj, std::string_view path);
