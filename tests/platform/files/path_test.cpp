#include "platform/files/path.h"

#include <gtest/gtest.h>

#include "platform/files/sandbox_home.h"
#include "tests/platform/files/scratch_folder.h"

namespace files {
namespace {

struct OneArgumentCase {
    const char* operation;
    std::string (*apply)(std::string_view);
    const char* input;
    const char* expected;
};

void PrintTo(const OneArgumentCase& c, std::ostream* out) {
    *out << c.operation << "(\"" << c.input << "\")";
}

class PathTest : public ::testing::TestWithParam<OneArgumentCase> {};

TEST_P(PathTest, GivesThePlatformsAnswer) {
    const OneArgumentCase& c = GetParam();
    EXPECT_EQ(c.apply(c.input), c.expected);
}

OneArgumentCase last(const char* input, const char* expected) {
    return {"lastPathComponent", lastPathComponent, input, expected};
}
OneArgumentCase parent(const char* input, const char* expected) {
    return {"deletingLastPathComponent", deletingLastPathComponent, input, expected};
}
OneArgumentCase extension(const char* input, const char* expected) {
    return {"pathExtension", pathExtension, input, expected};
}
OneArgumentCase withoutExtension(const char* input, const char* expected) {
    return {"deletingPathExtension", deletingPathExtension, input, expected};
}
OneArgumentCase standardized(const char* input, const char* expected) {
    return {"standardizingPath", standardizingPath, input, expected};
}

INSTANTIATE_TEST_SUITE_P(LastComponent, PathTest,
                         ::testing::Values(last("/tmp/scratch.tiff", "scratch.tiff"),
                                           last("/tmp/scratch", "scratch"), last("/tmp/", "tmp"),
                                           last("scratch///", "scratch"), last("a//b", "b"), last("/", "/"),
                                           last("//", "/"), last("", ""), last("name", "name")));

INSTANTIATE_TEST_SUITE_P(DeletingLastComponent, PathTest,
                         ::testing::Values(parent("/tmp/scratch.tiff", "/tmp"), parent("/tmp/lock/", "/tmp"),
                                           parent("/tmp/", "/"), parent("/tmp", "/"), parent("/", "/"),
                                           parent("scratch.tiff", ""), parent("a//b", "a"),
                                           parent("a/b/c", "a/b"), parent("", "")));

INSTANTIATE_TEST_SUITE_P(Extension, PathTest,
                         ::testing::Values(extension("/tmp/scratch.tiff", "tiff"),
                                           extension(".scratch.tiff", "tiff"), extension("/tmp/scratch", ""),
                                           extension("/tmp/", ""), extension("/tmp/scratch..tiff", "tiff"),
                                           extension("/tmp/.profile", ""), extension("archive.tar.gz", "gz"),
                                           extension("folder.d/file", ""), extension("file.", ""),
                                           extension("/a/..", ""), extension("/tmp/photo.JPG/", "JPG")));

INSTANTIATE_TEST_SUITE_P(
    DeletingExtension, PathTest,
    ::testing::Values(withoutExtension("/tmp/scratch.tiff", "/tmp/scratch"),
                      withoutExtension("/tmp/", "/tmp"), withoutExtension("scratch.bundle/", "scratch"),
                      withoutExtension("scratch..tiff", "scratch."), withoutExtension(".tiff", ".tiff"),
                      withoutExtension("/", "/"), withoutExtension("archive.tar.gz", "archive.tar"),
                      withoutExtension("folder.d/file", "folder.d/file"), withoutExtension("file.", "file")));

INSTANTIATE_TEST_SUITE_P(Standardizing, PathTest,
                         ::testing::Values(standardized("/a/./b", "/a/b"), standardized("/a//b/", "/a/b"),
                                           standardized("/a/b/../c", "/a/c"),
                                           standardized("/a/b/../../..", "/"), standardized("/../a", "/a"),
                                           standardized("a/./b/", "a/b"), standardized("./a", "a"),
                                           standardized("a/../b", "a/../b"), standardized(".", "."),
                                           standardized("", ""), standardized("/", "/"),
                                           standardized("//", "/"), standardized("~user/a", "~user/a")));

struct AppendCase {
    const char* path;
    const char* component;
    const char* expected;
};

void PrintTo(const AppendCase& c, std::ostream* out) {
    *out << "\"" << c.path << "\" + \"" << c.component << "\"";
}

class AppendingPathComponentTest : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendingPathComponentTest, JoinsWithOneSlash) {
    const AppendCase& c = GetParam();
    EXPECT_EQ(appendingPathComponent(c.path, c.component), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AppendingPathComponentTest,
                         ::testing::Values(AppendCase{"/tmp", "scratch.tiff", "/tmp/scratch.tiff"},
                                           AppendCase{"/tmp/", "scratch.tiff", "/tmp/scratch.tiff"},
                                           AppendCase{"/", "scratch.tiff", "/scratch.tiff"},
                                           AppendCase{"", "scratch.tiff", "scratch.tiff"},
                                           AppendCase{"/tmp", "", "/tmp"}, AppendCase{"/tmp/", "", "/tmp"},
                                           AppendCase{"/tmp/", "/a/", "/tmp/a"},
                                           AppendCase{"/tmp//x", "b//c", "/tmp/x/b/c"},
                                           AppendCase{"a", "b", "a/b"}, AppendCase{"", "", ""}));

class TildeTest : public testing::ScratchFolder {};

TEST_F(TildeTest, StandardizingExpandsTheSandboxHome) {
    ASSERT_TRUE(setHome(at("app")));
    EXPECT_EQ(standardizingPath("~"), at("app"));
    EXPECT_EQ(standardizingPath("~/Documents/../tmp/"), at("app/tmp"));
}

}  // namespace
}  // namespace files
