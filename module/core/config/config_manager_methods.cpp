// The runtime face of ZNConfigManager: the selectors other code in the process sends it.
#include "module/core/config/config_manager.h"
#include "module/core/config/runtime_arguments.h"

using objc::Object;
using objc::Ref;
using objc::SEL;
using zn::argumentAs;

namespace {
namespace imp {

ZNConfigManager* manager(Object* self) {
    return static_cast<ZNConfigManager*>(self);
}
NSString* keyArgument(Object* key) {
    return argumentAs<NSString>(key, "ZNConfigManager key");
}

Ref<> sharedManager(Object*, SEL) {
    return Ref<>(ZNConfigManager::sharedManager());
}

bool boolForKey(Object* self, SEL, Object* key, bool defaultValue) {
    return manager(self)->boolForKey(keyArgument(key), defaultValue);
}
long integerForKey(Object* self, SEL, Object* key, long defaultValue) {
    return manager(self)->integerForKey(keyArgument(key), defaultValue);
}
double floatForKey(Object* self, SEL, Object* key, double defaultValue) {
    return manager(self)->floatForKey(keyArgument(key), defaultValue);
}
Ref<> stringForKeyWithDefault(Object* self, SEL, Object* key, Object* defaultValue) {
    return manager(self)->stringForKey(keyArgument(key),
                                       argumentAs<NSString>(defaultValue, "stringForKey:defaultValue:"));
}
Ref<> stringForKey(Object* self, SEL, Object* key) {
    return manager(self)->stringForKey(keyArgument(key));
}
Ref<> dictionaryForKey(Object* self, SEL, Object* key) {
    return manager(self)->dictionaryForKey(keyArgument(key));
}
Ref<> arrayForKey(Object* self, SEL, Object* key) {
    return manager(self)->arrayForKey(keyArgument(key));
}
Ref<> objectForKey(Object* self, SEL, Object* key) {
    return manager(self)->objectForKey(keyArgument(key));
}

void setBool(Object* self, SEL, bool value, Object* key) {
    manager(self)->setBool(value, keyArgument(key));
}
void setInteger(Object* self, SEL, long value, Object* key) {
    manager(self)->setInteger(value, keyArgument(key));
}
void setFloat(Object* self, SEL, double value, Object* key) {
    manager(self)->setFloat(value, keyArgument(key));
}
void setString(Object* self, SEL, Object* value, Object* key) {
    manager(self)->setString(argumentAs<NSString>(value, "setString:forKey:"), keyArgument(key));
}
void setDictionary(Object* self, SEL, Object* value, Object* key) {
    manager(self)->setDictionary(argumentAs<NSDictionary>(value, "setDictionary:forKey:"), keyArgument(key));
}
void setArray(Object* self, SEL, Object* value, Object* key) {
    manager(self)->setArray(argumentAs<NSArray>(value, "setArray:forKey:"), keyArgument(key));
}
void setObject(Object* self, SEL, Object* value, Object* key) {
    manager(self)->setObject(value, keyArgument(key));
}
void removeObjectForKey(Object* self, SEL, Object* key) {
    manager(self)->removeObjectForKey(keyArgument(key));
}

void clearCache(Object* self, SEL) {
    manager(self)->clearCache();
}
void clearCacheForKey(Object* self, SEL, Object* key) {
    manager(self)->clearCacheForKey(keyArgument(key));
}
void preloadCommonConfigs(Object* self, SEL) {
    manager(self)->preloadCommonConfigs();
}

void addObserver(Object* self, SEL, Object* observer, Object* key, Object* block) {
    using Body = void(NSString*, Object*);
    const auto* body = zn::blockArgument<Body>(block, "addObserver:forKey:usingBlock:");
    manager(self)->addObserver(observer, keyArgument(key), body ? *body : ZNConfigManager::ObserverBlock());
}
void removeObserverForKey(Object* self, SEL, Object* observer, Object* key) {
    manager(self)->removeObserver(observer, keyArgument(key));
}
void removeObserver(Object* self, SEL, Object* observer) {
    manager(self)->removeObserver(observer);
}
void notifyObservers(Object* self, SEL, Object* key, Object* newValue) {
    manager(self)->notifyObserversForKey(keyArgument(key), newValue);
}

}  // namespace imp
}  // namespace

objc::Class ZNConfigManager::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<ZNConfigManager>("ZNConfigManager", objc::rootClass())
                                       .classMethod("sharedManager", imp::sharedManager)
                                       .method("boolForKey:defaultValue:", imp::boolForKey)
                                       .method("integerForKey:defaultValue:", imp::integerForKey)
                                       .method("floatForKey:defaultValue:", imp::floatForKey)
                                       .method("stringForKey:defaultValue:", imp::stringForKeyWithDefault)
                                       .method("stringForKey:", imp::stringForKey)
                                       .method("dictionaryForKey:", imp::dictionaryForKey)
                                       .method("arrayForKey:", imp::arrayForKey)
                                       .method("objectForKey:", imp::objectForKey)
                                       .method("setBool:forKey:", imp::setBool)
                                       .method("setInteger:forKey:", imp::setInteger)
                                       .method("setFloat:forKey:", imp::setFloat)
                                       .method("setString:forKey:", imp::setString)
                                       .method("setDictionary:forKey:", imp::setDictionary)
                                       .method("setArray:forKey:", imp::setArray)
                                       .method("setObject:forKey:", imp::setObject)
                                       .method("removeObjectForKey:", imp::removeObjectForKey)
                                       .method("clearCache", imp::clearCache)
                                       .method("clearCacheForKey:", imp::clearCacheForKey)
                                       .method("preloadCommonConfigs", imp::preloadCommonConfigs)
                                       .method("addObserver:forKey:usingBlock:", imp::addObserver)
                                       .method("removeObserver:forKey:", imp::removeObserverForKey)
                                       .method("removeObserver:", imp::removeObserver)
                                       .method("notifyObserversForKey:newValue:", imp::notifyObservers)
                                       .get();
    return cls;
}

namespace {
// Registered at load, so that other code finds the class by name.
[[maybe_unused]] const objc::Class registered = ZNConfigManager::staticClass();
}  // namespace
