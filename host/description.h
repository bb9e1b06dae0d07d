#pragma once
// What a host is made of: the signed-in account, the people and groups it knows, the app's bundle and home,
// and the pieces it lacks, as an older or newer release of the app might.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

inline constexpr std::string_view kGroupSuffix = "@chatroom";
inline constexpr std::string_view kOfficialAccountPrefix = "gh_";

// A person, a group (user name ending "@chatroom") or an official account (user name beginning "gh_").
struct Contact {
    std::string userName;
    std::string nickName;
    std::string alias;
    std::string headImageUrl;
    std::vector<std::string> members;  // a group's members, by user name
    std::string remark;                // the name the user gave the contact

    bool isGroup() const { return userName.ends_with(kGroupSuffix); }
    bool isOfficialAccount() const { return userName.starts_with(kOfficialAccountPrefix); }
};

Contact person(std::string userName, std::string nickName, std::string alias = {},
               std::string headImageUrl = {}, std::string remark = {});
Contact group(std::string userName, std::string name, std::vector<std::string> members);
Contact officialAccount(std::string userName, std::string name);

// Classes and selectors left out are never defined; they hold for the whole process, because runtime classes
// live as long as it does. Services left out are not handed out by the service centre.
struct LeftOut {
    std::set<std::string> classes{};
    std::set<std::pair<std::string, std::string>>
        selectors{};                   // class name, selector (instance or class method)
    std::set<std::string> services{};  // service class names

    bool hasClass(std::string_view name) const { return classes.contains(std::string(name)); }
    bool hasSelector(std::string_view className, std::string_view selector) const {
        return selectors.contains({std::string(className), std::string(selector)});
    }
    bool hasService(std::string_view name) const { return services.contains(std::string(name)); }
};

struct Description {
    Contact account;
    std::vector<Contact> contacts;  // people, groups and official accounts

    std::string version = "8.0.56";
    std::string bundleIdentifier = "app.standin.messenger";
    std::string bundleName = "Messenger";
    std::string bundlePath = "/Applications/Messenger.app";
    // The sandbox home; the standard user defaults live under its Library/Preferences. Without one the app
    // gets a fresh temporary home and defaults kept in memory.
    std::optional<std::string> home;

    LeftOut leftOut;
    unsigned randomSeed = 1;  // game stickers whose result the host picks
};

// A believable account with a few friends, two groups and an official account.
Description standardDescription();

// Throws std::invalid_argument naming the first problem: an account or contact without a user name, a group
// whose name lacks "@chatroom", a group member nobody knows, a user name used twice.
void validate(const Description& description);

}  // namespace host
