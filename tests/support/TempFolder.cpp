/*
 * If mkdtemp fails, root_ stays empty and the destructor removes nothing; errors while removing
 * are ignored.
 */
#include "TempFolder.h"

#include <filesystem>
#include <stdlib.h>

TempFolder::TempFolder(const std::string& kind) {
    std::string pattern = "/tmp/velmoria-" + kind + "-XXXXXX";
    if (mkdtemp(pattern.data())) root_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
}
