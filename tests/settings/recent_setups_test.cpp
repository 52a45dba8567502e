// The recent setups' list as the file holds it: what a read makes of the file's lines, and a
// write that a read gives back.
#include "settings/recent_setups.h"
#include "tests/support/file_scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the read test: the exact bytes put into the file and the paths a read must give back,
// in order.
struct ListRow {
    // Becomes part of the test's name, where gtest takes only letters, digits and underscores, and
    // must differ between rows.
    const char *name;
    std::string bytes;
    std::vector<std::string> paths;
};

class RecentSetupsRead : public testing::TestWithParam<ListRow> {};

TEST_P(RecentSetupsRead, KeepsEachPathOnceLatestFirstAtMostEight)
{
    scratch::ScratchDirectory folder;
    const std::filesystem::path file = folder.Path() / "recent-setups.txt";
    scratch::Put(file, GetParam().bytes);
    const RecentSetupsReading reading = ReadRecentSetups(file);
    // Holds for the empty file too: no paths is a valid list.
    EXPECT_FALSE(reading.problem);
    EXPECT_EQ(reading.paths, GetParam().paths);
}

// In the last row the second /5 is dropped before the limit counts, so /8 is the eighth path kept
// and /9 is left out.
INSTANTIATE_TEST_SUITE_P(
    Lists, RecentSetupsRead,
    testing::Values(ListRow{"empty", "", {}},
                    ListRow{"blank_lines_and_spaces_left_out", "\n  /a b.ini \r\n\n\t/c.ini\n", {"/a b.ini", "/c.ini"}},
                    ListRow{"no_final_line_break", "/a.ini\n/b.ini", {"/a.ini", "/b.ini"}},
                    ListRow{"a_path_twice_counts_once", "/a.ini\n/b.ini\n/a.ini\n", {"/a.ini", "/b.ini"}},
                    ListRow{"beyond_eight_left_out",
                            "/1\n/2\n/3\n/4\n/5\n/5\n/6\n/7\n/8\n/9\n",
                            {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecentSetups, WrittenListReadsBackAndAFolderInItsPlaceIsAProblem)
{
    scratch::ScratchDirectory folder;
    const std::filesystem::path file = folder.Path() / "recent-setups.txt";
    const std::vector<std::string> paths{"/home/player/Spiel ä.ini", "/tmp/b.ini"};
    WriteRecentSetups(file, paths);
    EXPECT_EQ(ReadRecentSetups(file).paths, paths);
    // The round trip alone would pass for any format both sides share; this pins the bytes, with a
    // line break after the last path too.
    EXPECT_EQ(scratch::Get(file), "/home/player/Spiel ä.ini\n/tmp/b.ini\n");

    // The name must be free before a directory can take it.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    const RecentSetupsReading reading = ReadRecentSetups(file);
    EXPECT_TRUE(reading.paths.empty());
    EXPECT_TRUE(reading.problem);
}

}  // namespace
