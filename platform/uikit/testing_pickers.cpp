#include "platform/uikit/testing_pickers.h"

#include <chrono>
#include <stdexcept>

#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsarray.h"
#include "platform/foundation/nsitem_provider.h"
#include "platform/uikit/activity_view_controller.h"
#include "platform/uikit/color_picker.h"
#include "platform/uikit/document_picker.h"
#include "platform/uikit/drop_interaction.h"
#include "platform/uikit/menu_controller.h"
#include "platform/uikit/photo_picker.h"
#include "platform/uikit/testing.h"

namespace uikit::testing {

namespace {

constexpr std::chrono::seconds dropLoadPatience{30};

template <class Controller>
objc::Ref<Controller> require(std::string_view what) {
    auto top = objc::cast<Controller>(topController());
    if (!top) throw std::logic_error("no " + std::string(what) + " is showing");
    return top;
}

}  // namespace

void pickDocuments(const std::vector<std::string>& paths) {
    auto picker = require<UIDocumentPickerViewController>("document picker");
    if (paths.size() > 1 && !picker->allowsMultipleSelection())
        throw std::logic_error("the document picker allows one document");
    picker->pick(paths);
}

void pickPhotos(const std::vector<objc::Ref<UIImage>>& images) {
    auto picker = require<PHPickerViewController>("photo picker");
    long limit = picker->configuration()->selectionLimit();
    if (limit > 0 && static_cast<long>(images.size()) > limit)
        throw std::logic_error("the photo picker allows " + std::to_string(limit) + " photos");
    picker->finishPicking(NSArray::make({images.begin(), images.end()}));
}

void pickColor(UIColor* color) {
    if (!color) throw std::logic_error("a person always picks some colour");
    require<UIColorPickerViewController>("colour picker")->pick(color);
}

void closeColorPicker() {
    require<UIColorPickerViewController>("colour picker")->finish();
}

void completeShare(std::string_view activityType) {
    require<UIActivityViewController>("share sheet")->complete(activityType);
}

bool chooseMenuItem(std::string_view title) {
    auto* menu = UIMenuController::sharedMenuController();
    if (!menu->isMenuVisible()) throw std::logic_error("no edit menu is showing");
    auto item = menu->itemTitled(title);
    if (!item) throw std::logic_error("the edit menu has no item \"" + std::string(title) + "\"");
    return menu->choose(item);
}

bool drop(UIView* view, const std::vector<objc::Ref<>>& objects) {
    objc::Ref<UIDropInteraction> target;
    for (const auto& interaction : view->interactions())
        if (!target) target = objc::cast<UIDropInteraction>(interaction);
    if (!target) throw std::logic_error("the view takes no drops");

    std::vector<objc::Ref<>> items;
    for (const auto& object : objects)
        items.push_back(UIDragItem::make(NSItemProvider::make(object), object));
    const CGRect bounds = view->bounds();
    auto session = UIDropSession::make(
        NSArray::make(std::move(items)), view,
        {bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2});
    const bool performed = target->drop(session);
    // The loads run on real threads; their completions come through the main queue.
    if (!dispatch::mainQueue().run([&] { return !session->isLoading(); },
                                   std::chrono::steady_clock::now() + dropLoadPatience))
        throw std::runtime_error("the dropped items did not finish loading");
    return performed;
}

bool dropImages(UIView* view, const std::vector<objc::Ref<UIImage>>& images) {
    return drop(view, {images.begin(), images.end()});
}

}  // namespace uikit::testing
