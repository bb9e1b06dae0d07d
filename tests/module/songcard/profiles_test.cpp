#include <gtest/gtest.h>

#include "module/songcard/song_card_file.h"
#include "module/songcard/song_card_profiles.h"
#include "platform/files/file_manager.h"
#include "platform/formats/property_list.h"
#include "platform/foundation/foundation.h"

namespace {

using namespace zn::songcard;

void writeFile(const std::string& path, const char* xml) {
    ASSERT_TRUE(files::createFile(path, xml));
}

TEST(Profiles, KeepTheFileShapeUnknownKeysIncluded) {
    const std::string path = settingsPlistPath();
    writeFile(path, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>mode1</key><dict><key>song_name</key><string>晴天</string><key>note</key><string>kept</string></dict>
<key>mode2</key><string>not a profile</string>
<key>mode3</key><dict><key>cover</key><string>http://covers.test/3.jpg</string></dict>
</dict></plist>)");
    auto profiles = loadProfiles(path);
    auto mode1 = profileAt(*profiles, 0), mode2 = profileAt(*profiles, 1), mode3 = profileAt(*profiles, 2);
    EXPECT_EQ(stringValue(mode1->objectForKey("song_name")), "晴天");
    EXPECT_EQ(stringValue(mode1->objectForKey("song_singer")), "");
    EXPECT_EQ(stringValue(mode2->objectForKey("song_name")), "");
    EXPECT_EQ(stringValue(mode3->objectForKey("cover")), "http://covers.test/3.jpg");

    mode1->setObject(NSString::make("周杰伦"), "song_singer");
    persistProfiles(*profiles, path);
    mode1->setObject(NSString::make("later edit"), "song_singer");  // after the save was asked for
    waitForProfileWrites();
    auto written = objc::cast<NSDictionary>(readSongCardFile(path)->objectForKey("mode1"));
    ASSERT_TRUE(written);
    EXPECT_EQ(stringValue(written->objectForKey("note")), "kept");
    EXPECT_EQ(stringValue(written->objectForKey("song_singer")), "周杰伦");
}

TEST(Profiles, SavesLandInTheOrderTheyWereAskedFor) {
    const std::string path = settingsPlistPath();
    auto profiles = loadProfiles(path);
    for (int i = 0; i < 50; ++i) {
        profileAt(*profiles, 0)->setObject(NSString::make(std::to_string(i)), "song_name");
        persistProfiles(*profiles, path);
    }
    waitForProfileWrites();
    auto written = objc::cast<NSDictionary>(readSongCardFile(path)->objectForKey("mode1"));
    EXPECT_EQ(stringValue(written->objectForKey("song_name")), "49");
}

TEST(Profiles, AllEmptyProfilesStillWriteTheFile) {
    const std::string path = settingsPlistPath();
    persistProfiles(*loadProfiles(path), path);
    waitForProfileWrites();
    auto file = readSongCardFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->count(), 3u);
}

TEST(Profiles, ServerAddressesEndInOneSlash) {
    const std::pair<const char*, const char*> cases[] = {
        {" http://songs.test/api ", "http://songs.test/api/"},
        {"http://songs.test/api/", "http://songs.test/api/"},
        {"  ", ""},
    };
    for (const auto& [typed, stored] : cases) EXPECT_EQ(normalisedServerAddress(typed), stored) << typed;
    EXPECT_EQ(searchAddress("http://s.test/", 0, "Tom & Jerry"),
              "http://s.test/qqmusic.php?name=Tom%20%26%20Jerry");
    EXPECT_EQ(searchAddress("http://s.test/", 3, "晴"), "http://s.test/wyy.php?name=%E6%99%B4");
}

TEST(Profiles, SearchAnswersAsTheEditorReadsThem) {
    struct Case {
        const char* body;
        const char* title;
        const char* message;
        std::optional<std::string> singer, cover;
    };
    const Case cases[] = {
        {R"({"code":"200","singer":"周杰伦","cover":"http://c.test/1.jpg"})", "搜索成功",
         "已自动填充歌手和封面信息", "周杰伦", "http://c.test/1.jpg"},
        {R"({"code":200,"singer":"周杰伦","cover":""})", "搜索成功", "已自动填充歌手和封面信息", "周杰伦",
         std::nullopt},
        {R"({"code":404,"msg":"没有找到"})", "搜索失败", "没有找到", std::nullopt, std::nullopt},
        {R"({"code":500})", "搜索失败", "未知错误", std::nullopt, std::nullopt},
        {R"([1,2])", "搜索失败", "数据解析失败", std::nullopt, std::nullopt},
        {"<html>", "搜索失败", "数据解析失败", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto outcome = interpretSearchAnswer(nullptr, NSData::make(c.body));
        EXPECT_EQ(outcome.title, c.title);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(outcome.singer, c.singer);
        EXPECT_EQ(outcome.cover, c.cover);
    }
    EXPECT_EQ(interpretSearchAnswer(nullptr, nullptr).message, "未返回数据");
    EXPECT_EQ(interpretSearchAnswer(NSError::make("NSURLErrorDomain", -999, "cancelled"), nullptr).message,
              "网络错误: cancelled");
}

}  // namespace
