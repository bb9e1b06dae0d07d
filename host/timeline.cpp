/*
 * Defines the moments classes on the runtime: a post with its source app, a process-wide feed, a
 * cell view showing one post, and a screen listing the feed in a table. seedMoments fills the feed
 * from the current account's friends. The screen's data source counts the feed and, for each row,
 * puts a cached WCTimeLineCellView into a reused table cell. reloadAll builds those views for
 * every post before reloading; a row without one gets it made on demand.
 */
#include "host/timeline.h"

#include <cmath>

#include "host/account.h"
#include "host/host_class.h"
#include "host/ui_base.h"
#include "platform/device/device_clock.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/table_view_cell.h"

namespace host {
namespace {

// Registered and dequeued under the same name, so every row gets a plain UITableViewCell.
constexpr const char* kCellIdentifier = "WCTimeLineCell";
// kRowHeight sizes both the table rows and the cell views. Inside 12 of margin, a cell stacks a
// 20-high name, a 40-high body and a 20-high time line.
constexpr double kRowHeight = 120, kMargin = 12, kLineHeight = 20;

}  // namespace

std::string relativeTime(double createTime, double now) {
    // Future create times clamp to zero elapsed and read as 刚刚. Units truncate, so 187 seconds
    // gives 3分钟前 and 7199 gives 1小时前.
    const double elapsed = std::max(0.0, now - createTime);
    if (elapsed < 60) return "刚刚";
    if (elapsed < 3600) return std::to_string(static_cast<long>(elapsed / 60)) + "分钟前";
    if (elapsed < 86400) return std::to_string(static_cast<long>(elapsed / 3600)) + "小时前";
    // From 86400 to 172799 seconds reads 昨天; 172800 and up count whole days.
    if (elapsed < 2 * 86400) return "昨天";
    return std::to_string(static_cast<long>(elapsed / 86400)) + "天前";
}

// ---- posts

objc::Class WCAppInfo::staticClass() {
    static const objc::Class cls = HostClass<WCAppInfo>(kClassName, objc::rootClass())
                                       .property<&WCAppInfo::appID>("appID")
                                       .property<&WCAppInfo::appName>("appName")
                                       .get();
    return cls;
}

objc::Class WCDataItem::staticClass() {
    static const objc::Class cls = HostClass<WCDataItem>(kClassName, objc::rootClass())
                                       .field<&WCDataItem::createtime>("createtime")
                                       .field<&WCDataItem::nickname>("nickname")
                                       .field<&WCDataItem::contentDesc>("contentDesc")
                                       .field<&WCDataItem::appInfo>("appInfo")
                                       .get();
    return cls;
}

objc::Ref<WCDataItem> WCDataItem::make(std::string nickname, std::string words, unsigned int createTime) {
    auto item = objc::cast<WCDataItem>(requireClass<WCDataItem>()->createInstance());
    item->nickname = NSString::make(nickname);
    item->contentDesc = NSString::make(words);
    item->createtime = createTime;
    return item;
}

// One feed for the process, built on first use. addToFeed puts each post at the front, so the feed
// stays newest first while posts arrive in time order.
std::vector<objc::Ref<WCDataItem>>& momentsFeed() {
    static std::vector<objc::Ref<WCDataItem>> feed;
    return feed;
}

void addToFeed(WCDataItem* item) {
    momentsFeed().insert(momentsFeed().begin(), objc::Ref<WCDataItem>(item));
}

// Clears the feed first. It ends empty when there is no account or no WCDataItem class, and stays
// empty when the account has no friend contacts.
void seedMoments() {
    struct Seed {
        double ago;
        const char* words;
    };
    // Listed oldest first because each post is pushed to the front. The feed ends as 5分钟前 (307 s),
    // 3小时前 (10920 s), then 2天前 (176400 s).
    constexpr Seed kSeeds[] = {{2 * 86400 + 3600, "出差回来了，带了点特产"},
                               {3 * 3600 + 120, "新开的咖啡店不错"},
                               {5 * 60 + 7, "周末的山顶，云海"}};
    momentsFeed().clear();
    Account* account = currentAccount();
    if (!account || !WCDataItem::staticClass()) return;
    std::vector<std::string> friends;
    // Group chats and official accounts are not counted as friends and never post.
    for (const Contact& contact : account->description().contacts)
        if (!contact.isGroup() && !contact.isOfficialAccount()) friends.push_back(contact.nickName);
    // Friends take seeds in turn: with two friends, the first and third seeds go to the first
    // friend.
    for (std::size_t i = 0; i < std::size(kSeeds) && !friends.empty(); ++i)
        addToFeed(WCDataItem::make(friends[i % friends.size()], kSeeds[i].words,
                                   static_cast<unsigned int>(device::now() - kSeeds[i].ago))
                      .get());
}

// ---- the cell

struct TimeLineCellMethods {
    static WCTimeLineCellView* cell(objc::Object* self) { return static_cast<WCTimeLineCellView*>(self); }

