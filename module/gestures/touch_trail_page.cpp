#include "module/gestures/touch_trail_page.h"

#include <cstdio>
#include <filesystem>

#include "module/core/config/config_keys.h"
#include "module/gestures/touch_trail.h"
#include "module/settings/ui_helper.h"
#include "platform/defaults/atomic_file.h"
#include "platform/defaults/user_defaults.h"
#include "platform/files/sandbox_home.h"
#include "platform/foundation/nsarray.h"
#include "platform/services/notification_center.h"
#include "platform/uikit/color_picker.h"
#include "platform/uikit/image_view.h"
#include "platform/uikit/photo_picker.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/table_view_cell.h"

namespace {

using Page = ZNTouchTrailSettingsViewController;

constexpr const char* kPictureName = "touch_trail_custom.png";
constexpr double kSwatchSide = 24, kShownCornerRatio = 0.5, kShownDensity = 50;

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}
bool isOn(const NSString* key) {
    return defaults().boolForKey(key->utf8());
}
double number(const NSString* key) {
    return defaults().doubleForKey(key->utf8());
}
std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
objc::Ref<UIColor> systemColor(const char* name) {
    return UIColor::named(name);
}

struct ColorKeys {
    const NSString *red, *green, *blue, *alpha;
};
const ColorKeys& keysFor(Page::Picking picking) {
    static const ColorKeys trail{kZNConfigTouchTrailColorRed, kZNConfigTouchTrailColorGreen,
                                 kZNConfigTouchTrailColorBlue, kZNConfigTouchTrailColorAlpha};
    static const ColorKeys border{kZNConfigTouchTrailBorderColorRed, kZNConfigTouchTrailBorderColorGreen,
                                  kZNConfigTouchTrailBorderColorBlue, kZNConfigTouchTrailBorderColorAlpha};
    return picking == Page::Picking::trail ? trail : border;
}
// The stored colour; all four components 0 is the stand-in colour.
objc::Ref<UIColor> storedColor(Page::Picking picking, RGBAColor unset) {
    const ColorKeys& k = keysFor(picking);
    RGBAColor c{number(k.red), number(k.green), number(k.blue), number(k.alpha)};
    bool none = c.red == 0 && c.green == 0 && c.blue == 0 && c.alpha == 0;
    return UIColor::make(none ? unset : c);
}

// A round swatch, or a small picture, at the right of the row.
void withAccessory(CSSettingItem* item, std::function<objc::Ref<UIView>()> make) {
    item->setCellConfigurationBlock([make](objc::Object* cell) {
        if (auto* row = objc::cast<UITableViewCell>(cell)) row->setAccessoryView(make().get());
    });
}
objc::Ref<UIView> swatch(UIColor* color) {
    auto view = UIView::make({{0, 0}, {kSwatchSide, kSwatchSide}});
    view->setBackgroundColor(color);
    view->layer()->setCornerRadius(kSwatchSide / 2);
    return view;
}

// A number entered in the shared input alert is stored as typed; text that is not a number is 0.
void askNumber(Page* page, const std::string& title, const NSString* key, double shown) {
    objc::WeakRef<Page> weak(page);
    const std::string keyText = key->utf8();
    CSUIHelper::showInputAlert(title, "", formatted("%.1f", shown), "", page,
                               [weak, keyText](const std::string& text) {
                                   defaults().setDouble(NSString::make(text)->doubleValue(), keyText);
                                   if (auto shownPage = weak.lock()) shownPage->reload();
                               });
}

void openColorPicker(Page* page, Page::Picking picking) {
    page->picking = picking;
    auto picker = UIColorPickerViewController::make();
    picker->setDelegate(page);
    page->present(picker.get());
}

void openPhotoLibrary(Page* page) {
    auto picker = PHPickerViewController::make(PHPickerConfiguration::make().get());
    picker->setDelegate(page);
    page->present(picker.get());
}

