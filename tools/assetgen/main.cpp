// assetgen OUTPUT_DIR: writes the game's whole material/ tree into OUTPUT_DIR.
// assetgen --preview DIR: renders pictures of the assets into DIR instead.
#include <cstdio>
#include <string>

#include "CharacterAssets.h"
#include "InterfaceImages.h"
#include "LibraryStage.h"
#include "Preview.h"
#include "ShotImages.h"
#include "SummerStage.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR | --preview DIR\n");
        return 2;
    }
    std::string root = argv[1];
    if (root == "--preview" && argc > 2) return WritePreviews(argv[2]) ? 0 : 1;
    bool ok = true;
    ok &= WriteCharacter(Oriha(), root);
    ok &= WriteCharacter(Kesuna(), root);
    ok &= WriteShotImages(root);
    ok &= WriteInterfaceImages(root);
    ok &= WriteLibraryStage(root);
    ok &= WriteSummerStage(root);
    if (!ok) std::fprintf(stderr, "assetgen: could not write every file under %s\n", root.c_str());
    return ok ? 0 : 1;
}
