/*
 * Checks how platform::ResolvePath turns a name with backslashes and any letter case into the path
 * as it stands on disk, and what a path watch is told on the way. The tests work on a small
 * temporary tree with one empty file, built before each test and removed after it. The working
 * folder and the watch outlast a single call, so the tests that change them put them back.
 */
#include "win32/FilePath.h"
#include "win32/TestSeams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FilePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/velmoria-path-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        root_ = mkdtemp(pattern);
        mkdir((root_ + "/Material").c_str(), 0755);
        mkdir((root_ + "/Material/BG").c_str(), 0755);
        std::FILE* f = std::fopen((root_ + "/Material/BG/Library.x").c_str(), "w");
        std::fclose(f);
    }
    void TearDown() override {
        // rmdir takes only empty folders, so the tree goes from the file outwards.
        unlink((root_ + "/Material/BG/Library.x").c_str());
        rmdir((root_ + "/Material/BG").c_str());
        rmdir((root_ + "/Material").c_str());
        rmdir(root_.c_str());
    }
    std::string root_;
};

TEST_F(FilePathTest, ResolvesBackslashesAndCase) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {root_ + "\\Material\\BG\\Library.x", root_ + "/Material/BG/Library.x"},
        {root_ + "\\material\\bg\\library.X", root_ + "/Material/BG/Library.x"},
        {root_ + "/MATERIAL/./bg/LIBRARY.x", root_ + "/Material/./BG/Library.x"},
        {root_ + "\\material\\bg\\", root_ + "/Material/BG/"},
        {root_ + "\\material\\none\\library.x", root_ + "/material/none/library.x"},
    };
    // In the last case the folder \none is missing, and the whole name keeps its typed case: even
    // "material", which does exist as "Material", is left alone. Only the slashes change.
    for (const Case& c : cases) EXPECT_EQ(platform::ResolvePath(c.in.c_str()), c.out) << c.in;
}

TEST_F(FilePathTest, RelativePathsResolveFromTheWorkingFolder) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(root_.c_str()), 0);
    EXPECT_EQ(platform::ResolvePath(".\\material\\bg\\library.x"), "./Material/BG/Library.x");
    EXPECT_EQ(platform::ResolvePath(""), "");
    EXPECT_EQ(platform::ResolvePath(nullptr), "");
    ASSERT_EQ(chdir(previous), 0);
}

TEST_F(FilePathTest, TheWatchSeesEveryPathAsNamedAndWhetherAFileIsThere) {
    std::vector<std::pair<std::string, bool>> seen;
    // The callback holds a reference to seen, so it must be cleared before seen goes out of scope.
    platform::test::SetPathWatch([&](const char* path, bool found) { seen.emplace_back(path, found); });
    const std::string names[] = {root_ + "\\material\\bg\\library.X", root_ + "\\material\\bg\\missing.x",
                                 root_ + "\\material\\bg"};
    for (const std::string& name : names) platform::ResolvePath(name.c_str());
    platform::test::SetPathWatch(nullptr);
    // This lookup comes after the watch is cleared and must not add a fourth entry.
    platform::ResolvePath(names[0].c_str());
    const std::vector<std::pair<std::string, bool>> expected = {
        {names[0], true}, {names[1], false}, {names[2], false}};  // a folder is no file
    EXPECT_EQ(seen, expected);
}

}  // namespace
