#include "platform/files/extended_attributes.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include "platform/files/file_manager.h"
#include "tests/platform/files/scratch_folder.h"

namespace files {
namespace {

class ExtendedAttributesTest : public testing::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        write("file", "contents");
        Error error;
        if (!setExtendedAttribute(at("file"), "probe", "1", &error)) {
            ASSERT_EQ(error.code, kErrorFeatureUnsupported) << error.description;
            GTEST_SKIP() << "this file system keeps no user extended attributes";
        }
        ASSERT_TRUE(removeExtendedAttribute(at("file"), "probe"));
    }
};

TEST_F(ExtendedAttributesTest, ValuesRoundTripUnderThePlatformsNames) {
    const std::string binary("\x01\0\xff", 3);
    ASSERT_TRUE(setExtendedAttribute(at("file"), "com.apple.MobileBackup", "\x01"));
    ASSERT_TRUE(setExtendedAttribute(at("file"), "binary", binary));
    ASSERT_TRUE(setExtendedAttribute(at("file"), "empty", ""));

    EXPECT_EQ(extendedAttribute(at("file"), "com.apple.MobileBackup"), "\x01");
    EXPECT_EQ(extendedAttribute(at("file"), "binary"), binary);
    EXPECT_EQ(extendedAttribute(at("file"), "empty"), "");
    EXPECT_EQ(extendedAttributeNames(at("file")),
              (std::vector<std::string>{"binary", "com.apple.MobileBackup", "empty"}));
    EXPECT_EQ(read("file"), "contents");
}

TEST_F(ExtendedAttributesTest, TheSystemSeesThemInTheUserNamespace) {
    ASSERT_TRUE(setExtendedAttribute(at("file"), "com.apple.MobileBackup", "\x01"));
    char value = 0;
    EXPECT_EQ(getxattr(at("file").c_str(), "user.com.apple.MobileBackup", &value, 1), 1);
    EXPECT_EQ(value, 1);

    ASSERT_EQ(setxattr(at("file").c_str(), "user.set-elsewhere", "v", 1, 0), 0);
    EXPECT_EQ(extendedAttribute(at("file"), "set-elsewhere"), "v");
}

TEST_F(ExtendedAttributesTest, ALaterValueReplacesAnEarlierOneAndRemovalForgetsIt) {
    ASSERT_TRUE(setExtendedAttribute(at("file"), "name", "a much longer first value"));
    ASSERT_TRUE(setExtendedAttribute(at("file"), "name", "short"));
    EXPECT_EQ(extendedAttribute(at("file"), "name"), "short");

    ASSERT_TRUE(removeExtendedAttribute(at("file"), "name"));
    Error error;
    EXPECT_FALSE(extendedAttribute(at("file"), "name", &error));
    expectError(error, kErrorReadUnknown, at("file"));
    EXPECT_TRUE(extendedAttributeNames(at("file"))->empty());

    EXPECT_FALSE(removeExtendedAttribute(at("file"), "name", &error));
    expectError(error, kErrorWriteUnknown, "name");
}

TEST_F(ExtendedAttributesTest, FoldersAndLinkedItemsCarryThemToo) {
    makeFolder("folder");
    link("link", "file");
    ASSERT_TRUE(setExtendedAttribute(at("folder"), "com.apple.MobileBackup", "\x01"));
    ASSERT_TRUE(setExtendedAttribute(at("link"), "through-link", "v"));

    EXPECT_EQ(extendedAttribute(at("folder"), "com.apple.MobileBackup"), "\x01");
    EXPECT_EQ(extendedAttribute(at("file"), "through-link"), "v");
}

TEST_F(ExtendedAttributesTest, BadRequestsFailWithTheItemNamed) {
    Error error;
    EXPECT_FALSE(setExtendedAttribute(at("missing"), "name", "v", &error));
    expectError(error, kErrorNoSuchFile, at("missing"));
    EXPECT_FALSE(extendedAttribute(at("missing"), "name", &error));
    expectError(error, kErrorReadNoSuchFile, at("missing"));
    EXPECT_FALSE(extendedAttributeNames(at("missing"), &error));
    expectError(error, kErrorReadNoSuchFile, at("missing"));

    EXPECT_FALSE(setExtendedAttribute(at("file"), "", "v", &error));
    expectError(error, kErrorWriteUnknown, at("file"));
    EXPECT_TRUE(extendedAttributeNames(at("file"))->empty());
}

}  // namespace
}  // namespace files
