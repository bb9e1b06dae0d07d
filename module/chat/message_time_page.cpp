/*
 * The settings page for message time labels. Its sections are built again from the stored style
 * after every change. Each item writes its value to the user defaults and then calls rebuild()
 * through a weak reference, so a page that has already gone away is never touched. Colour rows go
 * through the page itself: the item records its key with zn_setPickingKey: and presents a picker
 * with the page as its delegate. colorPickerViewControllerDidFinish: then archives the chosen
 * colour under that key, clears the key and rebuilds. While the display switch is off, only the
 * first section is built.
 */
#include "module/chat/message_time_page.h"

#include "module/chat/message_time_style.h"
#include "module/core/config/config_keys.h"
#include "module/settings/number_input.h"
#include "module/settings/setting_table_view_cell.h"
#include "platform/defaults/user_defaults.h"
#include "platform/services/color_archive.h"
#include "platform/uikit/color_picker.h"
#include "platform/uikit/label.h"
#include "platform/uikit/layer.h"
#include "platform/uikit/table_view_cell.h"
#include "platform/uikit/text_metrics.h"

namespace {

using Page = ZNMessageTimeSettingsViewController;
using zn::message_time::Style;
using zn::pages::NumberQuestion;

constexpr double kSwatchSide = 20;

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

// The switch starts from the stored bool. Each flip stores the new value, synchronizes the
// defaults only when `sync` is set (only the main display switch here), and rebuilds the page if
// it is still alive, so the sections that depend on the value appear or disappear at once.
objc::Ref<CSSettingItem> toggle(Page* page, const char* title, const NSString* key, bool sync = false) {
    objc::WeakRef<Page> weak(page);
    const std::string k = key->utf8();
    return CSSettingItem::switchItem(title, "clock", UIColor::named("systemBlueColor").get(),
                                     defaults().boolForKey(k), [weak, k, sync](bool on) {
                                         defaults().setBool(on, k);
                                         if (sync) defaults().synchronize();
                                         if (auto shown = weak.lock()) shown->rebuild();
                                     });
}

// The row's detail shows `shown` to one decimal. Tapping the row asks for a number with `question`
// and stores the answer as a double under the key. The question is copied when the item is built,
// so its prefilled value is the one from that build; the rebuild after an answer makes a fresh
// one.
objc::Ref<CSSettingItem> number(Page* page, const char* title, double shown, NumberQuestion question,
                                const NSString* key) {
    objc::WeakRef<Page> weak(page);
    const std::string k = key->utf8();
    auto item = CSSettingItem::actionItem(
        title, "textformat.size", UIColor::named("systemOrangeColor").get(), [weak, question, k] {
            auto shownPage = weak.lock();
            if (!shownPage) return;
            zn::pages::askForNumber(shownPage.get(), question, [weak, k](double value) {
                defaults().setDouble(value, k);
                if (auto again = weak.lock()) again->rebuild();
            });
        });
    item->setDetail(zn::pages::oneDecimal(shown));
    return item;
}

// A round swatch of the colour; the clear colour shows as white with a red "×".
objc::Ref<UIView> swatch(UIColor* color) {
    // A null colour and a colour with zero alpha both count as clear, as the background row's
    // clearColor fallback does.
    const bool clear = !color || color->rgba().alpha == 0;
    auto view = UIView::make({{0, 0}, {kSwatchSide, kSwatchSide}});
    view->setBackgroundColor(clear ? UIColor::white(1).get() : color);
    view->layer()->setCornerRadius(kSwatchSide / 2);
    view->layer()->setBorderWidth(0.5);
    view->layer()->setBorderColor(UIColor::named("systemGrayColor").get());
    if (clear) {
        auto cross = UILabel::make("×", {{0, 0}, {kSwatchSide, kSwatchSide}});
        cross->setTextColor(UIColor::named("systemRedColor").get());
        cross->setTextAlignment(NSTextAlignment::center);
        view->addSubview(cross);
    }
    return view;
}

// Declared here because buildSections uses it before its definition further down.
objc::Ref<CSSettingItem> colorItem(Page* page, const char* title, objc::Ref<UIColor> color,
                                   const NSString* key);

objc::Ref<CSSettingItem> preview(const Style& style) {
    auto item = CSSettingItem::item("", "", nullptr, "");
    // The block captures the style by value, so the preview shows the values of the build that
    // made it. The bubble sits at fixed points, and the label is centred beside it with isSender
    // passed as false.
    item->setCellConfigurationBlock([style](objc::Object* cellObject) {
        auto* cell = objc::cast<UITableViewCell>(cellObject);
        if (!cell) return;
        auto bubble = UILabel::make("预览消息内容", {{16, 8}, {150, 36}});
        bubble->setBackgroundColor(UIColor::make({0.58, 0.93, 0.42, 1}).get());
        bubble->setTextAlignment(NSTextAlignment::center);
        bubble->setFont(UIFont::systemFont(15).get());
        auto label = UILabel::make("12:34");
        label->setNumberOfLines(0);
        label->setTextAlignment(NSTextAlignment::center);
        label->setFont(zn::message_time::labelFont(style).get());
        label->setTextColor(zn::message_time::labelTextColor(style).get());
        label->setBackgroundColor(zn::message_time::labelBackground(style).get());
        label->layer()->setCornerRadius(style.cornerRadius);
        label->setClipsToBounds(true);
        CGSize size = zn::message_time::labelSize(
            uikit::measureText("12:34", *label->font(), zn::message_time::kMeasureWidth));
        label->setBounds({{0, 0}, size});
        label->setCenter(zn::message_time::besideBubble(bubble->frame(), false, size));
        cell->contentView()->addSubview(bubble);
        cell->contentView()->addSubview(label);
    });
    return item;
}

std::vector<objc::Ref<CSSettingSection>> buildSections(Page* page) {
    using namespace zn::message_time;
    // Read once per build, so every row and the preview show the values stored at this moment.
    const Style s = storedStyle();
    std::vector<objc::Ref<CSSettingSection>> sections;
    sections.push_back(CSSettingSection::make(
        "基本设置", {toggle(page, "显示消息时间", kZNConfigMessageTimeEnabled, true)}));
    if (!s.enabled) return sections;
    sections.push_back(CSSettingSection::make(
        "显示位置", {toggle(page, "显示在头像下方", kZNConfigMessageTimeShowBelowAvatar),
                     toggle(page, "使用粗体字", kZNConfigMessageTimeBoldFont)}));
    sections.push_back(
        CSSettingSection::make("时间格式", {toggle(page, "显示年份", kZNConfigMessageTimeShowYear),
                                            toggle(page, "显示月份", kZNConfigMessageTimeShowMonth),
                                            toggle(page, "显示日期", kZNConfigMessageTimeShowDay),
                                            toggle(page, "显示小时", kZNConfigMessageTimeShowHour),
                                            toggle(page, "显示分钟", kZNConfigMessageTimeShowMinute),
                                            toggle(page, "显示秒数", kZNConfigMessageTimeShowSecond)}));
    auto alphaQuestion = [](const char* title, const NSString* key) {
        // The prompt is prefilled with the stored value only when the key exists, else with 1.0,
        // because doubleForKey reads a missing key as 0.0.
        const bool stored = defaults().objectForKey(key->utf8()) != nullptr;
        return NumberQuestion{title, "请输入 0.0 - 1.0 之间的数值",
                              "1.0", stored ? defaults().doubleForKey(key->utf8()) : 1.0,
                              0.0,   1.0};
    };
    sections.push_back(CSSettingSection::make(
        "样式设置",
        {number(page, "字体大小", s.fontSize,
                {"字体大小", "建议范围: 6.0 - 16.0", "9.0", s.fontSize, 4.0, 24.0},
                kZNConfigMessageTimeFontSize),
         colorItem(page, "文字颜色", s.textColor ? s.textColor : UIColor::white(0.5),
                   kZNConfigMessageTimeTextColor),
         colorItem(page, "背景颜色", s.backgroundColor ? s.backgroundColor : UIColor::named("clearColor"),
                   kZNConfigMessageTimeBackgroundColor),
         number(page, "圆角大小", s.cornerRadius, {"圆角大小", "", "2.0", s.cornerRadius, 0.0, 20.0},
                kZNConfigMessageTimeCornerRadius),
         number(page, "文字透明度", s.textAlpha, alphaQuestion("文字透明度", kZNConfigMessageTimeTextAlpha),
                kZNConfigMessageTimeTextAlpha),
         number(page, "背景透明度", s.backgroundAlpha,
                alphaQuestion("背景透明度", kZNConfigMessageTimeBackgroundAlpha),
                kZNConfigMessageTimeBackgroundAlpha)}));
    sections.push_back(CSSettingSection::make("预览", {preview(s)}));
    return sections;
}

objc::Ref<CSSettingItem> colorItem(Page* page, const char* title, objc::Ref<UIColor> color,
                                   const NSString* key) {
    objc::WeakRef<Page> weak(page);
    auto item =
        CSSettingItem::actionItem(title, "paintpalette", UIColor::named("systemPinkColor").get(),
                                  [weak, color, key = objc::Ref<NSString>(const_cast<NSString*>(key))] {
                                      auto shown = weak.lock();
                                      if (!shown) return;
                                      auto picker = UIColorPickerViewController::make();
                                      picker->setSelectedColor(color.get());
                                      picker->setDelegate(shown.get());
                                      // The page records which key the picker edits before
                                      // presenting it, because the delegate callback receives only
                                      // the picker.
                                      objc::send<void(objc::id)>(shown.get(), "zn_setPickingKey:", key.get());
                                      shown->present(picker.get());
                                  });
    // The accessory swatch shows the colour this build was made with; a new pick is shown after
    // the rebuild.
    item->setCellConfigurationBlock([color](objc::Object* cell) {
        if (auto* c = objc::cast<UITableViewCell>(cell)) c->setAccessoryView(swatch(color.get()).get());
    });
    return item;
}

}  // namespace

