/*
 * Builds altered copies of the material tree in a temporary folder. One helper walks the source
 * tree and recreates its folders, and the two public functions tell it what to make of each file.
 */
#include "MaterialTree.h"

#include <cstdlib>
#include <functional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const fs::path kMaterial = fs::path(GAME_FOLDER) / "material";

// Calls make(source, target) for every file of the material tree, creating the folders.
void EachMaterialFile(const fs::path& to, const std::function<void(const fs::path&, const fs::path&)>& make) {
    // A folder is visited before its contents, so its target exists when its files are made.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kMaterial)) {
        const fs::path target = to / "material" / fs::relative(entry.path(), kMaterial);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            make(entry.path(), target);
    }
}

}  // namespace

TempFolder::TempFolder() {
    // mkdtemp writes the final name into the string. If it fails, the path stays empty and the
    // destructor removes nothing.
    std::string pattern = (fs::temp_directory_path() / "velmoria-e2e-XXXXXX").string();
    if (mkdtemp(&pattern[0])) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

void LinkMaterialWithoutFighterClips(const fs::path& to) {
    EachMaterialFile(to, [](const fs::path& source, const fs::path& target) {
        // Matches .x files exactly two levels below a folder named character, so stage models are
        // still linked.
        const bool clip = source.extension() == ".x" && source.parent_path().parent_path().filename() == "character";
        if (!clip) fs::create_symlink(source, target);
    });
}

void CopyMaterialHalves(const fs::path& to) {
    EachMaterialFile(to, [](const fs::path& source, const fs::path& target) {
        fs::copy_file(source, target);
        // Rounds down: a file of 5 bytes keeps 2.
        fs::resize_file(target, fs::file_size(source) / 2);
    });
}
