// Temporary game folders with altered copies of the generated material/ tree.
#pragma once

#include <filesystem>
#include <string>

// A fresh empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The material/ tree of GAME_FOLDER under `to` without the fighters' animation clips (the .x
// files of the characters): a link to every other file. The game then draws no fighter.
void LinkMaterialWithoutFighterClips(const std::filesystem::path& to);

// A copy of GAME_FOLDER's material/ tree under `to` with every file cut to half its length.
void CopyMaterialHalves(const std::filesystem::path& to);
