#pragma once
// Sessions: a configuration, an optional delegate and the operation queue its calls arrive on. The session
// keeps its delegate until it is invalidated and its tasks are done.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/foundation/nsoperation.h"
#include "platform/network/session_configuration.h"
#include "platform/network/session_task.h"

class NSURLSession : public objc::Object {
public:
    static objc::Class staticClass();
    // sharedSession: the default configuration, no delegate; it also offers the protocol classes registered
    // with NSURLProtocol.
    static NSURLSession* sharedSession();
    // sessionWithConfiguration:delegate:delegateQueue:. Without a queue the session makes a serial one.
    static objc::Ref<NSURLSession> make(NSURLSessionConfiguration* configuration,
                                        objc::Object* delegate = nullptr,
                                        objc::Ref<NSOperationQueue> delegateQueue = nullptr);

    // dataTaskWithRequest:: the delegate hears of the load.
    objc::Ref<NSURLSessionDataTask> dataTask(NSURLRequest* request);
    // dataTaskWithRequest:completionHandler:: the handler gets the whole body; the delegate hears only of
    // challenges and redirects.
    objc::Ref<NSURLSessionDataTask> dataTask(NSURLRequest* request,
                                             NSURLSessionTask::CompletionHandler handler);
    objc::Ref<NSURLSessionDataTask> dataTask(NSURL* url, NSURLSessionTask::CompletionHandler handler);

    void finishTasksAndInvalidate();
    void invalidateAndCancel();

    NSURLSessionConfiguration* configuration() const { return configuration_.get(); }
    objc::Ref<> delegate() const;
    NSOperationQueue* delegateQueue() const { return queue_.get(); }
    // The classes a request is offered to, in order.
    std::vector<objc::Class> protocolClassesForLoads() const;

private:
    friend class NSURLSessionTask;
    objc::Ref<NSURLSessionDataTask> makeTask(NSURLRequest* request,
                                             NSURLSessionTask::CompletionHandler handler);
    void taskCompleted(NSURLSessionTask* task);

    objc::Ref<NSURLSessionConfiguration> configuration_;
    objc::Ref<NSOperationQueue> queue_;
    bool shared_ = false;

    mutable std::mutex mutex_;
    objc::Ref<> delegate_;
    std::vector<objc::Ref<NSURLSessionTask>> tasks_;
    bool invalidated_ = false;
};