struct MessageTimePageMethods {
    static Page* page(objc::Object* self) { return static_cast<Page*>(self); }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        // The superclass runs first, then the title and appearance are set; rebuild() then fills
        // the sections for the first display.
        objc::sendSuper<void>(Page::staticClass(), self, cmd);
        page(self)->configureAppearance("信息时间");
        page(self)->rebuild();
    }
    static void setPickingKey(objc::Object* self, objc::SEL, objc::Object* key) {
        page(self)->pickingKey_ = objc::cast<NSString>(key);
    }
    static void pickerFinished(objc::Object* self, objc::SEL, objc::Object* pickerObject) {
        Page* p = page(self);
        auto* picker = objc::cast<UIColorPickerViewController>(pickerObject);
        // A finish that arrives with no recorded key is ignored.
        if (!picker || !p->pickingKey_) return;
        // If the colour cannot be archived, nothing is stored, but the key is still cleared and
        // the page is still rebuilt.
        if (auto data = archivedColorData(picker->selectedColor()->rgba()))
            defaults().setObject(data.get(), p->pickingKey_->utf8());
        // The key is cleared after use, so a later stray callback has nothing to write under.
        p->pickingKey_ = nullptr;
        p->rebuild();
    }
};

objc::Class ZNMessageTimeSettingsViewController::staticClass() {
    using M = MessageTimePageMethods;
    // The class is built once as a subclass of CSCardTableViewController, with the three methods
    // registered by selector. One of them is the selector that the colour items send to the page.
    static const objc::Class cls = objc::ClassBuilder<Page>("ZNMessageTimeSettingsViewController",
                                                            CSCardTableViewController::staticClass())
                                       .method("viewDidLoad", M::viewDidLoad)
                                       .method("zn_setPickingKey:", M::setPickingKey)
                                       .method("colorPickerViewControllerDidFinish:", M::pickerFinished)
                                       .get();
    return cls;
}

objc::Ref<Page> ZNMessageTimeSettingsViewController::make() {
    // Created through the card controller with this class, so the hooked viewDidLoad and picker
    // methods apply.
    return objc::cast<Page>(CSCardTableViewController::make(staticClass()));
}

void ZNMessageTimeSettingsViewController::rebuild() {
    // The table is reloaded only once the view is loaded; before that, viewDidLoad's own rebuild
    // covers the first display.
    setSections(buildSections(this));
    if (isViewLoaded()) tableView()->reloadData();
}

namespace {
// Builds the class while the program's static objects are being set up, so it exists before
// anything asks for it by name.
[[maybe_unused]] const objc::Class registered = ZNMessageTimeSettingsViewController::staticClass();
}  // namespace
