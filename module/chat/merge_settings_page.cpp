/*
 * A grouped settings table for message merge. Its class is built at runtime on a table view
 * controller and registered at load. viewDidLoad makes the page's switches and sliders from the
 * shared config's current settings, and cellForRow places them in freshly made cells using a
 * section-and-row key. Each change copies the settings, alters fields, passes them to setSettings
 * and saves; the two choice rows open action sheets that do the same. Reset restores the defaults,
 * rebuilds the controls and reloads the table.
 */
#include "module/chat/merge_settings_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "module/chat/merge_config.h"
#include "module/settings/page_alerts.h"
#include "platform/uikit/bar_button_item.h"
#include "platform/uikit/index_path.h"
#include "platform/uikit/navigation_item.h"
#include "platform/uikit/table_view_cell.h"

namespace {

using zn::merge::Settings;
using Page = WeChatMessageMergeSettingsController;

// One choice in an action sheet: its title and the value written to the settings.
struct Option {
    const char* title;
    long value;
};
// Values match mergedAvatarPosition: 0 for the first of a run, 1 for the last.
constexpr Option kPositions[] = {{"显示在首条", 0}, {"显示在末条", 1}};
// Values are seconds, written to mergeTimeWindow.
constexpr Option kWindows[] = {{"5分钟", 300}, {"10分钟", 600}, {"30分钟", 1800}, {"60分钟", 3600}};

struct Section {
    const char* header;
    const char* footer;  // nullptr: none
    std::vector<const char*> rows;
};
// The one table layout: the section and row counts, the titles, and the row order that
// cellForRow's keys and didSelectRow's checks depend on.
const std::vector<Section>& sections() {
    static const std::vector<Section> all{
        {"基础设置", "启用后，连续消息将自动合并显示", {"启用消息合并"}},
        {"消息间距", "滑条范围 1~100：100=原生间距", {"群聊间距(己方)", "群聊间距(对方)", "私聊间距(双方)"}},
        {"头像显示", nullptr, {"隐藏左边头像", "隐藏右边头像", "合并头像位置"}},
        {"高级设置", "自定义合并逻辑可根据时间窗口智能合并消息", {"启用自定义合并逻辑", "合并时间窗口"}},
    };
    return all;
}

WMMConfig& config() {
    return WMMConfig::shared();
}

Page* page(objc::Object* self) {
    return static_cast<Page*>(self);
}

// Converts a stored scale to a whole slider position: 0.5 gives 50, and anything below 0.01 is
// clamped and gives 1. Adding 0.5 before the floor rounds halves up.
float sliderValue(double scale) {
    return static_cast<float>(std::floor(std::clamp(scale, 0.01, 1.0) * 100 + 0.5));
}

std::string percent(float value) {
    char text[16];
    // No decimals: a value of 38 shows as 38.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
}

template <std::size_t N>
std::string titleOf(const Option (&options)[N], long value) {
    for (const Option& o : options)
        if (o.value == value) return o.title;
    // Empty when no option has the value; the caller supplies the fallback.
    return {};
}

}  // namespace

struct MergePageMethods {
    // Replaces every control with a new one built from the current settings, which is why reset
    // calls it before reloading.
    static void buildControls(Page* p) {
        const Settings& s = config().settings();
        // Every switch sends switchChanged:, which reads all four, so one handler serves them all.
        auto makeSwitch = [&](bool on) {
            auto control = UISwitch::make(on);
            control->addTarget(p, objc::sel("switchChanged:"), UIControlEventValueChanged);
            return control;
        };
        p->enableSwitch_ = makeSwitch(s.enableMerge);
        p->hideLeftSwitch_ = makeSwitch(s.hideLeftAvatar);
        p->hideRightSwitch_ = makeSwitch(s.hideRightAvatar);
        p->customLogicSwitch_ = makeSwitch(s.enableCustomMergeLogic);
        auto makeSlider = [&](double scale) {
            // Sliders run from 1 to 100, the stored scale times 100.
            auto slider = UISlider::make({{0, 0}, {140, 30}});
            slider->setMinimumValue(1);
            slider->setMaximumValue(100);
            slider->setContinuous(true);
            slider->setValue(sliderValue(scale));
            slider->addTarget(p, objc::sel("sliderChanged:"), UIControlEventValueChanged);
            return slider;
        };
        p->selfSlider_ = makeSlider(s.groupSpacingSelf);
        p->otherSlider_ = makeSlider(s.groupSpacingOther);
        p->privateSlider_ = makeSlider(s.privateSpacing);
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(Page::staticClass(), self, cmd);
        Page* p = page(self);
        p->setTitle("消息合并");
        p->navigationItem()->setRightBarButtonItem(
            UIBarButtonItem::make("重置", self, objc::sel("resetTapped")).get());
        buildControls(p);
    }

