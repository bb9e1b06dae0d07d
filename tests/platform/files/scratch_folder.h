#pragma once
// A fixture that gives each test a fresh folder of its own and removes it afterwards.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/files/error.h"

namespace files::testing {

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zn-files-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }

    void TearDown() override {
        // Tests may leave folders read-only; open them up so the scratch folder can go.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
        std::filesystem::remove_all(root_, ignored);
    }

    std::string at(std::string_view relative) const { return root_ + "/" + std::string(relative); }

    void write(std::string_view relative, std::string_view contents) const {
        std::filesystem::path file = at(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }

    std::string read(std::string_view relative) const {
        std::ifstream in(at(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void makeFolder(std::string_view relative) const { std::filesystem::create_directories(at(relative)); }

    void link(std::string_view relative, const std::string& target) const {
        std::filesystem::create_symlink(target, at(relative));
    }

    bool exists(std::string_view relative) const {
        return std::filesystem::exists(std::filesystem::symlink_status(at(relative)));
    }

    mode_t modeOf(std::string_view relative) const {
        struct stat info {};
        EXPECT_EQ(lstat(at(relative).c_str(), &info), 0) << relative;
        return info.st_mode & 07777;
    }

    static void expectError(const Error& error, int code, std::string_view item) {
        EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
        EXPECT_EQ(error.code, code) << error.description;
        EXPECT_NE(error.description.find(item), std::string::npos) << error.description;
    }

    std::string root_;
};

}  // namespace files::testing
