#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "module/files/tar_entry_path.h"

namespace {

TEST(TarEntryPath, NamesAreRelativeToTheBaseFolder) {
    struct Case {
        std::string item, base, name;
    } cases[] = {
        {"/s/Documents", "/s", "Documents"},
        {"/s/Documents/sub/b.txt", "/s", "Documents/sub/b.txt"},
        {"/a", "/", "a"},
        {"/s", "/s", "."},
    };
    for (const Case& c : cases) EXPECT_EQ(tar::entryName(c.item, c.base), c.name) << c.item;
}

TEST(TarEntryPath, ResolvesNamesInsideTheDestination) {
    struct Case {
        std::string name, destination;
        std::optional<std::string> resolved;
    } cases[] = {
        {"a.txt", "/d", "/d/a.txt"},
        {"a\\b", "/d", "/d/a/b"},
        {"./a", "/d", "/d/a"},
        {".", "/d", "/d"},
        {"dir/", "/d/", "/d/dir"},
        {"  a  \n", "/d", "/d/a"},
        {"a//b/./c", "/d/./e//", "/d/e/a/b/c"},
        {"~x/..y", "/d", "/d/~x/..y"},
        {"x", "/", "/x"},
        {"../x", "/d", std::nullopt},
        {"/etc/x", "/d", std::nullopt},
        {"\\etc\\x", "/d", std::nullopt},
        {"a/../../x", "/d", std::nullopt},
        {"a/..", "/d", std::nullopt},
        {"~/x", "/d", std::nullopt},
        {"a/~", "/d", std::nullopt},
        {"   ", "/d", std::nullopt},
        {" \u3000\t\n", "/d", std::nullopt},
        {"", "/d", std::nullopt},
        {std::string("a\0b", 3), "/d", std::nullopt},
        {"a", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tar::secureDestinationPath(c.name, c.destination), c.resolved) << "[" << c.name << "]";
    }
}

TEST(TarEntryPath, ComponentsBelowTheRoot) {
    EXPECT_EQ(tar::componentsBelow("/d", "/d/a/b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(tar::componentsBelow("/", "/a"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(tar::componentsBelow("/d", "/d").empty());
}

}  // namespace
