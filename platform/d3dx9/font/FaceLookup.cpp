/*
 * Turns a family name and style into a font file and face index. FindFace first asks for the named
 * family and accepts the answer only if HasFamily confirms it, then falls back to a generic
 * Japanese sans-serif pattern. Match consumes the pattern it is given, and its result belongs to
 * FindFace until the path has been copied out.
 */
#include "d3dx9/font/FaceLookup.h"

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

// The best match of the pattern with the style asked; null when none. The caller destroys it.
FcPattern* Match(FcPattern* pattern, bool bold, bool italic) {
    if (!pattern) return nullptr;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions have to run before FcFontMatch, which expects a pattern completed with
    // the configured rules and defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    return match;
}

bool HasFamily(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    // A face can carry several family names, for instance one per language, so each is compared.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
    }
    return false;
}

}  // namespace

bool FindFace(const std::string& family, bool bold, bool italic, FaceFile* face) {
    FcPattern* match = nullptr;
    if (!family.empty()) {
        FcPattern* named = FcPatternCreate();
        if (named) FcPatternAddString(named, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        match = Match(named, bold, italic);
        // fontconfig returns its nearest font even when the family is not installed, so a match
        // alone proves nothing.
        if (match && !HasFamily(match, family)) {
            FcPatternDestroy(match);
            match = nullptr;
        }
    }
    if (!match) match = Match(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja")), bold, italic);
    if (!match) return false;
    FcChar8* path = nullptr;
    bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found) {
        // The string belongs to the pattern and has to be copied before the pattern is destroyed.
        face->path = reinterpret_cast<const char*>(path);
        face->index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace platform
