#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/dispatch/main_queue.h"
#include "platform/foundation/nsblock.h"
#include "platform/foundation/nsnumber.h"
#include "platform/uikit/drop_interaction.h"
#include "platform/uikit/image.h"
#include "platform/uikit/testing_pickers.h"
#include "recorders.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

// A drop delegate written as a chat screen writes one: it takes sessions that hold images, proposes
// `operation`, and on a performed drop loads the images, keeping what arrives in `received`.
class ImageDropDelegate : public objc::Object {
public:
    static objc::Class staticClass();
    // A subclass that answers only the optional `selectors` (all of them when none are named).
    static objc::Class answering(const std::set<std::string_view>& selectors = {});
    static objc::Ref<ImageDropDelegate> make(const std::set<std::string_view>& selectors = {}) {
        return objc::cast<ImageDropDelegate>(answering(selectors)->createInstance());
    }

    UIDropOperation operation = UIDropOperation::copy;
    std::vector<objc::Ref<>> localObjects;
    std::vector<objc::Ref<>> received;
    long deliveries = 0;
    bool deliveredOnMain = false;
};

ImageDropDelegate* recorder(objc::Object* self) {
    return static_cast<ImageDropDelegate*>(self);
}
bool canHandle(objc::Object*, objc::SEL, objc::Object*, UIDropSession* session) {
    journal().push_back("canHandle");
    return session->canLoadObjectsOfClass(UIImage::staticClass());
}
objc::Ref<> didUpdate(objc::Object* self, objc::SEL, objc::Object*, objc::Object*) {
    journal().push_back("update");
    return UIDropProposal::make(recorder(self)->operation);
}
void performDrop(objc::Object* self, objc::SEL, objc::Object*, UIDropSession* session) {
    journal().push_back("perform");
    objc::Ref<ImageDropDelegate> delegate(recorder(self));
    delegate->localObjects.clear();
    for (const auto& item : session->items()->items())
        delegate->localObjects.push_back(objc::cast<UIDragItem>(item)->localObject());
    session->loadObjectsOfClass(UIImage::staticClass(),
                                Block<void(objc::Object*)>::make([delegate](objc::Object* images) {
                                    delegate->received = objc::cast<NSArray>(images)->items();
                                    delegate->deliveredOnMain = dispatch::isMainThread();
                                    ++delegate->deliveries;
                                }));
}
template <const char* Entry>
void note(objc::Object*, objc::SEL, objc::Object*, objc::Object*) {
    journal().push_back(Entry);
}
constexpr char enter[] = "enter", exitEntry[] = "exit", conclude[] = "conclude", end[] = "end";

using Adder = void (*)(objc::Class);
const std::map<std::string_view, Adder>& optionalMethods() {
    static const std::map<std::string_view, Adder> methods{
        {"dropInteraction:canHandleSession:",
         [](objc::Class c) {
             objc::addMethod(c, objc::sel("dropInteraction:canHandleSession:"), canHandle);
         }},
        {"dropInteraction:sessionDidEnter:",
         [](objc::Class c) {
             objc::addMethod(c, objc::sel("dropInteraction:sessionDidEnter:"), note<enter>);
         }},
        {"dropInteraction:sessionDidUpdate:",
         [](objc::Class c) {
             objc::addMethod(c, objc::sel("dropInteraction:sessionDidUpdate:"), didUpdate);
         }},
        {"dropInteraction:sessionDidExit:",
         [](objc::Class c) {
             objc::addMethod(c, objc::sel("dropInteraction:sessionDidExit:"), note<exitEntry>);
         }},
        {"dropInteraction:performDrop:",
         [](objc::Class c) { objc::addMethod(c, objc::sel("dropInteraction:performDrop:"), performDrop); }},
        {"dropInteraction:concludeDrop:",
         [](objc::Class c) {
             objc::addMethod(c, objc::sel("dropInteraction:concludeDrop:"), note<conclude>);
         }},
        {"dropInteraction:sessionDidEnd:",
         [](objc::Class c) { objc::addMethod(c, objc::sel("dropInteraction:sessionDidEnd:"), note<end>); }},
    };
    return methods;
}

objc::Class ImageDropDelegate::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<ImageDropDelegate>("ImageDropDelegate", objc::rootClass()).get();
    return cls;
}

