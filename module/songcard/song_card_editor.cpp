/*
 * Defines at runtime an editor view controller for three song-card profiles: a gradient preview
 * card, a profile switcher, three text rows for title, singer and cover address, a search-platform
 * switch, and server settings. viewDidLoad reads the settings path and defaults, builds the views
 * and sends loadData, which loads the profile dictionary and fills the rows and the preview. Every
 * edit writes into the current profile's dictionary and refreshes the preview. Saving, returning
 * from the last row or leaving the screen writes the file. Covers load through the bounded fetch
 * and the shared image cache, and title searches go to the chosen server. Callbacks hold weak
 * references and return to the main queue.
 */
#include "module/songcard/song_card_editor.h"

#include "module/songcard/bounded_fetch.h"
#include "module/songcard/cover_image_cache.h"
#include "module/songcard/song_card_file.h"
#include "module/songcard/song_card_profiles.h"
#include "platform/defaults/user_defaults.h"
#include "platform/dispatch/main_queue.h"
#include "platform/files/sandbox_home.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsstring.h"
#include "platform/text/trim.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/application.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/button.h"
#include "platform/uikit/feedback_generator.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/navigation_item.h"
#include "platform/uikit/notification_feedback_generator.h"
#include "platform/uikit/pasteboard.h"
#include "platform/uikit/view_animation.h"
#include "platform/uikit/window.h"

namespace {

using namespace zn::songcard;
using Editor = CSSongCardEditViewController;

// User-defaults keys for the two search servers and the chosen platform.
constexpr std::string_view kQQMusicURLKey = "WCSongSearchQQMusicURL";
constexpr std::string_view kWYYMusicURLKey = "WCSongSearchWYYMusicURL";
constexpr std::string_view kPlatformKey = "WCSongSearchPlatform";
// Shown only as an example in alert text and placeholders.
constexpr const char* kExampleServer = "https://songsearch.example.com/";

// One text row: the profile key its field mirrors, its label and icon name, and its keyboard
// settings.
struct FieldRow {
    std::string_view key;
    const char* label;
    const char* icon;
    UIKeyboardType keyboard;
    UITextAutocapitalizationType capitals;
};
// The order is the row index used by fields_, refreshRows and the field actions. Row 0 gets the
// search button, and row 2 ends editing and persists.
const FieldRow kRows[3] = {
    {kTitleKey, "歌曲名称", "music.note.list", UIKeyboardType::standard, UITextAutocapitalizationType::words},
    {kSingerKey, "歌手名称", "person.wave.2", UIKeyboardType::standard, UITextAutocapitalizationType::words},
    {kCoverKey, "封面图片地址", "photo", UIKeyboardType::url, UITextAutocapitalizationType::none},
};

// Two colours for each profile's gradient. Segment 0 and any other value take the default pair.
std::vector<objc::Ref<UIColor>> gradientColorsForSegment(long segment) {
    auto rgb = [](double r, double g, double b) { return UIColor::make({r, g, b, 1}); };
    switch (segment) {
        case 1:
            return {rgb(0.97, 0.44, 0.59), rgb(0.86, 0.42, 1.0)};
        case 2:
            return {rgb(0.34, 0.77, 0.94), rgb(0.38, 0.54, 1.0)};
        default:
            return {rgb(0.45, 0.52, 1.0), rgb(0.89, 0.47, 1.0)};
    }
}

// Every profile is unnamed.
std::string modeNameForSegment(long) {
    return "";
}

// A value that stringValue cannot read becomes empty before trimming, so a profile without an
// entry previews as unfilled.
std::string trimmed(const NSDictionary& profile, std::string_view key) {
    return std::string(
        text::trimWhitespaceAndNewlines(stringValue(profile.objectForKey(key).get()).value_or("")));
}

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

objc::Ref<UIAlertAction> okAction() {
    return UIAlertAction::make("确定");
}

// A child presents through the root of its containers, so alerts cover the editor's navigation container.
void presentOver(UIViewController* editor, UIViewController* shown) {
    editor->present(shown);
}

void showAlert(UIViewController* on, std::string_view title, std::string_view message) {
    auto alert = UIAlertController::make(title, message);
    alert->addAction(okAction());
    presentOver(on, alert);
}

// Wraps a nullary callable into a block that takes, and ignores, the alert action it is given.
template <class F>
objc::Ref<NSBlock> handler(F body) {
    return Block<void(objc::Object*)>::make([body](objc::Object*) { body(); });
}

}  // namespace

