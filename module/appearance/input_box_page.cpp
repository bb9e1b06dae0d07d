#include "module/appearance/input_box_page.h"

#include <algorithm>
#include <cstdio>

#include "module/appearance/input_box_style.h"
#include "module/core/config/config_keys.h"
#include "module/settings/page_alerts.h"
#include "module/settings/ui_helper.h"
#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsnumber.h"
#include "platform/services/color_archive.h"
#include "platform/uikit/color_picker.h"
#include "platform/uikit/table_view_cell.h"

namespace {

constexpr const char* kTitle = "输入框增强";
constexpr const char* kPlaceholderOn = "com.zephyrnook.inputText.enabled";
constexpr const char* kContent = "com.zephyrnook.inputText.content";
constexpr const char* kTextColor = "com.zephyrnook.inputText.color";
constexpr const char* kAlpha = "com.zephyrnook.inputText.alpha";
constexpr const char* kFontSize = "com.zephyrnook.inputText.fontSize";
constexpr const char* kBold = "com.zephyrnook.inputText.bold";
constexpr const char* kCornersOn = "com.zephyrnook.inputText.roundedCorners";
constexpr const char* kCornerRadius = "com.zephyrnook.inputText.cornerRadius";
constexpr const char* kBorderOn = "com.zephyrnook.inputText.border.enabled";
constexpr const char* kBorderWidth = "com.zephyrnook.inputText.border.width";
constexpr const char* kBorderColor = "com.zephyrnook.inputText.border.color";
constexpr const char* kSwipeOn = "com.zephyrnook.inputTextSwipe.enabled";
constexpr double kSwatchSize = 22, kSwatchHolder = 30;

constexpr const char* kExplanation =
    "1. 显示占位文本：可启用占位文本，并单独设置内容、字体与透明度\n\n"
    "2. 输入框圆角：通过圆角设置与边框设置自定义输入框外观\n\n"
    "3. 输入框边框：样式设置支持粗体、颜色与透明度等高级效果\n\n"
    "4. 输入框增强：左右滑动可保存或恢复输入内容，提升编辑效率\n\n"
    "5. 输入框长按：在输入框输入文字描述，长按弹出快捷表情搜索";

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}
objc::Ref<UIColor> color(const char* name) {
    return UIColor::named(name);
}
std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}
double positiveOr(const char* key, double fallback) {
    float stored = defaults().floatForKey(key);
    return stored > 0 ? stored : fallback;
}
double storedOpacity() {
    float stored = defaults().floatForKey(kAlpha);
    return stored != 0 || defaults().objectForKey(kAlpha) ? stored : zn::input_box::kDefaultOpacity;
}
std::string storedContent() {
    auto text = defaults().stringForKey(kContent);
    return text ? text->utf8() : zn::input_box::kDefaultPlaceholder;
}
objc::Ref<UIColor> storedColor(const char* key) {
    auto decoded = unarchivedColor(defaults().dataForKey(key).get());
    return decoded ? UIColor::make(*decoded) : nullptr;
}

// A number dialog: its title, message, field placeholder, clamp and key.
struct NumberDialog {
    const char* title;
    const char* message;
    const char* placeholder;
    double low, high;
    const char* key;
    double fallback;
};
const NumberDialog kSizeDialog{"设置字体大小", "请输入字体大小（建议范围：12.0-18.0）", "请输入数字", 10, 20,
                               kFontSize,      zn::input_box::kDefaultFontSize};
const NumberDialog kOpacityDialog{
    "设置文字透明度", "请输入透明度（范围：0.0-1.0）", "请输入0.0-1.0之间的数字", 0, 1,
    kAlpha,           zn::input_box::kDefaultOpacity};
const NumberDialog kRadiusDialog{"设置圆角大小", "请输入圆角大小（建议范围：5.0-25.0）", "请输入数字", 1, 30,
                                 kCornerRadius,  zn::input_box::kDefaultCornerRadius};
const NumberDialog kWidthDialog{"设置边框宽度", "请输入边框宽度（建议范围：0.5-3.0）", "请输入数字", 0.5, 5,
                                kBorderWidth,   zn::input_box::kDefaultBorderWidth};

// What a dialog's row shows and its field starts with: a stored opacity of 0 stays 0, other values fall
// back when not above 0.
double currentValue(const NumberDialog& dialog) {
    return dialog.key == kAlpha ? storedOpacity() : positiveOr(dialog.key, dialog.fallback);
}

