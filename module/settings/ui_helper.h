#pragma once
// CSUIHelper: the small dialogs of the settings pages: a one-field input alert and a short "copied" toast.
#include <functional>
#include <string_view>

#include "platform/objc/runtime.h"

class UIViewController;
class NSString;

class CSUIHelper : public objc::Object {
public:
    static objc::Class staticClass();
    static constexpr std::string_view kCancelTitle = "取消", kConfirmTitle = "确定";
    static constexpr std::string_view kCopiedMessage = "已复制到剪贴板";
    static constexpr double kToastSeconds = 0.8;

    // Send the class operations of the same names. Without a controller they show nothing.
    static void showInputAlert(std::string_view title, std::string_view message, std::string_view initialValue,
                               std::string_view placeholder, UIViewController* controller,
                               std::function<void(const std::string& text)> completion);
    static void showCopySuccessToast(UIViewController* controller);
};
