#pragma once
// Internal to the runtime: the class table and the lock that orders changes to classes and methods.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/objc/class.h"

namespace objc {

// Reads (lookups on a cache miss) share the lock; definitions and method changes take it alone.
struct RuntimeState {
    std::shared_mutex lock;
    std::unordered_map<std::string, Class> classesByName;
    std::vector<Class> classes;  // classes and meta-classes, in definition order
    std::mutex cacheFill;        // orders writers of method caches among the readers
    std::atomic<std::uint64_t> generation{0};  // moves on with every change to methods or variables
};
RuntimeState& runtimeState();

// The members of Class_ that only the runtime itself touches.
struct RuntimeAccess {
    static std::vector<Method*>& methods(Class c) { return c->methods_; }
    static std::deque<Ivar>& ivars(Class c) { return c->ivars_; }
    static std::deque<Property>& properties(Class c) { return c->properties_; }
    static std::atomic<detail::MethodCache*>& cache(Class c) { return c->cache_; }
    static Allocator allocator(Class c) { return c->allocate_; }
};

namespace detail {
MethodCache* emptyCache();
// Caches hold implementations, so every change of a method flushes the class and its subclasses.
void flushCaches(Class cls);  // nullptr: all classes. Runtime lock held exclusively.
}  // namespace detail

}  // namespace objc