// A circle of the colour at the opacity, in the row's accessory place.
void addSwatch(objc::Object* cellObject, UIColor* fill, double opacity) {
    auto* cell = objc::cast<UITableViewCell>(cellObject);
    if (!cell) return;
    auto holder = UIView::make({{0, 0}, {kSwatchHolder, kSwatchHolder}});
    const double inset = (kSwatchHolder - kSwatchSize) / 2;
    auto swatch = UIView::make({{inset, inset}, {kSwatchSize, kSwatchSize}});
    swatch->layer()->setCornerRadius(kSwatchSize / 2);
    swatch->layer()->setBorderWidth(1);
    swatch->layer()->setBorderColor(UIColor::named("systemGray4Color").get());
    RGBAColor shown = fill ? fill->rgba() : RGBAColor{0.5, 0.5, 0.5, 1};
    shown.alpha = opacity;
    swatch->setBackgroundColor(UIColor::make(shown).get());
    holder->addSubview(swatch.get());
    cell->setAccessoryView(holder.get());
    cell->setAccessoryType(UITableViewCellAccessoryType::disclosureIndicator);
}

}  // namespace

struct InputBoxPageMethods {
    using Page = CS1BasicSettingsViewController;

    static std::function<void()> onPage(Page* page, std::function<void(Page*)> act) {
        objc::WeakRef<Page> weak(page);
        return [weak, act] {
            if (auto p = weak.lock()) act(p.get());
        };
    }

    static void askNumber(Page* page, const NumberDialog& dialog) {
        objc::WeakRef<Page> weak(page);
        CSUIHelper::showInputAlert(dialog.title, dialog.message, oneDecimal(currentValue(dialog)),
                                   dialog.placeholder, page, [weak, &dialog](const std::string& text) {
                                       double value = doubleValueOf(NSString::make(text).get());
                                       defaults().setFloat(
                                           static_cast<float>(std::clamp(value, dialog.low, dialog.high)),
                                           dialog.key);
                                       if (auto p = weak.lock()) p->rebuild();
                                   });
    }
    static void askText(Page* page) {
        objc::WeakRef<Page> weak(page);
        CSUIHelper::showInputAlert("设置占位文本", "请输入要在输入框中显示的文本", storedContent(),
                                   "请输入文本", page, [weak](const std::string& text) {
                                       if (text.empty()) return;
                                       defaults().setObject(NSString::make(text).get(), kContent);
                                       if (auto p = weak.lock()) p->rebuild();
                                   });
    }
    static void pickColor(Page* page, bool text) {
        page->colorTagTextColor_ = text;
        auto picker = UIColorPickerViewController::make();
        picker->setDelegate(page);
        UIColor* current = text ? page->textColor_.get() : page->borderColor_.get();
        picker->setSelectedColor(current ? current : UIColor::white(0).get());
        picker->setSupportsAlpha(true);
        picker->setTitle("选择文字颜色");
        page->present(picker.get());
    }
    static void didSelectColor(objc::Object* self, objc::SEL, objc::Object* picker) {
        auto* p = static_cast<Page*>(self);
        auto chosen = objc::cast<UIColorPickerViewController>(picker)->selectedColor();
        (p->colorTagTextColor_ ? p->textColor_ : p->borderColor_) = chosen;
    }
    static void didFinish(objc::Object* self, objc::SEL, objc::Object* picker) {
        auto* p = static_cast<Page*>(self);
        auto chosen = objc::cast<UIColorPickerViewController>(picker)->selectedColor();
        auto archive = chosen ? archivedColorData(chosen->rgba()) : nullptr;
        if (!archive) return;
        defaults().setObject(archive.get(), p->colorTagTextColor_ ? kTextColor : kBorderColor);
        (p->colorTagTextColor_ ? p->textColor_ : p->borderColor_) = chosen;
        p->rebuild();
    }

    static objc::Ref<CSSettingItem> rebuildingSwitch(Page* page, const char* title, const char* icon,
                                                     const char* tint, const char* key) {
        objc::WeakRef<Page> weak(page);
        return CSSettingItem::switchItem(title, icon, color(tint).get(), defaults().boolForKey(key),
                                         [weak, key](bool on) {
                                             defaults().setBool(on, key);
                                             if (auto p = weak.lock()) p->rebuild();
                                         });
    }
    static objc::Ref<CSSettingItem> plainSwitch(const char* title, const char* icon, const char* tint,
                                                const std::string& key) {
        return CSSettingItem::switchItem(title, icon, color(tint).get(), defaults().boolForKey(key),
                                         [key](bool on) { defaults().setBool(on, key); });
    }
    static objc::Ref<CSSettingItem> numberRow(Page* page, const char* title, const char* icon,
                                              const char* tint, const NumberDialog& dialog) {
        auto item = CSSettingItem::actionItem(title, icon, color(tint).get(),
                                              onPage(page, [&dialog](Page* p) { askNumber(p, dialog); }));
        item->setDetail(oneDecimal(currentValue(dialog)));
        return item;
    }
    static objc::Ref<CSSettingItem> colorRow(Page* page, const char* title, const char* icon, bool text) {
        auto item = CSSettingItem::actionItem(title, icon, color("systemRedColor").get(),
                                              onPage(page, [text](Page* p) { pickColor(p, text); }));
        objc::Ref<UIColor> fill = text ? page->textColor_ : page->borderColor_;
        const double opacity = text ? storedOpacity() : 1.0;
        item->setCellConfigurationBlock(
            [fill, opacity](objc::Object* cell) { addSwatch(cell, fill.get(), opacity); });
        return item;
    }

