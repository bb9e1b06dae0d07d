#include "module/settings/ui_helper.h"

#include "module/core/config/runtime_arguments.h"
#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/feedback_generator.h"

using objc::Object;
using objc::Ref;
using objc::SEL;
using zn::argumentAs;

namespace {

Ref<UIAlertController> alertWith(NSString* title, NSString* message) {
    return objc::send<Ref<UIAlertController>(objc::id, objc::id, long)>(
        UIAlertController::staticClass(), "alertControllerWithTitle:message:preferredStyle:", title, message,
        static_cast<long>(UIAlertControllerStyle::alert));
}

}  // namespace

struct CSUIHelperMethods {
    static void showInputAlert(Object*, SEL, Object* title, Object* message, Object* initialValue,
                               Object* placeholder, Object* controllerObject, Object* completion) {
        // An argument of the wrong kind shows nothing (runtime_arguments.h).
        auto titleText = argumentAs<NSString>(title), messageText = argumentAs<NSString>(message);
        auto initialText = argumentAs<NSString>(initialValue), hintText = argumentAs<NSString>(placeholder);
        auto controller = argumentAs<UIViewController>(controllerObject);
        if (!titleText || !messageText || !initialText || !hintText || !controller || !*controller ||
            !argumentAs<NSBlock>(completion))
            return;
        auto alert = alertWith(*titleText, *messageText);
        const std::string initial = *initialText ? (*initialText)->utf8() : "";
        const std::string hint = *hintText ? (*hintText)->utf8() : "";
        alert->addTextField(Block<void(Object*)>::make([initial, hint](Object* field) {
                                auto* text = objc::cast<UITextField>(field);
                                text->setText(initial);
                                text->setPlaceholder(hint);
                            }).get());
        alert->addAction(UIAlertAction::make(CSUIHelper::kCancelTitle, UIAlertActionStyle::cancel).get());
        objc::WeakRef<UIAlertController> weakAlert(alert.get());
        Ref<> done(completion);
        alert->addAction(
            UIAlertAction::make(CSUIHelper::kConfirmTitle, UIAlertActionStyle::normal,
                                Block<void(Object*)>::make([weakAlert, done](Object*) {
                                    auto shown = weakAlert.lock();
                                    const auto& fields =
                                        shown ? shown->textFields() : std::vector<Ref<UITextField>>();
                                    const std::string text = fields.empty() ? "" : fields.front()->text();
                                    invokeBlock(done.get(), static_cast<Object*>(NSString::make(text).get()));
                                }).get())
                .get());
        (*controller)->present(alert.get(), true);
    }

    // The delayed dismissal is the toast's own: by then the page may show another alert, which stays.
    static void showCopySuccessToast(Object*, SEL, Object* controllerObject) {
        auto* controller = objc::cast<UIViewController>(controllerObject);
        if (!controller) return;
        UIImpactFeedbackGenerator::make(UIImpactFeedbackStyle::light)->impactOccurred();
        auto toast = alertWith(nullptr, NSString::make(CSUIHelper::kCopiedMessage).get());
        controller->present(toast.get(), true);
        dispatch::mainQueue().after(
            CSUIHelper::kToastSeconds, [weakToast = objc::WeakRef<UIAlertController>(toast.get())] {
                if (auto shown = weakToast.lock(); shown && shown->presentingViewController())
                    shown->dismiss(true);
            });
    }

    static objc::Class define() {
        return objc::ClassBuilder<CSUIHelper>("CSUIHelper", objc::rootClass())
            .classMethod(
                "showInputAlertWithTitle:message:initialValue:placeholder:inViewController:completion:",
                showInputAlert)
            .classMethod("showCopySuccessToast:", showCopySuccessToast)
            .get();
    }
};

objc::Class CSUIHelper::staticClass() {
    static const objc::Class cls = CSUIHelperMethods::define();
    return cls;
}

void CSUIHelper::showInputAlert(std::string_view title, std::string_view message,
                                std::string_view initialValue, std::string_view placeholder,
                                UIViewController* controller,
                                std::function<void(const std::string&)> completion) {
    auto block = completion ? Block<void(Object*)>::make([completion = std::move(completion)](Object* text) {
        completion(stringValue(text).value_or(""));
    })
                            : nullptr;
    objc::send<void(objc::id, objc::id, objc::id, objc::id, objc::id, objc::id)>(
        staticClass(),
        "showInputAlertWithTitle:message:initialValue:placeholder:inViewController:completion:",
        NSString::make(title).get(), NSString::make(message).get(), NSString::make(initialValue).get(),
        NSString::make(placeholder).get(), controller, block.get());
}

void CSUIHelper::showCopySuccessToast(UIViewController* controller) {
    objc::send<void(objc::id)>(staticClass(), "showCopySuccessToast:", controller);
}

namespace {
[[maybe_unused]] const objc::Class registered = CSUIHelper::staticClass();
}  // namespace