std::vector<objc::Ref<CSSettingSection>> buildSections(Page* page) {
    objc::WeakRef<Page> weak(page);
    auto onPage = [weak](std::function<void(Page*)> act) {
        return [weak, act] {
            if (auto shown = weak.lock()) act(shown.get());
        };
    };
    auto storeSwitch = [weak](const NSString* key, bool flush, bool refreshState) {
        const std::string keyText = key->utf8();
        return [weak, keyText, flush, refreshState](bool on) {
            defaults().setBool(on, keyText);
            if (flush) defaults().synchronize();
            if (refreshState) zn::trail::refreshDisplayState();
            if (auto shown = weak.lock()) shown->reload();
        };
    };

    const bool enabled = isOn(kZNConfigTouchTrailEnabled);
    std::vector<objc::Ref<CSSettingSection>> sections;
    sections.push_back(CSSettingSection::make(
        "核心控制",
        {CSSettingItem::switchItem("开启触摸轨迹", "hand.draw.fill", systemColor("systemPurpleColor").get(),
                                   enabled, storeSwitch(kZNConfigTouchTrailEnabled, true, true)),
         CSSettingItem::switchItem("仅录屏时显示", "record.circle", systemColor("systemRedColor").get(),
                                   isOn(kZNConfigTouchTrailOnlyWhenRecording),
                                   storeSwitch(kZNConfigTouchTrailOnlyWhenRecording, false, true))}));
    if (!enabled) return sections;

    const bool picture = isOn(kZNConfigTouchTrailCustomImageEnabled);
    std::vector<objc::Ref<CSSettingItem>> look{
        CSSettingItem::switchItem("使用自定义图片", "photo", systemColor("systemPinkColor").get(), picture,
                                  storeSwitch(kZNConfigTouchTrailCustomImageEnabled, false, false))};
    if (!picture) {
        auto color =
            CSSettingItem::actionItem("轨迹颜色", "paintbrush.fill", systemColor("systemRedColor").get(),
                                      onPage([](Page* p) { openColorPicker(p, Page::Picking::trail); }));
        withAccessory(color.get(), [] {
            return swatch(storedColor(Page::Picking::trail, {1, 0, 0, 1}).get());
        });
        look.push_back(color);
    } else {
        auto choose = CSSettingItem::actionItem(
            "选择图片", "plus.circle", systemColor("systemBlueColor").get(), onPage(openPhotoLibrary));
        withAccessory(choose.get(), [] {
            auto path =
                stringValue(defaults().stringForKey(kZNConfigTouchTrailCustomImagePath->utf8()).get());
            auto preview =
                UIImageView::make(objc::cast<UIImage>(zn::trail::cachedPicture(path.value_or(""))).get());
            preview->setFrame({{0, 0}, {kSwatchSide, kSwatchSide}});
            preview->setContentMode(UIViewContentMode::scaleAspectFit);
            return objc::Ref<UIView>(preview);
        });
        look.push_back(choose);
        double ratio = defaults().objectForKey(kZNConfigTouchTrailCustomImageCornerRadius->utf8())
                           ? number(kZNConfigTouchTrailCustomImageCornerRadius)
                           : kShownCornerRatio;
        auto corner = CSSettingItem::actionItem(
            "图片圆角比例", "square.on.circle", systemColor("systemOrangeColor").get(),
            onPage([ratio](Page* p) {
                askNumber(p, "图片圆角比例", kZNConfigTouchTrailCustomImageCornerRadius, ratio);
            }));
        corner->setDetail(formatted("%.1f", ratio));
        look.push_back(corner);
    }
    double size = number(kZNConfigTouchTrailSize) == 0 ? 20 : number(kZNConfigTouchTrailSize);
    auto sizeItem = CSSettingItem::actionItem(
        "轨迹大小", "circle.dashed", systemColor("systemIndigoColor").get(),
        onPage([size](Page* p) { askNumber(p, "轨迹大小", kZNConfigTouchTrailSize, size); }));
    sizeItem->setDetail(formatted("%.0f", size));
    look.push_back(sizeItem);
    sections.push_back(CSSettingSection::make("外观设置", std::move(look)));

    const bool border = isOn(kZNConfigTouchTrailBorderEnabled);
    std::vector<objc::Ref<CSSettingItem>> borderItems{
        CSSettingItem::switchItem("显示边框", "circle.grid.hex", systemColor("systemGrayColor").get(), border,
                                  storeSwitch(kZNConfigTouchTrailBorderEnabled, false, false))};
    if (border) {
        auto color = CSSettingItem::actionItem(
            "边框颜色", "pencil.tip.crop.circle", systemColor("systemBlueColor").get(),
            onPage([](Page* p) { openColorPicker(p, Page::Picking::border); }));
        withAccessory(color.get(), [] {
            return swatch(storedColor(Page::Picking::border, {1, 1, 1, 1}).get());
        });
        borderItems.push_back(color);
    }
    sections.push_back(CSSettingSection::make("边框设置", std::move(borderItems)));

    const bool tail = isOn(kZNConfigTouchTrailTailEnabled);
    std::vector<objc::Ref<CSSettingItem>> motion{
        CSSettingItem::switchItem("拖尾效果", "wind", systemColor("systemTealColor").get(), tail,
                                  storeSwitch(kZNConfigTouchTrailTailEnabled, false, false))};
    if (tail) {
        double density = defaults().objectForKey(kZNConfigTouchTrailTailDensity->utf8())
                             ? number(kZNConfigTouchTrailTailDensity)
                             : kShownDensity;
        auto densityItem = CSSettingItem::actionItem(
            "拖尾密度", "chart.bar.fill", systemColor("systemBlueColor").get(), onPage([density](Page* p) {
                askNumber(p, "拖尾密度", kZNConfigTouchTrailTailDensity, density);
            }));
        densityItem->setDetail(formatted("%.0f", density));
        double duration =
            number(kZNConfigTouchTrailTailDuration) == 0 ? 0.8 : number(kZNConfigTouchTrailTailDuration);
        auto durationItem = CSSettingItem::actionItem(
            "持续时间", "timer", systemColor("systemPurpleColor").get(), onPage([duration](Page* p) {
                askNumber(p, "持续时间", kZNConfigTouchTrailTailDuration, duration);
            }));
        durationItem->setDetail(formatted("%.1fs", duration));
        motion.push_back(densityItem);
        motion.push_back(durationItem);
    }
    sections.push_back(CSSettingSection::make("动态效果", std::move(motion)));
    return sections;
}

