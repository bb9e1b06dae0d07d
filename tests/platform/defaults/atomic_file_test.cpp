#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/defaults/atomic_file.h"
#include "tests/platform/defaults/preferences_folder.h"

namespace {

using AtomicFile = defaults::testing::PreferencesFolder;

TEST_F(AtomicFile, MakesTheFolderAndReplacesTheFileWithNothingLeftBeside) {
    std::string error;
    ASSERT_TRUE(defaults::writeFileAtomically(file_, "first", error)) << error;
    ASSERT_TRUE(defaults::writeFileAtomically(file_, "second, longer", error)) << error;
    ASSERT_TRUE(defaults::writeFileAtomically(file_, "3rd", error)) << error;
    EXPECT_EQ(contentsOf(file_), "3rd");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{file_.filename().string()});
}

TEST_F(AtomicFile, SaysWhyWhenTheFolderCannotBeMade) {
    std::filesystem::create_directories(folder_.parent_path());
    std::ofstream(folder_) << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(defaults::writeFileAtomically(file_, "bytes", error));
    EXPECT_NE(error.find(folder_.string()), std::string::npos) << error;
    EXPECT_EQ(contentsOf(folder_), "a file where the folder should be");
}

}  // namespace