// Static functions registered as the editor class's methods. Each receives self as a plain object
// and recovers the editor with of.
struct SongCardEditorMethods {
    static Editor& of(objc::Object* self) { return *static_cast<Editor*>(self); }

    // Needs dataDict_ loaded. viewDidLoad sends loadData before any control can fire.
    static NSMutableDictionary& currentModeDictionary(Editor& editor) {
        return *profileAt(*editor.dataDict_, editor.currentSegment_);
    }

    // ---- building the screen

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        // The superclass's viewDidLoad runs first, as UIKit expects.
        objc::sendSuper<void>(Editor::staticClass(), self, cmd);
        auto& editor = of(self);
        editor.setTitle("ZaReraRoda");
        editor.navigationItem()->setRightBarButtonItem(
            UIBarButtonItem::make("保存", self, objc::sel("saveButtonTapped")));
        // Set before buildFooter shows the path and before loadData reads it.
        editor.plistPath_ = settingsPlistPath();
        editor.qqMusicURL_ = stringValue(defaults().stringForKey(kQQMusicURLKey).get()).value_or("");
        editor.wyyMusicURL_ = stringValue(defaults().stringForKey(kWYYMusicURLKey).get()).value_or("");
        // 0 selects the first platform; any other value selects the second, both here and in
        // searchButtonTapped.
        editor.platform_ = static_cast<long>(defaults().integerForKey(kPlatformKey));
        // The stored index passes through profileIndexFor, because it picks both the profile and
        // the switcher's segment.
        editor.currentSegment_ = profileIndexFor(defaults().integerForKey(kSelectedSegmentIndexKey));
        // The order matters. The header makes gradient_ and the labels that refreshPreview sets,
        // the rows make fields_ for refreshRows, and loadData uses both.
        buildHeader(editor);
        buildRows(editor);
        buildFooter(editor);
        objc::send<void>(self, "loadData");
    }

    static void buildHeader(Editor& editor) {
        UIView* root = editor.view();
        // Frames are fixed points: 16-point margins around a 343-point width, so the card spans x
        // 16 to 359 and y 16 to 166.
        auto card = UIView::make({16, 16, 343, 150});
        editor.gradient_ = CAGradientLayer::make();
        // The first colours are set without animation; later profile switches animate them.
        editor.gradient_->setColors(gradientColorsForSegment(editor.currentSegment_));
        card->layer()->addSublayer(editor.gradient_);
        card->layer()->setCornerRadius(16);
        editor.coverView_ = UIImageView::make(UIImage::systemImage("music.quarternote.3"));
        editor.coverView_->setFrame({16, 16, 72, 72});
        editor.titleLabel_ = UILabel::make("", {100, 16, 227, 24});
        editor.singerLabel_ = UILabel::make("", {100, 44, 227, 20});
        editor.subtitleLabel_ = UILabel::make("", {100, 68, 227, 20});
        editor.badgeLabel_ = UILabel::make("", {100, 96, 227, 20});
        for (UIView* part :
             {static_cast<UIView*>(editor.coverView_.get()), static_cast<UIView*>(editor.titleLabel_.get()),
              static_cast<UIView*>(editor.singerLabel_.get()),
              static_cast<UIView*>(editor.subtitleLabel_.get()),
              static_cast<UIView*>(editor.badgeLabel_.get())})
            card->addSubview(part);
        root->addSubview(card);
        // The three segments are profile indices 0 to 2.
        editor.profileControl_ = UISegmentedControl::make({"方案一", "方案二", "方案三"});
        editor.profileControl_->setFrame({16, 176, 343, 32});
        editor.profileControl_->setSelectedSegmentIndex(editor.currentSegment_);
        editor.profileControl_->addTarget(&editor, objc::sel("segmentedControlChanged:"),
                                          UIControlEventValueChanged);
        root->addSubview(editor.profileControl_);
        root->addSubview(
            UILabel::make("切换不同方案可以快速保存多套点歌封面配置，立即更新聊天界面顶部的卡片展示效果。",
                          {16, 214, 343, 40}));
    }

    static void buildRows(Editor& editor) {
        for (long row = 0; row < 3; ++row) {
            const FieldRow& spec = kRows[row];
            // Rows are 56 points apart from y 264, so the rows start at 264, 320 and 376. Each
            // icon sits 12 points down.
            const double top = 264 + 56.0 * row;
            auto icon = UIImageView::make(UIImage::systemImage(spec.icon));
            icon->setFrame({16, top + 12, 24, 24});
            auto label = UILabel::make(spec.label, {48, top, 100, 48});
            auto field = UITextField::make({150, top + 8, 209, 32});
            field->setPlaceholder(spec.label);
            field->setKeyboardType(spec.keyboard);
            field->setAutocapitalizationType(spec.capitals);
            field->setDelegate(&editor);
            // Fires on each keystroke, so the preview follows the typing.
            field->addTarget(&editor, objc::sel("textFieldChanged:"), UIControlEventEditingChanged);
            if (row == 0) {
                auto search = UIButton::make(UIButtonType::custom);
                search->setImage(UIImage::systemImage("magnifyingglass.circle.fill"));
                // Placed inside the 209-point-wide title field, near its right end.
                search->setFrame({177, 4, 24, 24});
                search->addTarget(&editor, objc::sel("searchButtonTapped:"), UIControlEventTouchUpInside);
                field->addSubview(search);
            }
            for (UIView* part : {static_cast<UIView*>(icon.get()), static_cast<UIView*>(label.get()),
                                 static_cast<UIView*>(field.get())})
                editor.view()->addSubview(part);
            // fields_ keeps the fields for refreshRows and for matching senders to rows.
            editor.fields_[static_cast<std::size_t>(row)] = field;
        }
    }

    static void buildFooter(Editor& editor) {
        UIView* root = editor.view();
        root->addSubview(UILabel::make("搜歌平台", {16, 440, 100, 32}));
        auto platforms = UISegmentedControl::make({"QQ音乐", "网易云"});
        platforms->setFrame({120, 440, 239, 32});
        // Any non-zero stored platform shows the second segment.
        platforms->setSelectedSegmentIndex(editor.platform_ != 0 ? 1 : 0);
        platforms->addTarget(&editor, objc::sel("platformChanged:"), UIControlEventValueChanged);
        root->addSubview(platforms);
        auto servers = UIButton::make();
        servers->setTitle("⚙️ 配置搜歌服务器接口");
        servers->setFrame({16, 480, 343, 36});
        servers->addTarget(&editor, objc::sel("showSearchSettings"), UIControlEventTouchUpInside);
        root->addSubview(servers);
        root->addSubview(UILabel::make("配置路径", {16, 524, 100, 32}));
        auto path = UIButton::make();
        path->setTitle(displayedPath(editor.plistPath_));
        path->setFrame({120, 524, 239, 32});
        path->addTarget(&editor, objc::sel("copyPathTapped:"), UIControlEventTouchUpInside);
        root->addSubview(path);
        root->addSubview(
            UILabel::make("保存后重新打开封面即可生效。本插件会拦截点歌API请求并替换为您配置的内容，需确保使"
                          "用点歌功能的插件也调用了同一个API接口。",
                          {16, 564, 343, 60}));
    }

    // The path with the home folder's prefix removed; "/" when nothing remains.
    static std::string displayedPath(const std::string& path) {
        // Example: home "/h" and path "/h/x.plist" give "/x.plist", and a path equal to home gives
        // "/". An empty home or a path outside it is shown whole.
        const std::string home = files::home();
        if (home.empty() || !path.starts_with(home)) return path;
        std::string rest = path.substr(home.size());
        return rest.empty() ? "/" : rest;
    }

    // ---- data

    static void loadData(objc::Object* self, objc::SEL) {
        auto& editor = of(self);
        // Replaces the whole dictionary. Rows and preview are then refilled from the current
        // profile.
        editor.dataDict_ = loadProfiles(editor.plistPath_);
        refreshRows(editor);
        refreshPreview(editor, false);
    }

    static void persistDataIfNeeded(objc::Object* self, objc::SEL) {
        auto& editor = of(self);
        // Nothing is written before loadData has run.
        if (editor.dataDict_) persistProfiles(*editor.dataDict_, editor.plistPath_);
    }

    static void refreshRows(Editor& editor) {
        auto& profile = currentModeDictionary(editor);
        for (long row = 0; row < 3; ++row)
            editor.fields_[static_cast<std::size_t>(row)]->setText(
                stringValue(profile.objectForKey(kRows[row].key).get()).value_or(""));
    }

    static void refreshPreview(Editor& editor, bool animated) {
        auto& profile = currentModeDictionary(editor);
        // The preview uses trimmed values, while the fields keep exactly what was typed.
        const std::string title = trimmed(profile, kTitleKey), singer = trimmed(profile, kSingerKey),
                          cover = trimmed(profile, kCoverKey);
        editor.titleLabel_->setText(title.empty() ? "未填写歌曲名称" : title);
        editor.singerLabel_->setText(singer.empty() ? "演唱者未填写" : "演唱 · " + singer);
        editor.subtitleLabel_->setText(cover.empty() ? "封面图片地址尚未设置" : cover);
        editor.badgeLabel_->setText(modeNameForSegment(editor.currentSegment_));
        auto colors = gradientColorsForSegment(editor.currentSegment_);
        // Only profile switches and search results animate the colours; typing sets them at once.
        if (animated)
            editor.gradient_->animateColors(colors, 0.35, "easeInEaseOut");
        else
            editor.gradient_->setColors(colors);
        refreshCover(editor, cover);
    }

    static void showPlaceholder(Editor& editor) {
        editor.coverView_->setImage(UIImage::systemImage("music.quarternote.3"));
    }

    static void refreshCover(Editor& editor, const std::string& cover) {
        // Clearing the address cancels any load and forgets the last address, so entering it again
        // loads anew.
        if (cover.empty()) {
            if (auto task = std::exchange(editor.coverTask_, nullptr)) task->cancel();
            editor.currentCoverURLString_.clear();
            showPlaceholder(editor);
            return;
        }
        // An unchanged address keeps the running load or the image already shown, so edits to
        // other rows do not reload the cover.
        if (cover == editor.currentCoverURLString_) return;
        editor.currentCoverURLString_ = cover;
        if (auto task = std::exchange(editor.coverTask_, nullptr)) task->cancel();
        // The placeholder shows while the new cover loads.
        showPlaceholder(editor);
        if (auto image = cachedCover(cover)) {
            editor.coverView_->setImage(image);
            return;
        }
        auto address = NSURL::make(cover);
        // An address that does not parse leaves the placeholder and no task.
        if (!address) return;
        objc::WeakRef<Editor> weak(&editor);
        // Image loads follow redirects, unlike the rewrite's helper loads.
        editor.coverTask_ = startBoundedFetch(
            NSURLRequest::make(address), NSURLSessionConfiguration::defaultSessionConfiguration(), true,
            [weak, cover](std::optional<FetchedAnswer> answer) {
                // The callback runs on the load's own queue. UIKit work moves to the main queue.
                dispatch::mainQueue().async([weak, cover, answer = std::move(answer)] {
                    auto shown = weak.lock();
                    // A cancelled load still calls back with nothing. This check drops it, along
                    // with any answer for an editor that is gone or an address that has since
                    // changed.
                    if (!shown || shown->currentCoverURLString_ != cover) return;
                    auto image = answer ? UIImage::withData(NSData::make(answer->body)) : nullptr;
                    if (!image) {
                        showPlaceholder(*shown);
                        return;
                    }
                    // Cached before showing, then faded in from alpha 0 over 0.25 seconds.
                    cacheCover(cover, image);
                    auto view = shown->coverView_;
                    view->setAlpha(0);
                    view->setImage(image);
                    uikit::animate({.duration = 0.25}, Block<void()>::make([view] { view->setAlpha(1); }));
                });
            });
    }

    // ---- actions

    static void textFieldChanged(objc::Object* self, objc::SEL, objc::Object* sender) {
        auto& editor = of(self);
        for (long row = 0; row < 3; ++row) {
            // Only the row whose field sent the change stores its raw text, under that row's key.
            if (editor.fields_[static_cast<std::size_t>(row)].get() != sender) continue;
            currentModeDictionary(editor).setObject(NSString::make(editor.field(row)->text()),
                                                    kRows[row].key);
        }
        refreshPreview(editor, false);
    }

    // Return moves focus to the next row. On the last row it ends editing and persists. It always
    // returns true.
    static bool textFieldShouldReturn(objc::Object* self, objc::SEL, objc::Object* sender) {
        auto& editor = of(self);
        for (long row = 0; row < 3; ++row) {
            if (editor.fields_[static_cast<std::size_t>(row)].get() != sender) continue;
            if (row < 2) {
                editor.field(row + 1)->becomeFirstResponder();
            } else {
                editor.field(row)->resignFirstResponder();
                objc::send<void>(self, "persistDataIfNeeded");
            }
        }
        return true;
    }

    static void segmentedControlChanged(objc::Object* self, objc::SEL, objc::Object* sender) {
        auto& editor = of(self);
        editor.currentSegment_ =
            profileIndexFor(objc::cast<UISegmentedControl>(sender)->selectedSegmentIndex());
        // Synchronised at once, so the editor reopens on this profile.
        defaults().setInteger(editor.currentSegment_, kSelectedSegmentIndexKey);
        defaults().synchronize();
        refreshRows(editor);
        // Rows first, then the preview, animated.
        refreshPreview(editor, true);
    }

    static void platformChanged(objc::Object* self, objc::SEL, objc::Object* sender) {
        of(self).platform_ = objc::cast<UISegmentedControl>(sender)->selectedSegmentIndex();
        // Stored without synchronize; searches read platform_ directly.
        defaults().setInteger(of(self).platform_, kPlatformKey);
    }

    static void saveButtonTapped(objc::Object* self, objc::SEL) {
        auto& editor = of(self);
        // The alert has no buttons. The delayed dismiss is its only way out, and the weak
        // reference skips it if the alert has already gone.
        objc::send<void>(self, "persistDataIfNeeded");
        UIImpactFeedbackGenerator::make(UIImpactFeedbackStyle::medium)->impactOccurred();
        auto alert = UIAlertController::make("保存完成", modeNameForSegment(editor.currentSegment_) +
                                                             " 已写入配置，返回聊天界面即可查看最新效果。");
        presentOver(&editor, alert);
        objc::WeakRef<UIAlertController> shown(alert.get());
        dispatch::mainQueue().after(1.1, [shown] {
            if (auto showing = shown.lock()) showing->dismiss();
        });
    }

    static void copyPathTapped(objc::Object* self, objc::SEL, objc::Object*) {
        auto& editor = of(self);
        // Copies the full path, not the shortened one shown on the button.
        UIPasteboard::generalPasteboard()->setString(NSString::make(editor.plistPath_));
        auto toast = UIAlertController::make("", "✓ 已复制到剪贴板");
        presentOver(&editor, toast);
        objc::WeakRef<UIAlertController> shown(toast.get());
        dispatch::mainQueue().after(0.8, [shown] {
            if (auto alert = shown.lock()) alert->dismiss();
        });
    }

    static void searchButtonTapped(objc::Object* self, objc::SEL, objc::Object*) {
        auto& editor = of(self);
        const bool netease = editor.platform_ != 0;
        const std::string& base = netease ? editor.wyyMusicURL_ : editor.qqMusicURL_;
        // With no server for the chosen platform, an alert offers the settings instead.
        if (base.empty()) {
            showMissingServer(editor, netease);
            return;
        }
        const std::string title = trimmed(currentModeDictionary(editor), kTitleKey);
        if (title.empty()) {
            showAlert(&editor, "提示", "请先输入歌曲名称");
            return;
        }
        // searchAddress builds the request from the server, the platform and the trimmed title.
        auto address = NSURL::make(searchAddress(base, editor.platform_, title));
        if (!address) {
            showAlert(&editor, "搜索失败", "网络错误: unsupported URL");
            return;
        }
        // Only one search runs at a time; a newer tap cancels the older one.
        if (auto running = std::exchange(editor.searchTask_, nullptr)) running->cancel();
        objc::WeakRef<Editor> weak(&editor);
        editor.searchTask_ = NSURLSession::sharedSession()->dataTask(
            address, [weak](objc::Ref<NSData> data, objc::Ref<NSHTTPURLResponse>, objc::Ref<NSError> error) {
                dispatch::mainQueue().async([weak, data, error] {
                    // The answer is read on the main queue, and only while the editor still
                    // exists.
                    if (auto open = weak.lock()) searchEnded(*open, interpretSearchAnswer(error, data));
                });
            });
        editor.searchTask_->resume();
    }

    static void searchEnded(Editor& editor, const SearchOutcome& outcome) {
        // Only success changes the profile, and only the singer and cover that the outcome
        // carries; the title stays as typed. The outcome's alert shows either way.
        if (outcome.succeeded) {
            auto& profile = currentModeDictionary(editor);
            if (outcome.singer) profile.setObject(NSString::make(*outcome.singer), kSingerKey);
            if (outcome.cover) profile.setObject(NSString::make(*outcome.cover), kCoverKey);
            refreshRows(editor);
            refreshPreview(editor, true);
            UINotificationFeedbackGenerator::make()->notificationOccurred(
                UINotificationFeedbackType::success);
        }
        showAlert(&editor, outcome.title, outcome.message);
    }

    static void showMissingServer(Editor& editor, bool netease) {
        auto alert = UIAlertController::make(
            std::string("未配置") + (netease ? "网易云音乐" : "QQ音乐") + "搜歌服务器",
            std::string("请先配置搜歌API服务器地址\n\n例如: ") + kExampleServer);
        objc::WeakRef<Editor> weak(&editor);
        // This button opens the server settings, if the editor is still open.
        alert->addAction(UIAlertAction::make("去设置", UIAlertActionStyle::normal, handler([weak] {
                                                 if (auto open = weak.lock())
                                                     objc::send<void>(open.get(), "showSearchSettings");
                                             })));
        alert->addAction(UIAlertAction::make("取消", UIAlertActionStyle::cancel));
        presentOver(&editor, alert);
    }

    static void showSearchSettings(objc::Object* self, objc::SEL) {
        auto& editor = of(self);
        auto alert = UIAlertController::make("搜歌服务器配置", "为QQ音乐和网易云分别配置服务器地址");
        // The first text field is the first platform's server and the second is the second's.
        // saveServers reads them back in that order.
        const std::pair<std::string, std::string> fields[] = {
            {editor.qqMusicURL_, std::string("QQ音乐服务器 (如: ") + kExampleServer + ")"},
            {editor.wyyMusicURL_, std::string("网易云服务器 (如: ") + kExampleServer + ")"},
        };
        for (const auto& [current, placeholder] : fields)
            alert->addTextField(Block<void(objc::Object*)>::make([current, placeholder](objc::Object* made) {
                auto* field = objc::cast<UITextField>(made);
                field->setText(current);
                field->setPlaceholder(placeholder);
                field->setKeyboardType(UIKeyboardType::url);
                field->setAutocapitalizationType(UITextAutocapitalizationType::none);
            }));
        objc::WeakRef<Editor> weak(&editor);
        // The alert owns its actions, so capturing it strongly in their block would make it hold
        // itself.
        objc::WeakRef<UIAlertController> asked(alert.get());
        alert->addAction(UIAlertAction::make("保存", UIAlertActionStyle::normal, handler([weak, asked] {
                                                 auto open = weak.lock();
                                                 auto answered = asked.lock();
                                                 if (!open || !answered) return;
                                                 saveServers(*open, answered->textFields()[0]->text(),
                                                             answered->textFields()[1]->text());
                                             })));
        alert->addAction(UIAlertAction::make("取消", UIAlertActionStyle::cancel));
        presentOver(&editor, alert);
    }

    // Both addresses pass through normalisedServerAddress before they are stored and used by
    // searches.
    static void saveServers(Editor& editor, const std::string& qqMusic, const std::string& netease) {
        editor.qqMusicURL_ = normalisedServerAddress(qqMusic);
        editor.wyyMusicURL_ = normalisedServerAddress(netease);
        defaults().setObject(NSString::make(editor.qqMusicURL_), kQQMusicURLKey);
        defaults().setObject(NSString::make(editor.wyyMusicURL_), kWYYMusicURLKey);
        defaults().synchronize();
        objc::WeakRef<Editor> weak(&editor);
        // After the settings alert has gone.
        dispatch::mainQueue().async([weak] {
            if (auto open = weak.lock()) showAlert(open.get(), "保存成功", "搜歌服务器已配置");
        });
    }

    // Leaving the editor persists and stops its loads.
    static void viewWillDisappear(objc::Object* self, objc::SEL cmd, bool animated) {
        objc::sendSuper<void>(Editor::staticClass(), self, cmd, animated);
        auto& editor = of(self);
        // Persists first. Then both loads are stopped, so their callbacks find no task to keep.
        objc::send<void>(self, "persistDataIfNeeded");
        if (auto task = std::exchange(editor.coverTask_, nullptr)) task->cancel();
        if (auto task = std::exchange(editor.searchTask_, nullptr)) task->cancel();
    }

    // ---- class operations

    static void showEditorFromViewController(objc::Object*, objc::SEL, objc::Object* presenter) {
        // A class method. The new editor is wrapped in a navigation container so its title and
        // save button show, and it is presented as a form sheet.
        auto* from = objc::cast<UIViewController>(presenter);
        if (!from) return;
        auto container = UINavigationController::make(Editor::make());
        container->setModalPresentationStyle(UIModalPresentationStyle::formSheet);
        from->present(container, true);
    }

    static void showEditor(objc::Object* cls, objc::SEL) {
        auto* app = UIApplication::sharedApplication();
        auto window = app->keyWindow();
        // Without a key window, the first window is used; with no windows, nothing opens.
        if (!window && !app->windows().empty()) window = app->windows().front();
        if (!window) return;
        auto top = window->rootViewController();
        while (top && top->presentedViewController()) top = top->presentedViewController();
        objc::send<void(objc::id)>(cls, "showEditorFromViewController:", top.get());
    }

    static objc::Ref<> settingsPlistPathMethod(objc::Object*, objc::SEL) {
        return NSString::make(settingsPlistPath());
    }

    // These selector names must match the ones the controls and the text-field delegate send. A
    // mismatch would send an unknown selector at run time.
    static objc::Class define() {
        return objc::ClassBuilder<Editor>("CSSongCardEditViewController", UIViewController::staticClass())
            .classMethod("showEditorFromViewController:", showEditorFromViewController)
            .classMethod("showEditor", showEditor)
            .classMethod("settingsPlistPath", settingsPlistPathMethod)
            .method("viewDidLoad", viewDidLoad)
            .method("viewWillDisappear:", viewWillDisappear)
            .method("loadData", loadData)
            .method("persistDataIfNeeded", persistDataIfNeeded)
            .method("segmentedControlChanged:", segmentedControlChanged)
            .method("platformChanged:", platformChanged)
            .method("saveButtonTapped", saveButtonTapped)
            .method("searchButtonTapped:", searchButtonTapped)
            .method("showSearchSettings", showSearchSettings)
            .method("copyPathTapped:", copyPathTapped)
            .method("textFieldChanged:", textFieldChanged)
            .method("textFieldShouldReturn:", textFieldShouldReturn)
            .get();
    }
};

objc::Class CSSongCardEditViewController::staticClass() {
    // The class is defined once, on first use.
    static const objc::Class cls = SongCardEditorMethods::define();
    return cls;
}

objc::Ref<CSSongCardEditViewController> CSSongCardEditViewController::make() {
    return objc::cast<CSSongCardEditViewController>(UIViewController::make(staticClass()));
}

void CSSongCardEditViewController::showEditorFromViewController(UIViewController* presenter) {
    // Both C++ entry points go through the runtime, so they reach the same class methods other
    // callers find by name.
    objc::send<void(objc::id)>(staticClass(), "showEditorFromViewController:", presenter);
}

void CSSongCardEditViewController::showEditor() {
    objc::send<void>(staticClass(), "showEditor");
}

namespace {
// Realised when the module loads, so that the panel and the simulator find the editor by name.
[[maybe_unused]] const objc::Class registered = CSSongCardEditViewController::staticClass();
}  // namespace