    static std::vector<objc::Ref<CSSettingSection>> sections(Page* page) {
        std::vector<objc::Ref<CSSettingSection>> all;
        all.push_back(CSSettingSection::make(
            "基本设置",
            {rebuildingSwitch(page, "显示占位文本", "text.bubble", "systemBlueColor", kPlaceholderOn),
             rebuildingSwitch(page, "输入框圆角", "rectangle.roundedtop", "systemPurpleColor", kCornersOn),
             rebuildingSwitch(page, "输入框边框", "rectangle", "systemOrangeColor", kBorderOn),
             plainSwitch("输入框增强", "text.cursor", "systemTealColor", kSwipeOn),
             plainSwitch("输入框长按", "face.smiling.inverse", "systemYellowColor",
                         kZNConfigLongPressSearchEmojiEnabled->utf8())}));
        if (defaults().boolForKey(kCornersOn))
            all.push_back(CSSettingSection::make(
                "圆角设置", {numberRow(page, "圆角大小", "slider.horizontal.below.rectangle",
                                       "systemIndigoColor", kRadiusDialog)}));
        if (defaults().boolForKey(kBorderOn))
            all.push_back(CSSettingSection::make(
                "边框设置",
                {numberRow(page, "边框宽度", "increase.indent", "systemIndigoColor", kWidthDialog),
                 colorRow(page, "边框颜色", "paintbrush.pointed", false)}));
        if (defaults().boolForKey(kPlaceholderOn)) {
            auto content = CSSettingItem::actionItem("占位文本", "text.quote",
                                                     color("systemGreenColor").get(), onPage(page, askText));
            content->setDetail(storedContent());
            all.push_back(CSSettingSection::make("内容设置", {content}));
            all.push_back(CSSettingSection::make(
                "样式设置", {plainSwitch("使用粗体字", "bold", "systemOrangeColor", kBold)}));
            all.push_back(CSSettingSection::make(
                "高级样式",
                {numberRow(page, "字体大小", "textformat.size", "systemOrangeColor", kSizeDialog),
                 colorRow(page, "文字颜色", "paintbrush.fill", true),
                 numberRow(page, "文字透明度", "slider.horizontal.3", "systemTealColor", kOpacityDialog)}));
        }
        auto explain = CSSettingItem::actionItem(
            "查看功能说明", "info.circle", color("systemBlueColor").get(),
            onPage(page, [](Page* p) { zn::pages::present(p, "功能说明", kExplanation, {{"我知道了"}}); }));
        all.push_back(CSSettingSection::make("说明", {explain}));
        return all;
    }

    static void viewDidLoad(objc::Object* self, objc::SEL cmd) {
        objc::sendSuper<void>(Page::staticClass(), self, cmd);
        auto* page = static_cast<Page*>(self);
        page->configureAppearance(kTitle);
        page->textColor_ = storedColor(kTextColor);
        if (!page->textColor_) page->textColor_ = UIColor::white(0.5, 0.5);
        page->borderColor_ = storedColor(kBorderColor);
        if (!page->borderColor_) page->borderColor_ = UIColor::named("systemGrayColor");
        page->rebuild();
    }
};

objc::Class CS1BasicSettingsViewController::staticClass() {
    using M = InputBoxPageMethods;
    static const objc::Class cls =
        objc::ClassBuilder<CS1BasicSettingsViewController>("CS1BasicSettingsViewController",
                                                           CSCardTableViewController::staticClass())
            .method("viewDidLoad", M::viewDidLoad)
            .method("colorPickerViewControllerDidSelectColor:", M::didSelectColor)
            .method("colorPickerViewControllerDidFinish:", M::didFinish)
            .get();
    return cls;
}

objc::Ref<CS1BasicSettingsViewController> CS1BasicSettingsViewController::make() {
    return objc::cast<CS1BasicSettingsViewController>(CSCardTableViewController::make(staticClass()));
}

void CS1BasicSettingsViewController::rebuild() {
    setSections(InputBoxPageMethods::sections(this));
    if (isViewLoaded()) tableView()->reloadData();
}

namespace {
[[maybe_unused]] const objc::Class registered = CS1BasicSettingsViewController::staticClass();
}  // namespace
