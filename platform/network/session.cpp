/*
 * Sessions hand out data tasks, hold each one until it reports completion, and decide which
 * protocol classes a load is offered to. makeTask numbers every task from a process-wide counter
 * and records it under the mutex. taskCompleted removes the task again, and once the session is
 * invalidated, the delegate is dropped when the last task goes. The shared session is made once
 * and never released, and both invalidation calls do nothing on it. The runtime faces at the top
 * forward to the C++ methods.
 */
#include "platform/network/session.h"

#include <algorithm>
#include <atomic>

#include "platform/network/url_protocol.h"

namespace {

objc::Ref<> sharedSessionFace(objc::Object*, objc::SEL) {
    return NSURLSession::sharedSession();
}
objc::Ref<> sessionWithConfiguration(objc::Object*, objc::SEL, objc::Object* configuration,
                                     objc::Object* delegate, objc::Object* queue) {
    return NSURLSession::make(objc::cast<NSURLSessionConfiguration>(configuration), delegate,
                              objc::cast<NSOperationQueue>(queue));
}
objc::Ref<> delegateQueueFace(objc::Object* self, objc::SEL) {
    return static_cast<NSURLSession*>(self)->delegateQueue();
}

}  // namespace

objc::Class NSURLSession::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<NSURLSession>("NSURLSession", objc::rootClass())
            .classMethod("sharedSession", sharedSessionFace)
            .classMethod("sessionWithConfiguration:delegate:delegateQueue:", sessionWithConfiguration)
            .method("delegateQueue", delegateQueueFace)
            .get();
    return cls;
}

// Built on first call. The leaked reference keeps the session alive for the whole process. Setting
// shared_ exempts it from invalidation and makes it offer the registered protocol classes too.
NSURLSession* NSURLSession::sharedSession() {
    static NSURLSession* shared = [] {
        auto session = make(NSURLSessionConfiguration::defaultSessionConfiguration());
        session->shared_ = true;
        return session.leak();
    }();
    return shared;
}

objc::Ref<NSURLSession> NSURLSession::make(NSURLSessionConfiguration* configuration, objc::Object* delegate,
                                           objc::Ref<NSOperationQueue> delegateQueue) {
    auto session = objc::make<NSURLSession>(staticClass());
    // The session works on its own copy of the configuration, and a nil configuration means the
    // default one.
    session->configuration_ =
        configuration ? configuration->copy() : NSURLSessionConfiguration::defaultSessionConfiguration();
    session->delegate_ = delegate;
    session->queue_ = delegateQueue ? std::move(delegateQueue) : NSOperationQueue::make({}, 1);
    return session;
}

objc::Ref<NSURLSessionDataTask> NSURLSession::makeTask(NSURLRequest* request,
                                                       NSURLSessionTask::CompletionHandler handler) {
    // Identifiers are unique across every session in the process. They start at 1, because the
    // counter is incremented before it is used.
    static std::atomic<unsigned long> lastIdentifier{0};
    auto task = objc::make<NSURLSessionDataTask>(NSURLSessionDataTask::staticClass());
    task->identifier_ = ++lastIdentifier;
    task->session_ = this;
    task->completion_ = std::move(handler);
    // The request is copied, and the current request starts as the original; a nil request leaves
    // both nil.
    task->original_ = request ? request->copy() : nullptr;
    task->current_ = task->original_;
    std::lock_guard lock(mutex_);
    tasks_.push_back(task);
    return task;
}

objc::Ref<NSURLSessionDataTask> NSURLSession::dataTask(NSURLRequest* request) {
    return makeTask(request, nullptr);
}

objc::Ref<NSURLSessionDataTask> NSURLSession::dataTask(NSURLRequest* request,
                                                       NSURLSessionTask::CompletionHandler handler) {
    return makeTask(request, std::move(handler));
}

objc::Ref<NSURLSessionDataTask> NSURLSession::dataTask(NSURL* url,
                                                       NSURLSessionTask::CompletionHandler handler) {
    return makeTask(NSURLRequest::make(url), std::move(handler));
}

objc::Ref<> NSURLSession::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_;
}

std::vector<objc::Class> NSURLSession::protocolClassesForLoads() const {
    std::vector<objc::Class> classes;
    // The configuration's classes come first, in their order. Only items that are classes
    // descending from NSURLProtocol are kept, and anything else is dropped.
    auto offered = configuration_->protocolClasses();
    for (const auto& item : offered->items())
        if (auto* cls = dynamic_cast<objc::Class_*>(item.get());
            cls && cls->isSubclassOf(NSURLProtocol::staticClass()))
            classes.push_back(cls);
    // Only the shared session appends the classes registered with NSURLProtocol, after its own and
    // skipping any already listed.
    if (shared_)
        for (objc::Class registered : NSURLProtocol::registeredClasses())
            if (std::find(classes.begin(), classes.end(), registered) == classes.end())
                classes.push_back(registered);
    return classes;
}

void NSURLSession::taskCompleted(NSURLSessionTask* task) {
    std::lock_guard lock(mutex_);
    // Removes the task by identity; a task the session does not hold is ignored.
    std::erase_if(tasks_, [task](const auto& held) { return held.get() == task; });
    // An invalidated session drops its delegate when its last task completes.
    if (invalidated_ && tasks_.empty()) delegate_ = nullptr;
}

void NSURLSession::finishTasksAndInvalidate() {
    if (shared_) return;
    std::lock_guard lock(mutex_);
    invalidated_ = true;
    // With no task running, the delegate is dropped at once; otherwise taskCompleted drops it
    // later.
    if (tasks_.empty()) delegate_ = nullptr;
}

void NSURLSession::invalidateAndCancel() {
    if (shared_) return;
    std::vector<objc::Ref<NSURLSessionTask>> running;
    {
        std::lock_guard lock(mutex_);
        invalidated_ = true;
        // The tasks are copied under the lock and cancelled only after it is released. A cancel
        // that calls back into taskCompleted therefore does not try to take a mutex this thread
        // already holds.
        running = tasks_;
        if (tasks_.empty()) delegate_ = nullptr;
    }
    for (auto& task : running) task->cancel();
}

namespace {
// Forces the class to be registered at static initialisation instead of on first use.
[[maybe_unused]] const objc::Class registered = NSURLSession::staticClass();
}  // namespace
