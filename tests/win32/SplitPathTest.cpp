/*
 * Checks that _splitpath cuts a path into drive, folder, name and extension. In the table's cases
 * the four parts joined together give the path back; separate tests cover null buffers and names
 * too long for theirs.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << '"' << c.path << '"'; }

class SplitPathTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, SplitsIntoFourParts) {
    // _splitpath is told no buffer sizes, so each buffer must have the full _MAX_ length, which
    // includes the terminating null.
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(GetParam().path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, GetParam().drive);
    EXPECT_STREQ(dir, GetParam().dir);
    EXPECT_STREQ(fname, GetParam().fname);
    EXPECT_STREQ(ext, GetParam().ext);
}

// Both kinds of slash separate folders, and the last one stays with the folder. The extension
// starts at the last dot of the name, so name.tar.gz gives .gz, while the dot in dir.v2 belongs to
// the folder.
INSTANTIATE_TEST_SUITE_P(Paths, SplitPathTest,
                         testing::Values(SplitCase{".\\material\\character\\oriha\\01_wait.x", "",
                                                   ".\\material\\character\\oriha\\", "01_wait", ".x"},
                                         SplitCase{"C:\\game\\bg.tga", "C:", "\\game\\", "bg", ".tga"},
                                         SplitCase{"material/bg/library.x", "", "material/bg/", "library", ".x"},
                                         SplitCase{"name.tar.gz", "", "", "name.tar", ".gz"},
                                         SplitCase{"dir.v2\\name", "", "dir.v2\\", "name", ""},
                                         SplitCase{"folder\\", "", "folder\\", "", ""}, SplitCase{"", "", "", "", ""}));

TEST(SplitPathTest, NullPartsAreSkipped) {
    char dir[_MAX_DIR];
    // A caller that wants one part passes null for the others.
    _splitpath("a:\\b\\c.d", nullptr, dir, nullptr, nullptr);
    EXPECT_STREQ(dir, "\\b\\");
}

TEST(SplitPathTest, LongPartsAreCutToTheirBuffers) {
    std::string longName(400, 'n');
    char fname[_MAX_FNAME];
    _splitpath(("dir\\" + longName + ".x").c_str(), nullptr, nullptr, fname, nullptr);
    // One place goes to the terminating null, so _MAX_FNAME - 1 characters of the name remain.
    EXPECT_EQ(std::string(fname), longName.substr(0, _MAX_FNAME - 1));
}

}  // namespace
