#include "platform/text/byte_count.h"

#include <gtest/gtest.h>

#include <limits>

namespace text {
namespace {

struct ByteCountCase {
    std::int64_t bytes;
    std::string_view expected;
};

void PrintTo(const ByteCountCase& c, std::ostream* out) {
    *out << c.bytes << " bytes";
}

class FileByteCountTest : public ::testing::TestWithParam<ByteCountCase> {};

TEST_P(FileByteCountTest, FormatsInDecimalUnits) {
    EXPECT_EQ(formatFileByteCount(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, FileByteCountTest,
    ::testing::Values(ByteCountCase{0, "Zero KB"}, ByteCountCase{1, "1 byte"}, ByteCountCase{2, "2 bytes"},
                      ByteCountCase{532, "532 bytes"}, ByteCountCase{999, "999 bytes"},
                      ByteCountCase{1'000, "1 KB"}, ByteCountCase{1'499, "1 KB"},
                      ByteCountCase{1'500, "2 KB"}, ByteCountCase{12'000, "12 KB"},
                      ByteCountCase{12'345, "12 KB"}, ByteCountCase{999'499, "999 KB"},
                      ByteCountCase{999'500, "1 MB"}, ByteCountCase{1'000'000, "1 MB"},
                      ByteCountCase{1'500'000, "1.5 MB"}, ByteCountCase{1'549'999, "1.5 MB"},
                      ByteCountCase{1'550'000, "1.6 MB"}, ByteCountCase{10'000'000, "10 MB"},
                      ByteCountCase{999'950'000, "1 GB"}, ByteCountCase{1'100'000'000, "1.1 GB"},
                      ByteCountCase{3'204'999'999, "3.2 GB"}, ByteCountCase{3'205'000'000, "3.21 GB"},
                      ByteCountCase{3'210'000'000, "3.21 GB"}, ByteCountCase{5'000'000'000'000, "5 TB"},
                      ByteCountCase{std::numeric_limits<std::int64_t>::max(), "9.22 EB"},
                      ByteCountCase{-1, "-1 byte"}, ByteCountCase{-532, "-532 bytes"},
                      ByteCountCase{-1'500'000, "-1.5 MB"},
                      ByteCountCase{std::numeric_limits<std::int64_t>::min(), "-9.22 EB"}));

}  // namespace
}  // namespace text