    static long numberOfSections(objc::Object*, objc::SEL, objc::Object*) {
        return static_cast<long>(sections().size());
    }
    static long numberOfRows(objc::Object*, objc::SEL, objc::Object*, long section) {
        return static_cast<long>(sections()[static_cast<std::size_t>(section)].rows.size());
    }
    static objc::Ref<NSString> header(objc::Object*, objc::SEL, objc::Object*, long section) {
        return NSString::make(sections()[static_cast<std::size_t>(section)].header);
    }
    static objc::Ref<NSString> footer(objc::Object*, objc::SEL, objc::Object*, long section) {
        const char* text = sections()[static_cast<std::size_t>(section)].footer;
        return text ? NSString::make(text) : nullptr;
    }

    // Rows 0, 1 and 2 of the spacing section map to self, other and private; called only for those
    // rows.
    static UISlider* sliderAt(Page* p, long row) {
        UISlider* sliders[] = {p->selfSlider_.get(), p->otherSlider_.get(), p->privateSlider_.get()};
        return sliders[row];
    }

    static objc::Ref<UITableViewCell> cellForRow(objc::Object* self, objc::SEL, objc::Object*,
                                                 objc::Object* at) {
        Page* p = page(self);
        auto* path = objc::cast<NSIndexPath>(at);
        const Section& section = sections()[static_cast<std::size_t>(path->section())];
        // A new cell is made on every call and given one of the page's own controls, so the same
        // switch or slider moves into whichever cell now shows its row.
        auto cell = UITableViewCell::make("MergeRow", UITableViewCellStyle::value1);
        cell->textLabel()->setText(section.rows[static_cast<std::size_t>(path->row())]);
        const Settings& s = config().settings();
        // The key is section times ten plus row: section 1, row 2 gives 12, the private slider.
        // Keys not listed get only their title.
        switch (path->section() * 10 + path->row()) {
            case 0:
                cell->setAccessoryView(p->enableSwitch_.get());
                break;
            case 10:
            case 11:
            case 12: {
                UISlider* slider = sliderAt(p, path->row());
                cell->setAccessoryView(slider);
                cell->detailTextLabel()->setText(percent(slider->value()));
                break;
            }
            case 20:
                cell->setAccessoryView(p->hideLeftSwitch_.get());
                break;
            case 21:
                cell->setAccessoryView(p->hideRightSwitch_.get());
                break;
            case 22:
                cell->detailTextLabel()->setText(
                    Page::avatarPositionTitle(static_cast<long>(s.mergedAvatarPosition)));
                break;
            case 30:
                cell->setAccessoryView(p->customLogicSwitch_.get());
                break;
            case 31:
                cell->detailTextLabel()->setText(Page::timeWindowTitle(static_cast<long>(s.mergeTimeWindow)));
                break;
        }
        return cell;
    }

    static void switchChanged(objc::Object* self, objc::SEL, objc::Object*) {
        Page* p = page(self);
        Settings s = config().settings();
        // All four switches are read whichever one changed, so the settings always match what the
        // page shows.
        s.enableMerge = p->enableSwitch_->isOn();
        s.hideLeftAvatar = p->hideLeftSwitch_->isOn();
        s.hideRightAvatar = p->hideRightSwitch_->isOn();
        s.enableCustomMergeLogic = p->customLogicSwitch_->isOn();
        config().setSettings(s);
        config().save();
    }

    static void sliderChanged(objc::Object* self, objc::SEL, objc::Object* sender) {
        Page* p = page(self);
        auto* slider = objc::cast<UISlider>(sender);
        if (!slider) return;
        // Whole positions only: 37.6 becomes 38, the thumb snaps to 38, and 0.38 is stored.
        const float value = std::round(slider->value());
        slider->setValue(value);
        Settings s = config().settings();
        // The slider's identity tells which scale changes; a slider that is neither of the first
        // two counts as private.
        long row = slider == p->selfSlider_.get() ? 0 : slider == p->otherSlider_.get() ? 1 : 2;
        (row == 0 ? s.groupSpacingSelf : row == 1 ? s.groupSpacingOther : s.privateSpacing) = value / 100.0;
        config().setSettings(s);
        config().save();
        // Only the label of the cell on screen is updated, without reloading the table; if that
        // cell is not visible, nothing is updated.
        if (auto cell = p->tableView()->cellForRow(NSIndexPath::make(row, 1).get()))
            cell->detailTextLabel()->setText(percent(value));
    }

