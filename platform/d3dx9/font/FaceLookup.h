// Finding an installed font face with fontconfig.
#pragma once

#include <string>

namespace platform {

struct FaceFile {
    std::string path;
    int index = 0;  // the face within the file
};

// The face of the family (UTF-8) when it is installed, else the best Japanese gothic face;
// bold and italic ask for such a face. False when fontconfig finds no face at all.
bool FindFace(const std::string& family, bool bold, bool italic, FaceFile* face);

}  // namespace platform
