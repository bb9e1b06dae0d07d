// The classes exist from load on, as the platform's do, so hooks installed by name before any use find them.
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/application.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/button.h"
#include "platform/uikit/font.h"
#include "platform/uikit/image_view.h"
#include "platform/uikit/long_press_gesture_recognizer.h"
#include "platform/uikit/navigation_controller.h"
#include "platform/uikit/pan_gesture_recognizer.h"
#include "platform/uikit/screen.h"
#include "platform/uikit/swipe_gesture_recognizer.h"
#include "platform/uikit/switch.h"
#include "platform/uikit/table_view.h"
#include "platform/uikit/tap_gesture_recognizer.h"
#include "platform/uikit/text_field.h"
#include "platform/uikit/text_view.h"

namespace {

[[maybe_unused]] const bool registered = [] {
    for (objc::Class cls : {UIColor::staticClass(), UIFont::staticClass(),
                            CALayer::staticClass(), UIResponder::staticClass(), UIView::staticClass(),
                            UIWindow::staticClass(), UIScreen::staticClass(), UIApplication::staticClass(),
                            UITouch::staticClass(), UIEvent::staticClass(), UIViewController::staticClass(),
                            UINavigationController::staticClass(), UIGestureRecognizer::staticClass(),
                            UITapGestureRecognizer::staticClass(), UILongPressGestureRecognizer::staticClass(),
                            UIPanGestureRecognizer::staticClass(), UIScreenEdgePanGestureRecognizer::staticClass(),
                            UISwipeGestureRecognizer::staticClass(), UIControl::staticClass(),
                            UILabel::staticClass(), UIButton::staticClass(), UISwitch::staticClass(),
                            UIImage::staticClass(), UIImageView::staticClass(), UITextField::staticClass(),
                            UITextView::staticClass(), NSIndexPath::staticClass(),
                            UITableViewCell::staticClass(), UITableView::staticClass(),
                            UIAlertAction::staticClass(), UIAlertController::staticClass(),
                            UITraitCollection::staticClass()})
        if (!cls) return false;
    return true;
}();

}  // namespace