    template <std::size_t N>
    static void pick(Page* p, const char* title, const char* message, const Option (&options)[N],
                     void (*apply)(Settings&, long)) {
        std::vector<zn::pages::Choice> choices;
        // Held weakly, so a sheet answered after the page is gone neither keeps the page alive nor
        // reloads it.
        objc::WeakRef<Page> weak(p);
        for (const Option& o : options)
            choices.push_back({o.title, UIAlertActionStyle::normal, [weak, value = o.value, apply] {
                                   Settings s = config().settings();
                                   apply(s, value);
                                   config().setSettings(s);
                                   config().save();
                                   if (auto shown = weak.lock()) shown->tableView()->reloadData();
                               }});
        // Cancel carries no action and changes nothing.
        choices.push_back({"取消", UIAlertActionStyle::cancel});
        zn::pages::present(p, title, message, std::move(choices), UIAlertControllerStyle::actionSheet);
    }

    static void didSelectRow(objc::Object* self, objc::SEL, objc::Object*, objc::Object* at) {
        auto* path = objc::cast<NSIndexPath>(at);
        // Only the avatar-position and time-window rows open sheets; other taps do nothing here.
        if (path->section() == 2 && path->row() == 2)
            pick(page(self), "合并头像位置", "选择连续消息中头像显示位置", kPositions,
                 [](Settings& s, long v) { s.mergedAvatarPosition = v; });
        if (path->section() == 3 && path->row() == 1)
            pick(page(self), "合并时间窗口", "选择时间窗口", kWindows,
                 [](Settings& s, long v) { s.mergeTimeWindow = v; });
    }

    static void resetTapped(objc::Object* self, objc::SEL) {
        Page* p = page(self);
        config().resetToDefaults();
        // The controls are rebuilt before the reload, because cellForRow attaches the page's
        // current controls; the reload then shows the defaults.
        buildControls(p);
        config().save();
        p->tableView()->reloadData();
    }
};

objc::Class WeChatMessageMergeSettingsController::staticClass() {
    using M = MergePageMethods;
    // Built once; each table and control selector is bound to its static handler.
    static const objc::Class cls =
        objc::ClassBuilder<Page>("WeChatMessageMergeSettingsController", UITableViewController::staticClass())
            .method("viewDidLoad", M::viewDidLoad)
            .method("numberOfSectionsInTableView:", M::numberOfSections)
            .method("tableView:numberOfRowsInSection:", M::numberOfRows)
            .method("tableView:titleForHeaderInSection:", M::header)
            .method("tableView:titleForFooterInSection:", M::footer)
            .method("tableView:cellForRowAtIndexPath:", M::cellForRow)
            .method("tableView:didSelectRowAtIndexPath:", M::didSelectRow)
            .method("switchChanged:", M::switchChanged)
            .method("sliderChanged:", M::sliderChanged)
            .method("resetTapped", M::resetTapped)
            .get();
    return cls;
}

objc::Ref<Page> WeChatMessageMergeSettingsController::make() {
    // Made in grouped style, as an instance of the class above.
    return objc::cast<Page>(UITableViewController::make(UITableViewStyle::grouped, staticClass()));
}

std::string WeChatMessageMergeSettingsController::avatarPositionTitle(long position) {
    std::string title = titleOf(kPositions, position);
    // An unknown position shows the first option's title.
    return title.empty() ? kPositions[0].title : title;
}

std::string WeChatMessageMergeSettingsController::timeWindowTitle(long seconds) {
    std::string title = titleOf(kWindows, seconds);
    // A window no option holds shows its seconds with a seconds suffix, such as 900.
    return title.empty() ? std::to_string(seconds) + "秒" : title;
}

namespace {
// Made during static initialisation, so the class is registered at load, before any page is made.
[[maybe_unused]] const objc::Class registered = WeChatMessageMergeSettingsController::staticClass();
}  // namespace
