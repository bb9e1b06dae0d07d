/*
 * Turns a presented view controller into transcript lines. Alerts and action sheets are spelled
 * out with their title, any message, each text field, and one line listing the buttons. Any other
 * controller is named by its class and, when it has one, its quoted title.
 */
#include "sim/presentations.h"

#include <string>

#include "platform/uikit/alert_controller.h"
#include "sim/transcript.h"

namespace sim {
namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

void printAlert(const UIAlertController& alert) {
    const bool sheet = alert.preferredStyle() == UIAlertControllerStyle::actionSheet;
    say(Source::device, std::string(sheet ? "sheet " : "alert ") + quoted(alert.title()) +
                            (alert.message().empty() ? "" : ": " + alert.message()));
    for (const auto& field : alert.textFields())
        say(Source::device,
            "  field " + quoted(field->text()) +
                (field->placeholder().empty() ? "" : " placeholder " + quoted(field->placeholder())));
    std::string buttons;
    for (const auto& action : alert.actions()) {
        // Buttons are listed in the alert's order, joined by " | ", each followed by its style and
        // disabled tags, for example "Keep (cancel) | Delete (destructive)".
        buttons += (buttons.empty() ? "" : " | ") + action->title();
        if (action->style() == UIAlertActionStyle::cancel) buttons += " (cancel)";
        if (action->style() == UIAlertActionStyle::destructive) buttons += " (destructive)";
        if (!action->isEnabled()) buttons += " (disabled)";
    }
    say(Source::device, "  buttons " + buttons);
}

}  // namespace

void printPresentation(UIViewController* presented) {
    // A failed cast means the controller is not an alert, so its class name stands for the screen.
    if (auto* alert = objc::cast<UIAlertController>(presented))
        printAlert(*alert);
    else
        say(Source::device, "presented " + std::string(objc::className(presented)) +
                                (presented->title().empty() ? "" : " " + quoted(presented->title())));
}

}  // namespace sim
