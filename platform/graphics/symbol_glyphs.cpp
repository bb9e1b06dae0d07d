/*
 * Maps symbol names to icon-font ligature names by exact lookup in a fixed table. A miss is
 * retried with the last dot-separated part cut off, until a key matches or no dot remains. Longer
 * keys such as bell.slash win over shorter ones such as bell, because the full name is tried
 * first.
 */
#include "platform/graphics/symbol_glyphs.h"

#include <map>

namespace {

// Leading parts of the symbol names the pages use, and the glyph closest in meaning.
const std::map<std::string_view, std::string_view>& ligatures() {
    // Keys are views into string literals, so they stay valid for the program's life; the static
    // table is built once, on the first call.
    static const std::map<std::string_view, std::string_view> table{
        {"app.badge", "apps"},
        {"arrow.left.and.right", "swap_horiz"},
        {"arrow.left.arrow.right", "swap_horiz"},
        {"arrow.left", "arrow_back"},
        {"arrow.right", "arrow_forward"},
        {"arrow.up.arrow.down", "swap_vert"},
        {"arrow.up.left", "north_west"},
        {"bell.slash", "notifications_off"},
        {"bell", "notifications"},
        {"bubble.left.and.exclamationmark", "feedback"},
        {"bubble", "forum"},
        {"calendar", "event"},
        {"camera", "photo_camera"},
        {"chart.bar", "bar_chart"},
        {"checkmark.shield", "verified_user"},
        {"checkmark", "check"},
        {"chevron.right", "chevron_right"},
        {"chevron.left", "chevron_left"},
        {"circle.dashed", "radio_button_unchecked"},
        {"circle.grid", "apps"},
        {"clock", "schedule"},
        {"doc.text", "description"},
        {"doc", "insert_drive_file"},
        {"dollarsign", "attach_money"},
        {"ellipsis", "more_horiz"},
        {"eye.slash", "visibility_off"},
        {"eye", "visibility"},
        {"face.smiling", "mood"},
        {"figure.walk", "directions_walk"},
        {"folder", "folder"},
        {"gamecontroller", "sports_esports"},
        {"gift", "card_giftcard"},
        {"hand.draw", "gesture"},
        {"hand.tap", "touch_app"},
        {"hourglass", "hourglass_empty"},
        {"icloud", "cloud_upload"},
        {"increase.indent", "format_indent_increase"},
        {"info", "info"},
        {"iphone", "smartphone"},
        {"keyboard", "keyboard"},
        {"list.bullet", "format_list_bulleted"},
        {"list.number", "format_list_numbered"},
        {"location", "near_me"},
        {"lock", "lock"},
        {"magnifyingglass", "search"},
        {"mappin", "place"},
        {"mic", "mic"},
        {"music", "music_note"},
        {"paintbrush", "brush"},
        {"pencil", "edit"},
        {"person.2.slash", "group_off"},
        {"person.2", "group"},
        {"person.3", "groups"},
        {"person.crop.square", "account_box"},
        {"person.crop.circle", "account_circle"},
        {"person.circle", "account_circle"},
        {"person.wave", "record_voice_over"},
        {"person", "person"},
        {"photo", "photo"},
        {"play", "play_arrow"},
        {"plus.rectangle.on.folder", "create_new_folder"},
        {"plus", "add_circle_outline"},
        {"questionmark", "help_outline"},
        {"record", "fiber_manual_record"},
        {"rectangle.grid", "grid_view"},
        {"rectangle", "crop_landscape"},
        {"slider", "tune"},
        {"square.grid", "grid_view"},
        {"square.on.circle", "category"},
        {"square.stack", "layers"},
        {"star", "star"},
        {"testtube", "science"},
        {"text.bubble", "chat"},
        {"text.cursor", "text_fields"},
        {"text.quote", "format_quote"},
        {"textformat", "format_size"},
        {"transform.rotation", "rotate_right"},
        {"trash", "delete"},
        {"video", "videocam"},
        {"xmark", "close"},
    };
    return table;
}

}  // namespace

namespace graphics {

std::optional<std::string> iconLigature(std::string_view symbolName) {
    // Worked example: person.crop.circle.fill misses and person.crop.circle hits, giving
    // account_circle; arrow.left.circle falls back to arrow.left, giving arrow_back.
    for (std::string_view name = symbolName; !name.empty();) {
        // Each try is an exact key match, so plus.circle finds plus only after circle is cut off.
        if (auto found = ligatures().find(name); found != ligatures().end())
            return std::string(found->second);
        auto dot = name.rfind('.');
        // A name with no dot that misses, such as gear, has no glyph, and drawing then shows the
        // outline instead.
        if (dot == std::string_view::npos) break;
        // Cutting at the last dot can empty the name, as for a leading dot, and an empty name ends
        // the loop.
        name = name.substr(0, dot);
    }
    // Empty names reach here without any lookup.
    return std::nullopt;
}

}  // namespace graphics
