#pragma once
// Key-value coding: reading and writing an object's fields by name, the way the platform searches for them
// (accessor methods first, then instance variables), with scalars boxed as numbers. An unknown key raises
// NSUndefinedKeyException. These are also the objects' "valueForKey:" and "setValue:forKey:" methods, so a
// class may answer them its own way (a dictionary reads its entries).
#include <string_view>

#include "platform/objc/runtime.h"

objc::Ref<> valueForKey(const objc::Object* obj, std::string_view key);
void setValueForKey(objc::Object* obj, objc::Object* value, std::string_view key);
// "a.b.c": each step reads the previous result.
objc::Ref<> valueForKeyPath(const objc::Object* obj, std::string_view path);
