#pragma once
// Key-value collections. Entries keep their insertion order, so output made from a dictionary (property
// lists, JSON, descriptions) is the same on every run.
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/foundation/object_key.h"
#include "platform/objc/runtime.h"

class NSString;

class NSDictionary : public objc::Object {
public:
    using Entry = std::pair<objc::Ref<>, objc::Ref<>>;  // key, value

    static objc::Class staticClass();
    static objc::Ref<NSDictionary> make(std::vector<Entry> entries = {});  // a later equal key wins

    std::size_t count() const { return entries_.size(); }
    objc::Ref<> objectForKey(const objc::Object* key) const;
    objc::Ref<> objectForKey(std::string_view key) const;  // a string key by its text
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<objc::Ref<>> allKeys() const;
    std::vector<objc::Ref<>> allValues() const;
    bool isEqualToDictionary(const NSDictionary* other) const;

protected:
    NSDictionary() = default;
    void set(objc::Ref<> key, objc::Ref<> value);
    void remove(const objc::Object* key);
    void clear();

private:
    std::vector<Entry> entries_;
    std::unordered_map<ObjectKey, std::size_t, ObjectKeyHash, ObjectKeyEqual> index_;
};

class NSMutableDictionary : public NSDictionary {
public:
    static objc::Class staticClass();
    static objc::Ref<NSMutableDictionary> make(std::vector<Entry> entries = {});

    // Keys are copied when they are mutable strings, so a later change of the caller's string moves no entry.
    void setObject(objc::Object* value,
                   objc::Object* key);  // nil value or key raises NSInvalidArgumentException
    void setObject(objc::Object* value, std::string_view key);
    void removeObjectForKey(const objc::Object* key) { remove(key); }
    void removeObjectForKey(std::string_view key);
    void removeAllObjects() { clear(); }

private:
    NSMutableDictionary() = default;
};