Page* page(objc::Object* self) {
    return static_cast<Page*>(self);
}

void viewDidLoad(objc::Object* self, objc::SEL cmd) {
    objc::sendSuper<void>(Page::staticClass(), self, cmd);
    page(self)->configureAppearance("触摸轨迹");
    zn::trail::refreshDisplayState();
    NSNotificationCenter::defaultCenter()->addObserver(self, objc::sel("screenCaptureDidChange:"),
                                                       UIScreenCapturedDidChangeNotification, nullptr);
    page(self)->reload();
}

// While the page lives, capture changes are recomputed here too (the registration lapses with the page).
void screenCaptureDidChange(objc::Object* self, objc::SEL, objc::Object*) {
    zn::trail::refreshDisplayState();
    page(self)->reload();
}

// The colour picker's choice goes into the four keys of what it is choosing.
void didSelectColor(objc::Object* self, objc::SEL, objc::Object* picker) {
    auto* colorPicker = objc::cast<UIColorPickerViewController>(picker);
    if (!colorPicker) return;
    RGBAColor c = colorPicker->selectedColor()->rgba();
    const ColorKeys& k = keysFor(page(self)->picking);
    defaults().setDouble(c.red, k.red->utf8());
    defaults().setDouble(c.green, k.green->utf8());
    defaults().setDouble(c.blue, k.blue->utf8());
    defaults().setDouble(c.alpha, k.alpha->utf8());
    page(self)->reload();
}
void colorPickerDidFinish(objc::Object* self, objc::SEL, objc::Object*) {
    page(self)->reload();
}

// The chosen photo, as it is, becomes Documents/touch_trail_custom.png.
void didFinishPicking(objc::Object* self, objc::SEL, objc::Object* picker, objc::Object* results) {
    if (auto* shown = objc::cast<UIViewController>(picker)) shown->dismiss();
    auto* images = objc::cast<NSArray>(results);
    auto* image =
        images && images->count() > 0 ? objc::cast<UIImage>(images->objectAtIndex(0).get()) : nullptr;
    auto png = image ? UIImagePNGRepresentation(image) : nullptr;
    if (!png) return;
    const std::string path = (std::filesystem::path(files::documentsDirectory()) / kPictureName).string();
    std::string error;
    std::string_view bytes(reinterpret_cast<const char*>(png->bytes().data()), png->length());
    if (!defaults::writeFileAtomically(path, bytes, error)) return;
    defaults().setObject(NSString::make(path), kZNConfigTouchTrailCustomImagePath->utf8());
    page(self)->reload();
}

}  // namespace

objc::Class ZNTouchTrailSettingsViewController::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<Page>("ZNTouchTrailSettingsViewController",
                                                            CSCardTableViewController::staticClass())
                                       .method("viewDidLoad", viewDidLoad)
                                       .method("screenCaptureDidChange:", screenCaptureDidChange)
                                       .method("colorPickerViewControllerDidSelectColor:", didSelectColor)
                                       .method("colorPickerViewControllerDidFinish:", colorPickerDidFinish)
                                       .method("picker:didFinishPicking:", didFinishPicking)
                                       .get();
    return cls;
}

objc::Ref<ZNTouchTrailSettingsViewController> ZNTouchTrailSettingsViewController::make() {
    return objc::cast<ZNTouchTrailSettingsViewController>(CSCardTableViewController::make(staticClass()));
}

void ZNTouchTrailSettingsViewController::reload() {
    setSections(buildSections(this));
}

namespace {
[[maybe_unused]] const objc::Class registered = ZNTouchTrailSettingsViewController::staticClass();
}  // namespace
