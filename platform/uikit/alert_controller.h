#pragma once
// Alerts and action sheets: a title, a message, actions with styles and handlers, and text fields.
// Nothing is drawn: a test answers the alert by an action's title (see testing.h).
#include <string>
#include <vector>

#include "platform/uikit/popover_presentation_controller.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/view_controller.h"

enum class UIAlertActionStyle : long { normal = 0, cancel = 1, destructive = 2 };
enum class UIAlertControllerStyle : long { actionSheet = 0, alert = 1 };

class UIAlertAction : public objc::Object {
public:
    static objc::Class staticClass();
    // actionWithTitle:style:handler:; the handler receives the action.
    static objc::Ref<UIAlertAction> make(std::string_view title,
                                         UIAlertActionStyle style = UIAlertActionStyle::normal,
                                         NSBlock* handler = nullptr);

    std::string title() const;
    UIAlertActionStyle style() const {
        return static_cast<UIAlertActionStyle>(objc::send<long>(this, "style"));
    }
    bool isEnabled() const { return objc::send<bool>(this, "isEnabled"); }
    void setEnabled(bool e) { objc::send<void>(this, "setEnabled:", e); }
    NSBlock* handler() const { return handler_.get(); }
    // What a screen reader says for the button; empty when none is set.
    std::string accessibilityLabel() const;
    void setAccessibilityLabel(std::string_view label) {
        objc::send<void(objc::id)>(this, "setAccessibilityLabel:", NSString::make(label).get());
    }

private:
    friend struct UIAlertActionMethods;
    UIAlertAction() = default;
    objc::Ref<NSString> title_, accessibilityLabel_;
    long style_ = 0;
    bool enabled_ = true;
    objc::Ref<NSBlock> handler_;
};

class UIAlertController : public UIViewController {
public:
    static objc::Class staticClass();
    // alertControllerWithTitle:message:preferredStyle:
    static objc::Ref<UIAlertController> make(std::string_view title, std::string_view message,
                                             UIAlertControllerStyle style = UIAlertControllerStyle::alert);

    std::string message() const;
    UIAlertControllerStyle preferredStyle() const {
        return static_cast<UIAlertControllerStyle>(objc::send<long>(this, "preferredStyle"));
    }
    void addAction(UIAlertAction* action) { objc::send<void(objc::id)>(this, "addAction:", action); }
    const std::vector<objc::Ref<UIAlertAction>>& actions() const { return actions_; }
    // Adds a field and hands it to `configure` (which receives the field), as the platform does.
    void addTextField(NSBlock* configure = nullptr) {
        objc::send<void(objc::id)>(this, "addTextFieldWithConfigurationHandler:", configure);
    }
    const std::vector<objc::Ref<UITextField>>& textFields() const { return textFields_; }
    // An action sheet's anchor, for screens that show it as a popover; nil for an alert.
    objc::Ref<UIPopoverPresentationController> popoverPresentationController() const {
        return objc::send<objc::Ref<UIPopoverPresentationController>>(this, "popoverPresentationController");
    }

    // What a person's tap on an enabled action does: the alert goes away, then the handler runs.
    void choose(UIAlertAction* action);

private:
    friend struct UIAlertControllerMethods;
    objc::Ref<NSString> message_;
    long style_ = static_cast<long>(UIAlertControllerStyle::alert);
    std::vector<objc::Ref<UIAlertAction>> actions_;
    std::vector<objc::Ref<UITextField>> textFields_;
    objc::Ref<UIAlertAction> preferredAction_;
    objc::Ref<UIPopoverPresentationController> popover_;
};