objc::Class ImageDropDelegate::answering(const std::set<std::string_view>& selectors) {
    static std::map<std::set<std::string_view>, objc::Class> made;
    auto& cls = made[selectors];
    if (!cls) {
        cls = objc::ClassBuilder<ImageDropDelegate>("ImageDropDelegate" + std::to_string(made.size()),
                                                    staticClass())
                  .get();
        for (const auto& [selector, add] : optionalMethods())
            if (selectors.empty() || selectors.count(selector)) add(cls);
    }
    return cls;
}

objc::Ref<UIImage> photo(double side) {
    return UIImage::make({side, side});
}

class Drops : public testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        screen->addSubview(chat);
        chat->addInteraction(UIDropInteraction::make(delegate));
    }
    objc::Ref<UIView> screen = UIView::make({{0, 0}, {320, 480}});
    objc::Ref<UIView> chat = UIView::make({{10, 20}, {100, 50}});
    objc::Ref<ImageDropDelegate> delegate = ImageDropDelegate::make();
};

TEST_F(Drops, APersonsDropOfPhotosReachesTheDelegateInOrderAndTheImagesArriveOnTheMainQueue) {
    std::vector<objc::Ref<UIImage>> photos;
    for (double side = 1; side <= 6; ++side) photos.push_back(photo(side));
    EXPECT_TRUE(drive::dropImages(chat, photos));
    EXPECT_THAT(journal(), ElementsAre("canHandle", "enter", "update", "perform", "conclude", "end"));
    EXPECT_EQ(delegate->deliveries, 1) << "one completion for the whole session";
    EXPECT_TRUE(delegate->deliveredOnMain);
    EXPECT_THAT(delegate->received, ElementsAreArray(photos.begin(), photos.end())) << "in item order";
}

TEST_F(Drops, OnlyItemsThatAreImagesLoadAsImages) {
    auto first = photo(1), second = photo(2);
    auto caption = NSString::make("caption"), more = NSString::make("more");
    EXPECT_TRUE(drive::drop(chat, {caption, first, more, second}));
    EXPECT_THAT(delegate->localObjects, ElementsAre(caption, first, more, second)) << "a drag from this app";
    EXPECT_THAT(delegate->received, ElementsAre(first, second));
    EXPECT_TRUE(delegate->deliveredOnMain);
}

