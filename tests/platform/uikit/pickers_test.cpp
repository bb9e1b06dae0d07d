#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/file_manager.h"
#include "platform/files/path.h"
#include "platform/files/sandbox_home.h"
#include "platform/foundation/uttype.h"
#include "platform/network/url.h"
#include "platform/uikit/activity_view_controller.h"
#include "platform/uikit/color_picker.h"
#include "platform/uikit/document_picker.h"
#include "platform/uikit/photo_picker.h"
#include "platform/uikit/testing.h"
#include "platform/uikit/testing_pickers.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// Strings as they are, file URLs by their paths.
std::string joined(const objc::Object* list) {
    std::string text;
    for (const auto& item : objc::cast<NSArray>(const_cast<objc::Object*>(list))->items()) {
        auto* url = objc::cast<NSURL>(item.get());
        text += (text.empty() ? "" : ",") + (url ? url->path() : stringValue(item.get()).value_or("?"));
    }
    return text;
}

// Notes each delegate message and whether its picker was still on screen when it came.
class PickerListener : public objc::Object {
public:
    static objc::Class staticClass();
    static objc::Ref<PickerListener> make() {
        return objc::cast<PickerListener>(staticClass()->createInstance());
    }
};

void note(const UIViewController* picker, std::string what) {
    journal().push_back(what + (picker->presentingViewController() ? " (shown)" : " (gone)"));
}
UIViewController* controller(objc::Object* o) {
    return static_cast<UIViewController*>(o);
}

void pickedDocuments(objc::Object*, objc::SEL, objc::Object* picker, objc::Object* paths) {
    note(controller(picker), "documents " + joined(paths));
}
void cancelledDocuments(objc::Object*, objc::SEL, objc::Object* picker) {
    note(controller(picker), "cancelled");
}
void pickedPhotos(objc::Object*, objc::SEL, objc::Object* picker, objc::Object* images) {
    note(controller(picker), "photos " + std::to_string(objc::cast<NSArray>(images)->count()));
    controller(picker)->dismiss();
}
void selectedColor(objc::Object*, objc::SEL, objc::Object* picker) {
    auto rgba = static_cast<UIColorPickerViewController*>(picker)->selectedColor()->rgba();
    note(controller(picker), "colour alpha " + std::to_string(static_cast<int>(rgba.alpha * 100)));
}
void finishedColor(objc::Object*, objc::SEL, objc::Object* picker) {
    note(controller(picker), "finished");
}

objc::Class PickerListener::staticClass() {
    static const objc::Class cls = objc::ClassBuilder<PickerListener>("PickerListener", objc::rootClass())
                                       .method("documentPicker:didPickDocumentsAtURLs:", pickedDocuments)
                                       .method("documentPickerWasCancelled:", cancelledDocuments)
                                       .method("picker:didFinishPicking:", pickedPhotos)
                                       .method("colorPickerViewControllerDidSelectColor:", selectedColor)
                                       .method("colorPickerViewControllerDidFinish:", finishedColor)
                                       .get();
    return cls;
}

class Pickers : public testing::Test {
protected:
    void SetUp() override {
        drive::showInWindow(root);
        journal().clear();
    }
    objc::Ref<UIViewController> root = UIViewController::make();
    objc::Ref<PickerListener> listener = PickerListener::make();
};

TEST_F(Pickers, DocumentPickerDismissesThenHandsOverPathsOrACancel) {
    auto picker = UIDocumentPickerViewController::make(NSArray::make({NSString::make("public.image")}));
    picker->setDelegate(listener);
    picker->setAllowsMultipleSelection(true);
    root->present(picker);
    drive::pickDocuments({"/tmp/a.png", "/tmp/b.png"});
    EXPECT_FALSE(root->presentedViewController());

    root->present(picker);
    drive::pickDocuments({});
    EXPECT_THAT(journal(), ElementsAre("documents /tmp/a.png,/tmp/b.png (gone)", "cancelled (gone)"));
    EXPECT_EQ(joined(picker->contentTypes()), "public.image");
}

TEST_F(Pickers, ADocumentPickerOpenedAsACopyHandsOverCopiesOfTheApp) {
    ASSERT_TRUE(
        files::setHome(std::filesystem::temp_directory_path() / ("zn-picker-" + std::to_string(getpid()))));
    const std::string original = files::appendingPathComponent(files::home(), "Documents/font.ttf");
    ASSERT_TRUE(files::createFile(original, "font bytes"));
    auto types = NSArray::make(
        {UTType::withIdentifier("public.truetype-font"), UTType::withIdentifier("public.item")});
    auto picker = UIDocumentPickerViewController::make(types, true);
    EXPECT_TRUE(picker->opensAsCopy());
    picker->setAllowsMultipleSelection(true);
    picker->setDelegate(listener);
    root->present(picker);
    drive::pickDocuments({original, "/no/such/file.ttf"});
    ASSERT_EQ(journal().size(), 1u);
    const std::string copy =
        journal()[0].substr(std::string("documents ").size(), journal()[0].find(" (") - 10);
    EXPECT_NE(copy, original);
    EXPECT_TRUE(copy.starts_with(files::temporaryDirectory() + "/Inbox/")) << copy;
    EXPECT_TRUE(copy.ends_with("/font.ttf")) << copy;
    EXPECT_EQ(files::contentsAtPath(copy), "font bytes");
    EXPECT_EQ(files::contentsAtPath(original), "font bytes");
    std::filesystem::remove_all(files::home());
}

