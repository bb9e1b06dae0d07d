#pragma once
// Moments: the posts of the account and its friends (WCDataItem, newest first), and the timeline screen that
// shows each in a WCTimeLineCellView: who posted, the words, the time label and the app it came from.
// The cell writes a relative time ("3分钟前") when it is given an item, and the screen refreshes that label
// once more after, in the same pass, as the app does for posts that are still being sent.
#include <string>
#include <vector>

#include "platform/uikit/label.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/view_controller.h"

namespace host {

// Where a post came from: an app's id and the name the timeline shows.
class WCAppInfo : public objc::Object {
public:
    static constexpr const char* kClassName = "WCAppInfo";
    static objc::Class staticClass();
    objc::Ref<NSString> appID, appName;
};

class WCDataItem : public objc::Object {
public:
    static constexpr const char* kClassName = "WCDataItem";
    static objc::Class staticClass();
    static objc::Ref<WCDataItem> make(std::string nickname, std::string words, unsigned int createTime);

    unsigned int createtime = 0;  // seconds since 1970
    objc::Ref<NSString> nickname, contentDesc;
    objc::Ref<WCAppInfo> appInfo;  // nil for a post written in the app
};

// The posts, newest first; a new host starts with a few of its friends'.
std::vector<objc::Ref<WCDataItem>>& momentsFeed();
void addToFeed(WCDataItem* item);
// A new app's timeline: a few posts of the account's friends from the last days.
void seedMoments();

class WCTimeLineCellView : public UIView {
public:
    static constexpr const char* kClassName = "WCTimeLineCellView";
    static objc::Class staticClass();

    WCDataItem* dataItem() const { return dataItem_.get(); }
    UILabel* timeLabel() const { return timeLabel_.get(); }
    UILabel* nicknameLabel() const { return nicknameLabel_.get(); }
    UILabel* contentLabel() const { return contentLabel_.get(); }
    UILabel* sourceLabel() const { return sourceLabel_.get(); }

private:
    friend struct TimeLineCellMethods;
    objc::Ref<WCDataItem> dataItem_;
    objc::Ref<UILabel> timeLabel_, nicknameLabel_, contentLabel_, sourceLabel_;
};

// The time a post shows by default, relative to the device's clock: "刚刚", "5分钟前", "3小时前", "昨天",
// "4天前".
std::string relativeTime(double createTime, double now);

class WCTimeLineViewController : public UIViewController {
public:
    static constexpr const char* kClassName = "WCTimeLineViewController";
    static constexpr const char* kTitle = "朋友圈";
    static objc::Class staticClass();
    static objc::Ref<WCTimeLineViewController> make();  // throws when this release lacks the class

    UITableView* tableView() const { return tableView_.get(); }
    // The cell view of each post as the last reload made them, in order.
    const std::vector<objc::Ref<WCTimeLineCellView>>& cellViews() const { return cellViews_; }
    // A reload of every post, as scrolling through the whole timeline makes each cell.
    void reloadAll();

private:
    friend struct TimeLineScreenMethods;
    objc::Ref<UITableView> tableView_;
    std::vector<objc::Ref<WCTimeLineCellView>> cellViews_;
};

}  // namespace host
