// Temporary game folders with altered copies of the generated material/ tree.
#pragma once

#include <filesystem>
#include <functional>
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

// The material/ tree of GAME_FOLDER under `to`: a link to every file for which keep holds.
void LinkMaterial(const std::filesystem::path& to, const std::function<bool(const std::filesystem::path&)>& keep);

// A copy of GAME_FOLDER's material/ tree under `to` with every file cut to half its length.
void CopyMaterialHalves(const std::filesystem::path& to);