TEST(TypeIdentifiers, KnownOnesOnly) {
    for (const char* known : {"public.item", "public.data", "public.truetype-font", "public.opentype-font"})
        EXPECT_EQ(UTType::withIdentifier(known)->identifier(), known);
    for (const char* unknown : {"", "public.nothing", "PUBLIC.ITEM"})
        EXPECT_FALSE(UTType::withIdentifier(unknown));
    auto type = objc::send<objc::Ref<>(objc::id)>(UTType::staticClass(),
                                                  "typeWithIdentifier:", NSString::make("public.data").get());
    EXPECT_TRUE(objc::cast<UTType>(type.get()));
}

TEST(FileURLs, KeepThePathAndEncodeTheAddress) {
    auto url = NSURL::fileURL("/var/mobile/文件 1.ttf");
    EXPECT_EQ(url->path(), "/var/mobile/文件 1.ttf");
    EXPECT_EQ(url->lastPathComponent(), "文件 1.ttf");
    EXPECT_EQ(url->absoluteString(), "file:///var/mobile/%E6%96%87%E4%BB%B6%201.ttf");
    EXPECT_TRUE(objc::send<bool>(url.get(), "isFileURL"));
}

TEST_F(Pickers, ARefusedPickLeavesThePickerUpAndTellsNoOne) {
    EXPECT_THROW(drive::pickDocuments({"/tmp/a.png"}), std::logic_error) << "no picker showing";
    auto documents = UIDocumentPickerViewController::make(NSArray::make());
    documents->setDelegate(listener);
    root->present(documents);
    EXPECT_THROW(drive::pickDocuments({"/tmp/a.png", "/tmp/b.png"}), std::logic_error) << "single selection";
    EXPECT_EQ(drive::topController(), documents);
    documents->dismiss();

    auto configuration = PHPickerConfiguration::make();
    configuration->setSelectionLimit(2);
    auto photos = PHPickerViewController::make(configuration);
    configuration->setSelectionLimit(5);
    photos->setDelegate(listener);
    root->present(photos);
    auto image = UIImage::make(CGSize{4, 4});
    EXPECT_THROW(drive::pickPhotos({image, image, image}), std::logic_error)
        << "the picker kept its own limit";
    EXPECT_EQ(drive::topController(), photos);
    EXPECT_THAT(journal(), ElementsAre());
}

TEST_F(Pickers, PhotoPickerGivesImagesAndWaitsForItsDelegateToDismissIt) {
    auto configuration = PHPickerConfiguration::make();
    configuration->setSelectionLimit(0);
    auto picker = PHPickerViewController::make(configuration);
    picker->setDelegate(listener);
    root->present(picker);
    drive::pickPhotos(
        {UIImage::make(CGSize{1, 1}), UIImage::make(CGSize{2, 2}), UIImage::make(CGSize{3, 3})});
    EXPECT_THAT(journal(), ElementsAre("photos 3 (shown)"));
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(Pickers, ColorPickerSelectsWhileShownAndFinishesAfterDismissal) {
    auto picker = UIColorPickerViewController::make();
    picker->setDelegate(listener);
    picker->setSupportsAlpha(false);
    root->present(picker);
    auto translucentRed = UIColor::make({1, 0, 0, 0.5});
    drive::pickColor(translucentRed);
    EXPECT_EQ(picker->selectedColor()->rgba().red, 1);
    picker->setSupportsAlpha(true);
    drive::pickColor(translucentRed);
    EXPECT_TRUE(picker->selectedColor()->isEqualToColor(translucentRed));
    drive::closeColorPicker();
    EXPECT_THAT(journal(),
                ElementsAre("colour alpha 100 (shown)", "colour alpha 50 (shown)", "finished (gone)"));
    EXPECT_THROW(picker->setSelectedColor(nullptr), objc::Exception);
    EXPECT_THROW(drive::closeColorPicker(), std::logic_error);
}

TEST_F(Pickers, ShareSheetReportsTheActivityOrACancelAfterGoingAway) {
    auto items = NSArray::make({NSString::make("hello")});
    auto sheet = UIActivityViewController::make(items);
    EXPECT_EQ(sheet->activityItems(), items);
    sheet->setCompletionWithItemsHandler(Block<void(objc::Object*, bool, objc::Object*, objc::Object*)>::make(
        [this](objc::Object* type, bool completed, objc::Object*, objc::Object*) {
            journal().push_back(stringValue(type).value_or("nil") + (completed ? " done" : " not done") +
                                (root->presentedViewController() ? " (shown)" : " (gone)"));
        }));
    for (std::string_view activity : {"com.apple.UIKit.activity.CopyToPasteboard", ""}) {
        root->present(sheet);
        drive::completeShare(activity);
    }
    EXPECT_THAT(journal(),
                ElementsAre("com.apple.UIKit.activity.CopyToPasteboard done (gone)", "nil not done (gone)"));
}

}  // namespace
