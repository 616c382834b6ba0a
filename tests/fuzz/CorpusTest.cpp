// Runs every file of a fuzzing corpus once through its target, in ordinary test builds: the
// files that once found a fault must pass as plain tests too.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(CORPUS_DIR))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    return files;
}

class CorpusTest : public testing::TestWithParam<std::string> {};

TEST_P(CorpusTest, RunsToTheEnd) {
    std::ifstream in(GetParam(), std::ios::binary);
    ASSERT_TRUE(in) << GetParam();
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
}

// A test name from the file name: letters and digits kept, everything else '_'.
std::string FileTestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = std::filesystem::path(info.param).filename().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The target's name (FUZZ_TARGET) is the prefix, so that the corpus tests of targets that share
// a corpus have names of their own.
#define INSTANTIATE_CORPUS(target) \
    INSTANTIATE_TEST_SUITE_P(target, CorpusTest, testing::ValuesIn(CorpusFiles()), FileTestName)
INSTANTIATE_CORPUS(FUZZ_TARGET);

}  // namespace
