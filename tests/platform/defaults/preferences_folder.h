#pragma once
// A fixture with a fresh Library/Preferences folder of its own, removed afterwards, and the store file in it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace defaults::testing {

class PreferencesFolder : public ::testing::Test {
protected:
    static constexpr const char* kBundleIdentifier = "com.example.app";

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zn-defaults-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        sandbox_ = pattern;
        folder_ = sandbox_ / "Library" / "Preferences";
        file_ = folder_ / (std::string(kBundleIdentifier) + ".plist");
    }

    void TearDown() override { std::filesystem::remove_all(sandbox_); }

    void writeStoreFile(const std::string& contents) const {
        std::filesystem::create_directories(folder_);
        std::ofstream(file_, std::ios::binary) << contents;
    }

    static std::string contentsOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path sandbox_, folder_, file_;
};

}  // namespace defaults::testing
