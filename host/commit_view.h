#pragma once
// Writing a moments post: the composer WCNewCommitViewController (its words, and a table of options it
// describes in m_tableViewManager and rebuilds in reloadData), and the upload task that publishes the post
// with the information of the app it comes from (appInfo; none for a post written in the app itself).
#include <string>

#include "host/table_description.h"
#include "host/timeline.h"
#include "platform/uikit/view_controller.h"

namespace host {

inline constexpr const char* kPostButtonTitle = "发表";

class WCUploadTask : public objc::Object {
public:
    static constexpr const char* kClassName = "WCUploadTask";
    static objc::Class staticClass();
    static objc::Ref<WCUploadTask> make(std::string words);

    objc::Ref<NSString> contentDesc;
    objc::Ref<WCAppInfo> ownAppInfo;  // m_appInfo, set for posts shared from another app
};

// Publishes through an upload task: the post, signed by the account, made now on the device's clock, with
// the task's appInfo as its source, goes to the top of the timeline.
objc::Ref<WCDataItem> publish(WCUploadTask* task);

class WCNewCommitViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "WCNewCommitViewController";
    static constexpr const char* kTitle = "发表文字";
    static objc::Class staticClass();
    static objc::Ref<WCNewCommitViewController> make();  // throws when this release lacks the class

    WCTableViewManager* tableViewManager() const { return tableViewManager_.get(); }
    std::string words;
    // The post its button published last.
    objc::Ref<WCDataItem> posted;

private:
    friend struct CommitMethods;
    objc::Ref<WCTableViewManager> tableViewManager_;
};

}  // namespace host