    // Does nothing until both the label and an item exist, so initTimeLabel and show may each call
    // it in either order.
    static void writeRelativeTime(WCTimeLineCellView* c) {
        if (c->timeLabel_ && c->dataItem_)
            c->timeLabel_->setText(relativeTime(c->dataItem_->createtime, device::now()));
    }
    static void show(WCTimeLineCellView* c, WCDataItem* item) {
        // A nil item clears the stored post but leaves the labels' earlier text in place.
        c->dataItem_ = item;
        if (!item) return;
        c->nicknameLabel_->setText(stringValue(item->nickname).value_or(""));
        c->contentLabel_->setText(stringValue(item->contentDesc).value_or(""));
        const std::string app =
            item->appInfo ? stringValue(item->appInfo->appName).value_or("") : std::string();
        c->sourceLabel_->setText(app);
        c->sourceLabel_->setHidden(app.empty());
        writeRelativeTime(c);
        c->setNeedsLayout();
    }

    static objc::Ref<> initWithFrame(objc::Object* self, objc::SEL cmd, CGRect frame) {
        // The superclass sets the frame first; its return value is not used, and self is answered.
        objc::sendSuper<objc::Ref<>>(WCTimeLineCellView::staticClass(), self, cmd, frame);
        WCTimeLineCellView* c = cell(self);
        for (auto* label : {&c->nicknameLabel_, &c->contentLabel_, &c->sourceLabel_}) {
            *label = UILabel::make();
            c->addSubview(label->get());
        }
        // Sent through the runtime rather than called directly, so whatever method the class holds
        // for initTimeLabel makes the time label.
        objc::send<void>(self, "initTimeLabel");
        return objc::Ref<>(self);
    }
    static void initTimeLabel(objc::Object* self, objc::SEL) {
        WCTimeLineCellView* c = cell(self);
        // A second send keeps the existing label instead of adding another subview.
        if (c->timeLabel_) return;
        c->timeLabel_ = UILabel::make();
        c->addSubview(c->timeLabel_.get());
        writeRelativeTime(c);
    }
    static void updateWithDataItem(objc::Object* self, objc::SEL, objc::Object* item, objc::Object*) {
        show(cell(self), objc::cast<WCDataItem>(item));
    }
    static void setDataItem(objc::Object* self, objc::SEL, objc::Object* item) {
        // Stores the post without touching any label, unlike updateWithDataItem:actionAreaVM:.
        cell(self)->dataItem_ = objc::cast<WCDataItem>(item);
    }
    // Name, words, then the time and the source on one line.
    static void layoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(WCTimeLineCellView::staticClass(), self, cmd);
        WCTimeLineCellView* c = cell(self);
        // Relies on initWithFrame having made all four labels. At a width of 375, labels are 351
        // wide, the name sits at y 12 and the body at 32. The time and source lines sit at y 72,
        // each 175.5 wide, with the source starting at x 187.5.
        const double width = c->bounds().size.width - 2 * kMargin;
        c->nicknameLabel_->setFrame({{kMargin, kMargin}, {width, kLineHeight}});
        c->contentLabel_->setFrame({{kMargin, kMargin + kLineHeight}, {width, 2 * kLineHeight}});
        const double lineY = kMargin + 3 * kLineHeight;
        c->timeLabel_->setFrame({{kMargin, lineY}, {width / 2, kLineHeight}});
        c->sourceLabel_->setFrame({{kMargin + width / 2, lineY}, {width / 2, kLineHeight}});
    }
};

objc::Class WCTimeLineCellView::staticClass() {
    using M = TimeLineCellMethods;
    using C = WCTimeLineCellView;
    static const objc::Class cls = HostClass<C>(kClassName, UIView::staticClass())
                                       .field<&C::dataItem_>("m_dataItem")
                                       .field<&C::timeLabel_>("m_timeLabel")
                                       .method("initWithFrame:", M::initWithFrame)
                                       .method("initTimeLabel", M::initTimeLabel)
                                       .method("updateWithDataItem:actionAreaVM:", M::updateWithDataItem)
                                       .method("setM_dataItem:", M::setDataItem)
                                       .method("layoutSubviews", M::layoutSubviews)
                                       .get();
    return cls;
}

// ---- the screen

