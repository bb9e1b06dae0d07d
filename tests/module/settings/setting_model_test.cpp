// The setting item model as the pages build it and the card table reads it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/settings/setting_section.h"
#include "module/settings/settings_functions.h"
#include "platform/uikit/pasteboard.h"

namespace {

using objc::Ref;

// Pairs a factory with the kind, detail text, identifier and sort index it must produce. The
// captureless lambdas in madeItems convert to the plain function pointer held here.
struct MadeItem {
    const char* name;
    Ref<CSSettingItem> (*make)();
    CSSettingItemType type;
    std::string detail;
    long identifier, sortIndex;
};

// The function-local static is built once, on first call, and shared by every later call.
const std::vector<MadeItem>& madeItems() {
    // Only the draggable factory sets identifier and sort index. The others leave both at
    // NSNotFound. The input item reports its input value as its detail. The action, switch and
    // draggable items report an empty detail.
    static const std::vector<MadeItem> items = {
        {"detail", [] { return CSSettingItem::item("版本", "info.circle", nullptr, "1.0"); },
         CSSettingItemTypeDetail, "1.0", NSNotFound, NSNotFound},
        {"action", [] { return CSSettingItem::actionItem("更多", "gear", nullptr); }, CSSettingItemTypeAction,
         "", NSNotFound, NSNotFound},
        {"switch", [] { return CSSettingItem::switchItem("开关", "", nullptr, true, [](bool) {}); },
         CSSettingItemTypeSwitch, "", NSNotFound, NSNotFound},
        {"input", [] { return CSSettingItem::inputItem("昵称", "", nullptr, "小明", "输入昵称"); },
         CSSettingItemTypeInput, "小明", NSNotFound, NSNotFound},
        {"draggable", [] { return CSSettingItem::draggableItem("相册", "photo", nullptr, 7, 2); },
         CSSettingItemTypeDraggable, "", 7, 2},
    };
    return items;
}

TEST(SettingItem, EachFactoryMakesItsKindWithItsDetailAndIdentity) {
    for (const MadeItem& expected : madeItems()) {
        SCOPED_TRACE(expected.name);
        auto item = expected.make();
        EXPECT_EQ(item->itemType(), expected.type);
        // itemType is asked a second time through the runtime as a long, so the selector's answer
        // has to match the C++ accessor.
        EXPECT_EQ(objc::send<long>(item.get(), "itemType"), static_cast<long>(expected.type));
        EXPECT_EQ(item->detail(), expected.detail);
        EXPECT_EQ(item->identifier(), expected.identifier);
        EXPECT_EQ(item->sortIndex(), expected.sortIndex);
    }
    // Pins NSNotFound to the largest 64-bit long, the value unset identifiers and sort indexes
    // hold.
    EXPECT_EQ(NSNotFound, 9223372036854775807L);
}

// The factory is reached through its selector with every argument nil. The title comes back as an
// empty string, while detail and both icon fields stay nil.
TEST(SettingItem, AbsentTitleIsEmptyWhileOtherAbsentFieldsStayAbsent) {
    auto item = objc::send<Ref<CSSettingItem>(objc::id, objc::id, objc::id, objc::id)>(
        CSSettingItem::staticClass(), "itemWithTitle:iconName:iconColor:detail:", nullptr, nullptr, nullptr,
        nullptr);
    auto title = objc::send<Ref<NSString>>(item.get(), "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->utf8(), "");
    EXPECT_EQ(objc::send<Ref<>>(item.get(), "detail"), nullptr);
    EXPECT_EQ(objc::send<Ref<>>(item.get(), "iconName"), nullptr);
    EXPECT_EQ(objc::send<Ref<>>(item.get(), "iconColor"), nullptr);

    // Setting the title to nil afterwards also reads back as an empty string, not nil.
    objc::send<void(objc::id)>(item.get(), "setTitle:", nullptr);
    EXPECT_EQ(objc::send<Ref<NSString>>(item.get(), "title")->utf8(), "");
}

// Changing the mutable string after it has been set must not reach the item, so the setter keeps
// its own copy of the text.
TEST(SettingItem, StringsAreCopiedOnSet) {
    auto item = CSSettingItem::item("标题", "", nullptr, "");
    auto text = NSMutableString::make("原文");
    objc::send<void(objc::id)>(item.get(), "setDetail:", text.get());
    text->setString("改过");
    EXPECT_EQ(item->detail(), "原文");
}

// A switch cannot perform an action even when it has a block. A detail item can perform one
// exactly when its detail is non-empty. An action item can perform one only once a block is
// attached.
TEST(SettingItem, CanPerformActionByKindActionAndDetail) {
    struct Case {
        const char* name;
        Ref<CSSettingItem> item;
        bool withAction;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"switch with an action", CSSettingItem::switchItem("开关", "", nullptr, false, {}), true, false},
        {"switch without", CSSettingItem::switchItem("开关", "", nullptr, false, {}), false, false},
        {"detail with text", CSSettingItem::item("版本", "", nullptr, "1.0"), false, true},
        {"detail without text", CSSettingItem::item("版本", "", nullptr, ""), false, false},
        {"action item", CSSettingItem::actionItem("更多", "", nullptr), true, true},
        {"action item, no block", CSSettingItem::actionItem("更多", "", nullptr), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the cases marked withAction get a block. The detail cases never get one, so their
        // answer depends on the detail text alone.
        if (c.withAction) c.item->setActionBlock([] {});
        EXPECT_EQ(c.item->canPerformAction(), c.expected);
    }
}

// performAction runs an attached block once. On a detail item with no block it reports that it can
// act, yet it runs nothing and does not fail.
TEST(SettingItem, PerformActionRunsTheBlockOrNothing) {
    int runs = 0;
    auto withAction = CSSettingItem::actionItem("更多", "", nullptr, [&] { ++runs; });
    withAction->performAction();
    EXPECT_EQ(runs, 1);
    auto detailOnly = CSSettingItem::item("版本", "", nullptr, "1.0");
    ASSERT_TRUE(detailOnly->canPerformAction());
    detailOnly->performAction();  // nothing to run, and nothing breaks
    EXPECT_EQ(runs, 1);
}

// An empty detail leaves the pasteboard as it was. A non-empty one replaces its text.
TEST(SettingItem, CopyItemDetailPutsTextOnThePasteboardOnlyWhenThereIsSome) {
    UIPasteboard* board = UIPasteboard::generalPasteboard();
    board->setString(NSString::make("之前").get());
    // Recording the change count lets the empty case prove that nothing was written at all, not
    // merely that the same text was written again.
    const long changes = board->changeCount();

    CSSettingItem::item("空", "", nullptr, "")->copyItemDetail();
    EXPECT_EQ(board->string(), "之前");
    EXPECT_EQ(board->changeCount(), changes);

    CSSettingItem::item("微信号", "", nullptr, "wxid_abc")->copyItemDetail();
    EXPECT_EQ(board->string(), "wxid_abc");
}

// The short form with nil arguments gives an empty item list rather than nil, no header, and no
// reordering. The long form keeps all four values it is given.
TEST(SettingSection, AbsentItemsAreAnEmptyListAndTheShortFormDoesNotReorder) {
    auto section = objc::send<Ref<CSSettingSection>(objc::id, objc::id)>(
        CSSettingSection::staticClass(), "sectionWithHeader:items:", nullptr, nullptr);
    ASSERT_NE(section->items(), nullptr);
    EXPECT_EQ(section->items()->count(), 0u);
    EXPECT_FALSE(section->header());
    EXPECT_FALSE(section->allowsReordering());

    auto full = objc::send<Ref<CSSettingSection>(objc::id, objc::id, bool, objc::id)>(
        CSSettingSection::staticClass(),
        "sectionWithHeader:items:allowsReordering:orderChangedBlock:", NSString::make("顺序").get(),
        NSArray::make({CSSettingItem::item("一", "", nullptr, "")}).get(), true,
        Block<void(objc::Object*)>::make([](objc::Object*) {}).get());
    EXPECT_EQ(full->header(), "顺序");
    EXPECT_EQ(full->settingItems().size(), 1u);
    EXPECT_TRUE(full->allowsReordering());
    EXPECT_NE(objc::send<Ref<>>(full.get(), "orderChangedBlock"), nullptr);
}

// The most cautious answer to a caller's mistake, as at every runtime face: nothing is made and nothing
// raised.
TEST(SettingModel, FactoriesAndTheInitialiserGiveNilForAnArgumentOfTheWrongKind) {
    using objc::id;
    // Each case passes one argument of the wrong class through the runtime. The call has to return
    // nil without raising.
    const objc::Class item = CSSettingItem::staticClass();
    Ref<> text = NSString::make("标题"), number = NSNumber::integer(1);
    Ref<> block = Block<void(bool)>::make([](bool) {});
    struct Case {
        const char* what;
        std::function<Ref<>()> make;
    };
    const Case cases[] = {
        {"init: a number as title",
         [&] {
             // A fresh instance is sent the initializer directly, so the initializer itself is
             // checked for refusing a number as the title, not only the factories.
             return objc::send<Ref<>(id, id, id, id, long)>(
                 item->createInstance().get(), "initWithTitle:iconName:iconColor:detail:type:", number.get(),
                 nullptr, nullptr, nullptr, 0L);
         }},
        {"detail item: a string as colour",
         [&] {
             return objc::send<Ref<>(id, id, id, id)>(
                 item, "itemWithTitle:iconName:iconColor:detail:", text.get(), nullptr, text.get(), nullptr);
         }},
        {"action item: a number as icon name",
         [&] {
             return objc::send<Ref<>(id, id, id)>(item, "actionItemWithTitle:iconName:iconColor:", text.get(),
                                                  number.get(), nullptr);
         }},
        {"switch item: a string as callback",
         [&] {
             return objc::send<Ref<>(id, id, id, bool, id)>(
                 item, "switchItemWithTitle:iconName:iconColor:switchValue:valueChangedBlock:", text.get(),
                 nullptr, nullptr, true, text.get());
         }},
        {"input item: a number as value",
         [&] {
             return objc::send<Ref<>(id, id, id, id, id, id)>(
                 item, "inputItemWithTitle:iconName:iconColor:inputValue:inputPlaceholder:valueChangedBlock:",
                 text.get(), nullptr, nullptr, number.get(), nullptr, block.get());
         }},
        {"input item: a number as placeholder",
         [&] {
             return objc::send<Ref<>(id, id, id, id, id, id)>(
                 item, "inputItemWithTitle:iconName:iconColor:inputValue:inputPlaceholder:valueChangedBlock:",
                 text.get(), nullptr, nullptr, text.get(), number.get(), block.get());
         }},
        {"draggable item: a number as title",
         [&] {
             return objc::send<Ref<>(id, id, id, long, long)>(
                 item, "draggableItemWithTitle:iconName:iconColor:identifier:sortIndex:", number.get(),
                 nullptr, nullptr, 1L, 2L);
         }},
        {"section: a string as items",
         [&] {
             return objc::send<Ref<>(id, id)>(CSSettingSection::staticClass(),
                                              "sectionWithHeader:items:", text.get(), text.get());
         }},
        {"section: a number as header",
         [&] {
             return objc::send<Ref<>(id, id)>(CSSettingSection::staticClass(),
                                              "sectionWithHeader:items:", number.get(),
                                              NSArray::make().get());
         }},
        {"section: a string as callback",
         [&] {
             return objc::send<Ref<>(id, id, bool, id)>(
                 CSSettingSection::staticClass(),
                 "sectionWithHeader:items:allowsReordering:orderChangedBlock:", nullptr, nullptr, true,
                 text.get());
         }},
    };
    // made starts null, and a throwing make would leave it null. Because of that the null check
    // alone cannot catch an exception, which is why EXPECT_NO_THROW wraps the call.
    for (const Case& c : cases) {
        Ref<> made;
        EXPECT_NO_THROW(made = c.make()) << c.what;
        EXPECT_EQ(made, nullptr) << c.what;
    }
    // The same calls with arguments of their kinds make what they are asked for.
    EXPECT_NE((objc::send<Ref<>(id, id, id, bool, id)>(
                  item, "switchItemWithTitle:iconName:iconColor:switchValue:valueChangedBlock:", text.get(),
                  nullptr, nullptr, true, block.get())),
              nullptr);
    // An empty array with a string header gives a section. The nil results above therefore come
    // from the wrong argument, not from an empty list.
    EXPECT_NE((objc::send<Ref<>(id, id)>(CSSettingSection::staticClass(),
                                         "sectionWithHeader:items:", text.get(), NSArray::make().get())),
              nullptr);
}

// CSCreateCardSection wraps the whole list in one detail item whose detail is the CARD_VIEW
// marker. The title and icon name are empty, and the header given as nil stays absent.
TEST(CreateCardSection, HoldsOnePlaceholderItemCarryingTheList) {
    auto list = NSArray::make({CSSettingItem::item("一", "", nullptr, "")});
    auto section = CSCreateCardSection(nullptr, list.get());
    EXPECT_FALSE(section->header());
    auto items = section->settingItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->title(), "");
    EXPECT_EQ(items[0]->detail(), "CARD_VIEW");
    EXPECT_EQ(items[0]->iconName(), "");
    EXPECT_EQ(items[0]->itemType(), CSSettingItemTypeDetail);
}

}  // namespace