TEST_F(Drops, ProposalsAndRefusalsDecideWhetherTheDropIsPerformed) {
    const std::vector<std::string> performed{"canHandle", "enter", "update", "perform", "conclude", "end"};
    const std::vector<std::string> leftAgain{"canHandle", "enter", "update", "exit", "end"};
    struct Case {
        const char* what;
        std::vector<objc::Ref<>> dropped;
        UIDropOperation operation;
        bool performs;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"a copy", {photo(1)}, UIDropOperation::copy, true, performed},
        {"a move", {photo(1)}, UIDropOperation::move, true, performed},
        {"a cancel", {photo(1)}, UIDropOperation::cancel, false, leftAgain},
        {"a forbidden drop", {photo(1)}, UIDropOperation::forbidden, false, leftAgain},
        {"a session without images is refused",
         {NSString::make("text")},
         UIDropOperation::copy,
         false,
         {"canHandle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal().clear();
        delegate->received.clear();
        delegate->operation = c.operation;
        EXPECT_EQ(drive::drop(chat, c.dropped), c.performs);
        EXPECT_EQ(journal(), c.journal);
        EXPECT_EQ(delegate->received.size(), c.performs ? 1u : 0u);
    }
}

TEST_F(Drops, ADelegateIsAskedOnlyWhatItAnswers) {
    struct Case {
        std::set<std::string_view> answered;
        bool performs;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {{"dropInteraction:performDrop:"}, false, {}},  // no proposal is a cancel
        {{"dropInteraction:sessionDidUpdate:", "dropInteraction:performDrop:"}, true, {"update", "perform"}},
        {{"dropInteraction:sessionDidUpdate:", "dropInteraction:sessionDidEnd:"}, true, {"update", "end"}},
        {{"dropInteraction:canHandleSession:", "dropInteraction:sessionDidExit:"},
         false,
         {"canHandle", "exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<std::string>(c.answered.begin(), c.answered.end())));
        journal().clear();
        auto partial = ImageDropDelegate::make(c.answered);
        auto view = UIView::make();
        view->addInteraction(UIDropInteraction::make(partial));
        EXPECT_EQ(drive::dropImages(view, {photo(1)}), c.performs);
        EXPECT_EQ(journal(), c.journal);
    }
}

TEST_F(Drops, ASessionOffersItsItemsAndItsPlaceOverTheView) {
    auto picture = photo(3);
    auto text = NSString::make("hello");
    auto session =
        UIDropSession::make(NSArray::make({UIDragItem::make(NSItemProvider::make(picture), picture),
                                           UIDragItem::make(NSItemProvider::make(text))}),
                            chat, {50, 25});
    auto items = session->items()->items();
    ASSERT_EQ(items.size(), 2u);
    auto first = objc::cast<UIDragItem>(items[0]), second = objc::cast<UIDragItem>(items[1]);
    EXPECT_EQ(first->localObject(), picture);
    EXPECT_FALSE(second->localObject()) << "an item from another app has no local object";
    auto imageTypes = NSItemProvider::make(picture)->registeredTypeIdentifiers();
    EXPECT_EQ(imageTypes->count(), 1u);
    EXPECT_EQ(stringValue(imageTypes->firstObject().get()), "public.png") << "UIKit's images travel as PNG";
    EXPECT_TRUE(second->itemProvider()->canLoadObjectOfClass(NSString::staticClass()));
    EXPECT_TRUE(session->canLoadObjectsOfClass(UIImage::staticClass()));
    EXPECT_FALSE(session->canLoadObjectsOfClass(NSNumber::staticClass()));
    EXPECT_EQ(session->locationInView(chat), (CGPoint{50, 25}));
    EXPECT_EQ(session->locationInView(screen), (CGPoint{60, 45}));
    EXPECT_FALSE(session->localDragSession());
    EXPECT_THROW(UIDropSession::make(NSArray::make({text}), chat, {}), objc::Exception);
    EXPECT_THROW(session->loadObjectsOfClass(UIImage::staticClass(), nullptr), objc::Exception);
}

TEST_F(Drops, LoadingAClassNoItemHasStillCompletesOnTheMainQueue) {
    auto session = UIDropSession::make(
        NSArray::make({UIDragItem::make(NSItemProvider::make(NSString::make("a")))}), chat, {});
    std::vector<long> counts;
    session->loadObjectsOfClass(UIImage::staticClass(),
                                Block<void(objc::Object*)>::make([&](objc::Object* images) {
                                    counts.push_back(static_cast<long>(objc::cast<NSArray>(images)->count()));
                                }));
    EXPECT_TRUE(counts.empty()) << "the completion never comes before the call returns";
    EXPECT_TRUE(session->isLoading());
    dispatch::drainMainQueue();
    EXPECT_THAT(counts, ElementsAre(0));
    EXPECT_FALSE(session->isLoading());
}

TEST(DropProposals, KeepTheirOperationAndRefuseAnUnknownOne) {
    for (auto operation :
         {UIDropOperation::cancel, UIDropOperation::forbidden, UIDropOperation::copy, UIDropOperation::move})
        EXPECT_EQ(UIDropProposal::make(operation)->operation(), operation);
    EXPECT_THROW(UIDropProposal::make(static_cast<UIDropOperation>(4)), objc::Exception);
}

TEST(DropInteractions, BelongToOneViewAtATime) {
    auto first = UIView::make(), second = UIView::make();
    auto drop = UIDropInteraction::make(nullptr);
    first->addInteraction(drop);
    EXPECT_EQ(drop->view(), first);
    second->addInteraction(drop);
    EXPECT_EQ(drop->view(), second);
    EXPECT_TRUE(first->interactions().empty());
    EXPECT_THAT(second->interactions(), ElementsAre(drop));
    second->removeInteraction(drop);
    EXPECT_FALSE(drop->view());
    EXPECT_TRUE(second->interactions().empty());
}

TEST(DropInteractions, NothingIsDroppedWithoutADelegateOrAnInteraction) {
    auto view = UIView::make();
    view->addInteraction(UIDropInteraction::make(nullptr));
    EXPECT_FALSE(drive::dropImages(view, {photo(1)}));
    EXPECT_THROW(drive::dropImages(UIView::make(), {photo(1)}), std::logic_error);
}

}  // namespace