struct TimeLineScreenMethods {
    static WCTimeLineViewController* screen(objc::Object* self) {
        return static_cast<WCTimeLineViewController*>(self);
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(WCTimeLineViewController::staticClass(), self, cmd);
        WCTimeLineViewController* s = screen(self);
        // Starts at the view's bounds; viewWillLayoutSubviews later fits it to the safe area.
        s->tableView_ = UITableView::make(s->view()->bounds());
        s->tableView_->registerClass(UITableViewCell::staticClass(), kCellIdentifier);
        s->tableView_->setRowHeight(kRowHeight);
        // The controller is only the data source; no delegate is set.
        s->tableView_->setDataSource(self);
        s->view()->addSubview(s->tableView_.get());
    }
    static void viewWillLayoutSubviews(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(WCTimeLineViewController::staticClass(), self, cmd);
        WCTimeLineViewController* s = screen(self);
        if (!s->tableView_) return;
        CGRect bounds = s->view()->bounds();
        UIEdgeInsets safe = s->view()->safeAreaInsets();
        // Insets the top and bottom only: a height of 812 with insets 47 and 34 gives a frame at y
        // 47, 731 high.
        s->tableView_->setFrame(
            {{0, safe.top}, {bounds.size.width, bounds.size.height - safe.top - safe.bottom}});
    }
    static long numberOfRows(objc::Object*, objc::SEL, objc::Object*, long) {
        return static_cast<long>(momentsFeed().size());
    }
    // Each post's cell view is made for it: given the post, laid out, then its time label refreshed.
    static objc::Ref<WCTimeLineCellView> makeCellView(WCDataItem* item, double width) {
        auto view = objc::cast<WCTimeLineCellView>(
            UIView::make({{0, 0}, {width, kRowHeight}}, requireClass<WCTimeLineCellView>()));
        // Sent with a nil action-area argument, then laid out at the given width before the time
        // is written again.
        objc::send<void(objc::id, objc::id)>(view.get(), "updateWithDataItem:actionAreaVM:", item, nullptr);
        view->layoutIfNeeded();
        TimeLineCellMethods::writeRelativeTime(view.get());
        return view;
    }
    // The cell view this reload made for the row, else one made now.
    static objc::Ref<UITableViewCell> cellForRow(objc::Object* self, objc::SEL, UITableView* table,
                                                 NSIndexPath* path) {
        WCTimeLineViewController* s = screen(self);
        auto cell = table->dequeueReusableCell(kCellIdentifier);
        // The subviews are copied first because each removal changes the list being walked. This
        // strips whatever post view the reused cell held.
        for (const auto& old : std::vector<objc::Ref<UIView>>(cell->contentView()->subviews()))
            old->removeFromSuperview();
        const auto& feed = momentsFeed();
        const auto row = static_cast<std::size_t>(path->row());
        // Rows past the end of the feed get the bare cell.
        if (row >= feed.size()) return cell;
        // The cache grows to reach the row, so rows shown before any reloadAll get views made
        // here.
        if (s->cellViews_.size() <= row) s->cellViews_.resize(row + 1);
        if (!s->cellViews_[row]) s->cellViews_[row] = makeCellView(feed[row].get(), cellWidth(table));
        cell->contentView()->addSubview(s->cellViews_[row].get());
        return cell;
    }
    static double cellWidth(const UITableView* table) {
        const double width = table->bounds().size.width;
        // Before the table is laid out its width is 0, so the screen's width is used instead.
        return width > 0 ? width : UIScreen::mainScreen()->bounds().size.width;
    }
};

objc::Class WCTimeLineViewController::staticClass() {
    using M = TimeLineScreenMethods;
    using S = WCTimeLineViewController;
    // Derives from MMUIViewController when the release has it, else from UIViewController.
    static const objc::Class cls = HostClass<S>(kClassName, screenBaseClass())
                                       .field<&S::tableView_>("m_tableView")
                                       .method("viewDidLoad", M::viewDidLoad)
                                       .method("viewWillLayoutSubviews", M::viewWillLayoutSubviews)
                                       .method("tableView:numberOfRowsInSection:", M::numberOfRows)
                                       .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
                                       .get();
    return cls;
}

objc::Ref<WCTimeLineViewController> WCTimeLineViewController::make() {
    auto s = objc::cast<WCTimeLineViewController>(
        UIViewController::make(requireClass<WCTimeLineViewController>()));
    s->setTitle(kTitle);
    return s;
}

void WCTimeLineViewController::reloadAll() {
    // Reading the view triggers viewDidLoad on first use. Without a table, nothing is reloaded and
    // the cache is kept.
    view();  // loads the table
    if (!tableView_) return;
    cellViews_.clear();
    // Makes one view per post in feed order, so cellViews_[i] is the view cellForRow shows for row
    // i.
    for (const auto& item : momentsFeed())
        cellViews_.push_back(TimeLineScreenMethods::makeCellView(
            item.get(), TimeLineScreenMethods::cellWidth(tableView_.get())));
    tableView_->reloadData();
}

}  // namespace host
