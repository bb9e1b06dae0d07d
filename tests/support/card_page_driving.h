#pragma once
// A card-table settings page as a person drives it: its cards' headers, a row found by its title, a row's
// switch flipped and a row's number or text dialog answered. Shared by the tests of every feature page.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "module/settings/card_table_view_controller.h"
#include "module/settings/setting_item.h"
#include "module/settings/setting_section.h"
#include "platform/dispatch/run_loop.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsblock.h"
#include "platform/uikit/alert_controller.h"
#include "platform/uikit/testing.h"

namespace card_pages {

inline std::vector<std::string> headers(CSCardTableViewController* page) {
    std::vector<std::string> all;
    for (const auto& s : page->sections()->items())
        all.push_back(objc::cast<CSSettingSection>(s.get())->header().value_or(""));
    return all;
}

// The row titled `title`, or nil when the page shows none (a test may expect that).
inline CSSettingItem* item(CSCardTableViewController* page, std::string_view title) {
    for (const auto& s : page->sections()->items())
        for (const auto& i : objc::cast<CSSettingSection>(s.get())->settingItems())
            if (i->title() == title) return i.get();
    return nullptr;
}

// What the card's cell does when the row's switch is flipped.
inline void flip(CSCardTableViewController* page, std::string_view title, bool on) {
    CSSettingItem* found = item(page, title);
    ASSERT_NE(found, nullptr) << title;
    invokeBlock(found->switchValueChanged(), on);
}

// Types `text` into the dialog the row opens (titled `dialogTitle` when given) and confirms it.
inline void answerDialog(CSCardTableViewController* page, std::string_view row, std::string_view text,
                         std::optional<std::string_view> dialogTitle = std::nullopt) {
    CSSettingItem* found = item(page, row);
    ASSERT_NE(found, nullptr) << row;
    found->performAction();
    auto alert = uikit::testing::topAlert();
    ASSERT_NE(alert, nullptr) << row;
    if (dialogTitle) {
        EXPECT_EQ(alert->title(), *dialogTitle);
    }
    alert->textFields()[0]->setText("");
    uikit::testing::typeInAlert(0, text);
    uikit::testing::answerAlert("确定");
    dispatch::advance(0);
}

}  // namespace card_pages
