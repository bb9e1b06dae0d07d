#include <cerrno>
#include <string>

#include "module/files/file_error.h"
#include "module/files/file_texts.h"
#include "platform/foundation/foundation.h"
#include "tests/module/files/files_fixture.h"

namespace zn::testing {
namespace {

using RuntimeFace = FilesTest;

objc::Ref<> sharedCore() {
    return objc::send<objc::Ref<ZNFileManagerCore>>(objc::getClass("ZNFileManagerCore"), "shared");
}

TEST_F(RuntimeFace, OneSharedObjectAnswersTheSelectors) {
    objc::Ref<> core = sharedCore();
    ASSERT_TRUE(core);
    EXPECT_EQ(core.get(), ZNFileManagerCore::shared());
    write("p/a.txt", "a");
    auto paths = NSArray::make({NSString::make(at("p")), NSNumber::integer(1)});
    NSErrorSlot none = nullptr;
    EXPECT_TRUE(objc::send<bool>(core, "createTarAtPath:fromPaths:error:", NSString::make(at("p.tar")).get(),
                                 paths.get(), none));
    EXPECT_TRUE(objc::send<bool>(core, "extractTarAtPath:toDestination:error:",
                                 NSString::make(at("p.tar")).get(), NSString::make(at("out")).get(), none));
    EXPECT_EQ(read("out/p/a.txt"), "a");

    auto listed = objc::send<objc::Ref<NSArray>>(
        core, "contentsAtPath:error:", NSString::make(at("out/p")).get(), none);
    ASSERT_EQ(listed->count(), 1u);
    objc::Ref<> entry = listed->objectAtIndex(0);
    EXPECT_EQ(stringValue(objc::send<objc::Ref<NSString>>(entry, "name")), "a.txt");
    EXPECT_EQ(objc::send<unsigned long long>(entry, "fileSize"), 1u);
    EXPECT_FALSE(objc::send<bool>(entry, "directory"));
    EXPECT_TRUE(objc::send<objc::Ref<NSDate>>(entry, "modifiedDate"));
}

TEST_F(RuntimeFace, FailuresComeBackAsErrorObjects) {
    objc::Ref<NSError> error;
    EXPECT_FALSE(objc::send<bool>(
        sharedCore(), "extractTarAtPath:toDestination:error:", NSString::make(at("missing.tar")).get(),
        NSString::make(at("out")).get(), &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(objc::isKindOfClass(error, objc::getClass("NSError")));
    EXPECT_EQ(stringValue(error->domain()), "NSCocoaErrorDomain");
    EXPECT_EQ(error->code(), files::kErrorReadNoSuchFile);
    EXPECT_EQ(stringValue(error->localizedDescription()), fileTexts::kCannotOpenArchive);
}

// The text is exactly what the user reads; the item and the system's error travel in the user info.
TEST_F(RuntimeFace, APackingFailureKeepsItsDetailInTheUserInfo) {
    makeFolder("p/sub");
    link("p/sub/up", at("p"));
    objc::Ref<NSError> error;
    EXPECT_FALSE(objc::send<bool>(sharedCore(),
                                  "createTarAtPath:fromPaths:error:", NSString::make(at("p.tar")).get(),
                                  NSArray::make({NSString::make(at("p"))}).get(), &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), files::kErrorWriteUnknown);
    EXPECT_EQ(stringValue(error->localizedDescription()), "压缩过程失败");
    NSDictionary* info = error->userInfo();
    EXPECT_EQ(stringValue(info->objectForKey("NSFilePath")), at("p/sub/up"));
    auto* underlying = objc::cast<NSError>(info->objectForKey("NSUnderlyingError").get());
    ASSERT_NE(underlying, nullptr);
    EXPECT_EQ(stringValue(underlying->domain()), "NSPOSIXErrorDomain");
    EXPECT_EQ(underlying->code(), ELOOP);
}

TEST_F(RuntimeFace, ArgumentsOfTheWrongKindDoNothing) {
    objc::Ref<NSError> error;
    write("p/a.txt", "a");
    EXPECT_FALSE(objc::send<bool>(sharedCore(),
                                  "createTarAtPath:fromPaths:error:", NSNumber::integer(1).get(),
                                  NSArray::make({NSString::make(at("p"))}).get(), &error));
    EXPECT_FALSE(objc::send<bool>(sharedCore(), "createTarAtPath:fromPaths:error:",
                                  NSString::make(at("p.tar")).get(), NSString::make(at("p")).get(), &error));
    EXPECT_FALSE(objc::send<bool>(sharedCore(), "deleteItemAtPath:error:", NSData::make("p").get(), &error));
    EXPECT_FALSE(error) << "no error is reported for a call that did nothing";
    EXPECT_FALSE(exists("p.tar"));
    EXPECT_EQ(read("p/a.txt"), "a");
}

TEST_F(RuntimeFace, BlockHelpersAndNameResolution) {
    objc::Ref<> core = sharedCore();
    std::string block(512, '\0');
    block.replace(0, 5, "hello");
    auto data = NSData::make(block);
    EXPECT_EQ(objc::send<unsigned>(core, "calculateChecksum:", data.get()), tar::calculateChecksum([&] {
                  tar::Block b{};
                  std::copy(block.begin(), block.end(), b.begin());
                  return b;
              }()));
    EXPECT_EQ(stringValue(objc::send<objc::Ref<NSString>>(
                  core, "parseStringFromBlock:offset:length:", data.get(), 1ul, 3ul)),
              "ell");
    auto resolved = objc::send<objc::Ref<NSString>>(core, "secureTarDestinationPathForEntry:basePath:",
                                                    NSString::make("../x").get(), NSString::make("/d").get());
    EXPECT_FALSE(resolved);
    EXPECT_EQ(
        stringValue(objc::send<objc::Ref<NSString>>(
            core, "uniquePathForName:inDirectory:", NSString::make("a").get(), NSString::make(at("")).get())),
        at("a"));
}

}  // namespace
}  // namespace zn::testing
