#include "module/appearance/svg_colors.h"

#include "module/core/config/config_keys.h"
#include "platform/defaults/user_defaults.h"
#include "platform/services/color_archive.h"
#include "platform/services/random.h"

objc::Ref<UIColor> randomColor() {
    auto component = [] { return services::randomBelow(256) / 255.0; };
    double red = component(), green = component(), blue = component();
    return UIColor::make({red, green, blue, (70 + services::randomBelow(31)) / 100.0});
}

objc::Ref<UIColor> customSVGColor() {
    auto data = NSUserDefaults::standardUserDefaults()->dataForKey(kZNConfigSVGColorValue->utf8());
    return UIColor::make(unarchivedColor(data.get()).value_or(zn::config_defaults::svgColor));
}
