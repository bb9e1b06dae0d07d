// The runtime face of ZNConfigManager: the selectors other code in the process sends it. An argument of the
// wrong kind makes a call do nothing (runtime_arguments.h).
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
std::optional<NSString*> keyArgument(Object* key) {
    return argumentAs<NSString>(key);
}

Ref<> sharedManager(Object*, SEL) {
    return Ref<>(ZNConfigManager::sharedManager());
}

bool boolForKey(Object* self, SEL, Object* key, bool defaultValue) {
    auto k = keyArgument(key);
    return k && manager(self)->boolForKey(*k, defaultValue);
}
long integerForKey(Object* self, SEL, Object* key, long defaultValue) {
    auto k = keyArgument(key);
    return k ? manager(self)->integerForKey(*k, defaultValue) : 0;
}
double floatForKey(Object* self, SEL, Object* key, double defaultValue) {
    auto k = keyArgument(key);
    return k ? manager(self)->floatForKey(*k, defaultValue) : 0;
}
Ref<> stringForKeyWithDefault(Object* self, SEL, Object* key, Object* defaultValue) {
    auto k = keyArgument(key);
    auto d = argumentAs<NSString>(defaultValue);
    return k && d ? manager(self)->stringForKey(*k, *d) : nullptr;
}
Ref<> colorForKey(Object* self, SEL, Object* key, Object* defaultValue) {
    auto k = keyArgument(key);
    auto d = argumentAs<UIColor>(defaultValue);
    return k && d ? manager(self)->colorForKey(*k, *d) : nullptr;
}

// A read that takes only a key.
template <auto read>
Ref<> readByKey(Object* self, SEL, Object* key) {
    auto k = keyArgument(key);
    return k ? Ref<>((manager(self)->*read)(*k)) : nullptr;
}
Ref<NSString> stringOnly(ZNConfigManager* m, NSString* key) {
    return m->stringForKey(key);
}
Ref<> stringForKey(Object* self, SEL, Object* key) {
    auto k = keyArgument(key);
    return k ? stringOnly(manager(self), *k) : nullptr;
}

// A write of a scalar.
template <class T, void (ZNConfigManager::*write)(T, NSString*)>
void writeScalar(Object* self, SEL, T value, Object* key) {
    if (auto k = keyArgument(key)) (manager(self)->*write)(value, *k);
}
// A write of an object of kind V.
template <class V, void (ZNConfigManager::*write)(V*, NSString*)>
void writeObject(Object* self, SEL, Object* value, Object* key) {
    auto v = argumentAs<V>(value);
    auto k = keyArgument(key);
    if (v && k) (manager(self)->*write)(*v, *k);
}

// A call that takes only a key.
template <void (ZNConfigManager::*call)(NSString*)>
void callByKey(Object* self, SEL, Object* key) {
    if (auto k = keyArgument(key)) (manager(self)->*call)(*k);
}

void clearCache(Object* self, SEL) {
    manager(self)->clearCache();
}
void preloadCommonConfigs(Object* self, SEL) {
    manager(self)->preloadCommonConfigs();
}

void addObserver(Object* self, SEL, Object* observer, Object* key, Object* block) {
    using Body = void(NSString*, Object*);
    auto k = keyArgument(key);
    auto body = zn::blockArgument<Body>(block);
    if (k && body)
        manager(self)->addObserver(observer, *k, *body ? **body : ZNConfigManager::ObserverBlock());
}
void removeObserverForKey(Object* self, SEL, Object* observer, Object* key) {
    if (auto k = keyArgument(key)) manager(self)->removeObserver(observer, *k);
}
void removeObserver(Object* self, SEL, Object* observer) {
    manager(self)->removeObserver(observer);
}
void notifyObservers(Object* self, SEL, Object* key, Object* newValue) {
    if (auto k = keyArgument(key)) manager(self)->notifyObserversForKey(*k, newValue);
}

}  // namespace imp
}  // namespace

objc::Class ZNConfigManager::staticClass() {
    using M = ZNConfigManager;
    static const objc::Class cls =
        objc::ClassBuilder<M>("ZNConfigManager", objc::rootClass())
            .classMethod("sharedManager", imp::sharedManager)
            .method("boolForKey:defaultValue:", imp::boolForKey)
            .method("integerForKey:defaultValue:", imp::integerForKey)
            .method("floatForKey:defaultValue:", imp::floatForKey)
            .method("stringForKey:defaultValue:", imp::stringForKeyWithDefault)
            .method("stringForKey:", imp::stringForKey)
            .method("colorForKey:defaultValue:", imp::colorForKey)
            .method("dictionaryForKey:", imp::readByKey<&M::dictionaryForKey>)
            .method("arrayForKey:", imp::readByKey<&M::arrayForKey>)
            .method("objectForKey:", imp::readByKey<&M::objectForKey>)
            .method("setBool:forKey:", imp::writeScalar<bool, &M::setBool>)
            .method("setInteger:forKey:", imp::writeScalar<long long, &M::setInteger>)
            .method("setFloat:forKey:", imp::writeScalar<double, &M::setFloat>)
            .method("setString:forKey:", imp::writeObject<NSString, &M::setString>)
            .method("setDictionary:forKey:", imp::writeObject<NSDictionary, &M::setDictionary>)
            .method("setArray:forKey:", imp::writeObject<NSArray, &M::setArray>)
            .method("setObject:forKey:", imp::writeObject<Object, &M::setObject>)
            .method("setColor:forKey:", imp::writeObject<UIColor, &M::setColor>)
            .method("removeObjectForKey:", imp::callByKey<&M::removeObjectForKey>)
            .method("clearCache", imp::clearCache)
            .method("clearCacheForKey:", imp::callByKey<&M::clearCacheForKey>)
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
