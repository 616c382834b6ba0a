// The generated material/ tree holds every file the game names, with the sizes and forms it expects.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kMaterial = VELMORIA_MATERIAL_DIR;

// A file that cannot be opened yields an empty string, not an error. Binary mode keeps the bytes
// as they are, which the offsets and sizes below depend on.
std::string ReadFile(const std::string& relative) {
    std::ifstream file(kMaterial + "/" + relative, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Reads a little-endian number by starting at its highest byte: 20 03 becomes 0x0320, which is
// 800. The cast to unsigned char stops bytes above 0x7F from being sign-extended into the result.
// The caller must make sure that the bytes lie within the string.
uint32_t Little(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

struct TgaHeader {
    int type, width, height, bits, alphaBits;
};

// A file shorter than the 18-byte TGA header gives all zeros, so a missing image fails the
// caller's checks instead of being read out of range. Only the low four bits of byte 17 count
// alpha bits; the others are flags.
TgaHeader ReadTgaHeader(const std::string& relative) {
    std::string s = ReadFile(relative);
    if (s.size() < 18) return {0, 0, 0, 0, 0};
    return {static_cast<unsigned char>(s[2]), static_cast<int>(Little(s, 12, 2)), static_cast<int>(Little(s, 14, 2)),
            static_cast<unsigned char>(s[16]), static_cast<unsigned char>(s[17]) & 0x0F};
}

// The body of an MSZIP-compressed .x file after its 20 header bytes, inflated block by block.
std::string Inflate(const std::string& file) {
    std::string out;
    // The 16-byte file header is followed by a four-byte total size; the first block starts after
    // both.
    size_t at = 20;
    // Six bytes are the least a block needs: two 16-bit sizes and the "CK" mark.
    while (at + 6 <= file.size()) {
        uint32_t size = Little(file, at, 2), compressed = Little(file, at + 2, 2);
        EXPECT_EQ(file.substr(at + 4, 2), "CK");
        z_stream z{};
        // Negative window bits select raw deflate data, without a zlib header or checksum, and a
        // 32 KB window.
        inflateInit2(&z, -15);
        // Each block is a deflate stream of its own but may refer back to the output of earlier
        // blocks. The fresh z_stream knows nothing of that output, so up to its last 32768 bytes
        // are handed over as the dictionary.
        size_t history = std::min<size_t>(out.size(), 32768);
        if (history)
            inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(out.data() + out.size() - history), history);
        std::string block(size, '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data() + at + 6));
        // The compressed size includes the two bytes of "CK", which inflate must not see.
        z.avail_in = compressed - 2;
        z.next_out = reinterpret_cast<Bytef*>(block.data());
        z.avail_out = size;
        // Input and output are both complete, so a single call has to reach the end of the stream
        // and fill the block exactly.
        EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
        EXPECT_EQ(z.avail_out, 0u);
        inflateEnd(&z);
        out += block;
        // The four bytes of the two sizes are not part of the compressed size: with 100 compressed
        // bytes the next block starts 104 bytes further on.
        at += 4 + compressed;
    }
    return out;
}

// The body of a .x file after its header, inflated when it is compressed.
std::string Body(const std::string& file) {
    // Bytes 8 to 11 name the format. The uncompressed forms have no size field, so their body
    // starts right after the 16 header bytes.
    const std::string format = file.substr(8, 4);
    return format == "bzip" || format == "tzip" ? Inflate(file) : file.substr(16);
}

// The .tga names a model's materials give, in file order.
std::vector<std::string> TextureNames(const std::string& body) {
    std::vector<std::string> names;
    // Works on text and binary bodies alike: from each ".tga" it walks back over letters, digits
    // and underscores, and stops at a quote, a path separator or a control byte. A folder in front
    // of the name is therefore dropped, and a name that occurs twice is listed twice.
    for (size_t end = body.find(".tga"); end != std::string::npos; end = body.find(".tga", end + 4)) {
        size_t start = end;
        while (start > 0 && (std::isalnum(static_cast<unsigned char>(body[start - 1])) || body[start - 1] == '_'))
            --start;
        names.push_back(body.substr(start, end + 4 - start));
    }
    return names;
}

TEST(AssetTree, ImagesHaveTheSizesTheGameCutsFrom) {
    struct Expect {
        const char* path;
        int width, height;
    };
    const Expect images[] = {
        {"interface/title/title.tga", 800, 600},         {"interface/battle/01_namespace.tga", 512, 256},
        {"interface/battle/02_namespace.tga", 512, 256}, {"character/oriha/01_eff_01.tga", 256, 256},
        {"character/oriha/01_eff_02.tga", 128, 128},     {"character/kesuna/02_eff_01.tga", 128, 128},
        {"character/kesuna/02_eff_02.tga", 128, 128},    {"character/oriha/oriha.tga", 512, 512},
        {"character/oriha/oriha_harai.tga", 256, 256},   {"character/oriha/oriha_face.tga", 512, 512},
        {"character/kesuna/kesu_body.tga", 512, 512},    {"character/kesuna/kesu_face.tga", 512, 512},
        {"character/kesuna/houki.tga", 256, 256},
    };
    for (const Expect& e : images) {
        TgaHeader h = ReadTgaHeader(e.path);
        EXPECT_EQ(h.type, 2) << e.path;  // uncompressed true colour
        EXPECT_EQ(h.width, e.width) << e.path;
        EXPECT_EQ(h.height, e.height) << e.path;
        EXPECT_EQ(h.bits, 32) << e.path;
        EXPECT_EQ(h.alphaBits, 8) << e.path;
    }
}

TEST(AssetTree, NamePlateFadesAtItsEdgeAndShotsAtTheirBorder) {
    std::string plate = ReadFile("interface/battle/01_namespace.tga");
    // 524306 bytes: the header and four bytes per pixel, with nothing before or after the pixels.
    // A shorter file must end the test here, because the lambda below indexes without a bounds
    // check.
    ASSERT_EQ(plate.size(), 18u + 512 * 256 * 4);
    // Rows are stored bottom-up; alpha is the fourth byte of each pixel.
    auto alpha = [](const std::string& tga, int width, int height, int x, int y) {
        // Here y counts from the top, so it is flipped to find the stored row: in a 128 by 128
        // image, (0, 0) lies in the last row and its alpha is byte 65045.
        return static_cast<unsigned char>(tga[18 + ((height - 1 - y) * width + x) * 4 + 3]);
    };
    EXPECT_EQ(alpha(plate, 512, 256, 500, 240), 0);    // outside the 466 by 207 plate
    EXPECT_EQ(alpha(plate, 512, 256, 300, 100), 255);  // inside it
    EXPECT_GT(alpha(plate, 512, 256, 2, 100), 0);      // its soft edge
    EXPECT_LT(alpha(plate, 512, 256, 2, 100), 128);
    for (const char* path : {"character/oriha/01_eff_02.tga", "character/kesuna/02_eff_01.tga"}) {
        std::string shot = ReadFile(path);
        EXPECT_EQ(alpha(shot, 128, 128, 0, 0), 0) << path;
        EXPECT_GT(alpha(shot, 128, 128, 64, 64), 200) << path;
    }
}

// Every model of the tree with the header of its file form.
const std::pair<const char*, const char*> kModels[] = {
    {"character/oriha/01_taiki.x", "xof 0303txt 0032"},
    {"character/oriha/01_move.x", "xof 0303txt 0032"},
    {"character/oriha/01_atk_a.x", "xof 0303txt 0032"},
    {"character/oriha/01_dmg.x", "xof 0303txt 0032"},
    {"character/kesuna/02_taiki.x", "xof 0303txt 0032"},
    {"character/kesuna/02_move.x", "xof 0303txt 0032"},
    {"character/kesuna/02_atk_a.x", "xof 0303txt 0032"},
    {"character/kesuna/02_dmg.x", "xof 0303txt 0032"},
    {"bg/library/library.x", "xof 0303bin 0032"},
    {"bg/sky_summer/soramine_summer.x", "xof 0303bzip0032"},
    {"bg/sky_summer/soramine_summer_sky.x", "xof 0303tzip0032"},
};

// The 16 bytes are the magic, the version, a four-character format and the float size. The table
// covers all four formats tested here: plain text, plain binary, and both of them compressed.
TEST(AssetTree, ModelsUseEveryFileForm) {
    for (const auto& [path, header] : kModels) EXPECT_EQ(ReadFile(path).substr(0, 16), header) << path;
}

// A name as the binary form writes it: the name token, the length and the characters.
std::string BinaryName(const std::string& name) {
    // The length is given because the token contains a zero byte, at which a plain literal would
    // end.
    std::string token("\x01\x00", 2);
    // The length takes four bytes, lowest first: "FVFData" gives 07 00 00 00.
    for (int i = 0; i < 4; ++i) token += static_cast<char>((name.size() >> (8 * i)) & 0xFF);
    return token + name;
}

// Where the body first declares the template and where it first holds an object of it (npos for
// neither), in the text or the binary form.
std::pair<size_t, size_t> DeclarationAndUse(const std::string& body, const std::string& name, bool binary) {
    const std::string keyword = binary ? std::string("\x1f\x00", 2) : "template ";
    const std::string object = binary ? BinaryName(name) : name + " {";
    // A declaration contains the same characters as an object, since "template FVFData {" includes
    // "FVFData {". Matches directly preceded by the keyword are therefore skipped until a real
    // object or the end is reached.
    size_t use = body.find(object);
    while (use != std::string::npos && use >= keyword.size() &&
           body.compare(use - keyword.size(), keyword.size(), keyword) == 0)
        use = body.find(object, use + 1);
    return {body.find(keyword + object), use};
}

TEST(AssetTree, ModelsDeclareTheTemplatesTheyUseBeyondTheStandardSet) {
    // Templates that a reader knows only from a declaration in the file.
    const char* const extensions[] = {"AnimTicksPerSecond", "XSkinMeshHeader", "SkinWeights",
                                      "VertexDuplicationIndices", "FVFData"};
    // Counts pairs of model and template in use, so that a search that never matches cannot let
    // the test pass.
    int used = 0;
    for (const auto& [path, header] : kModels) {
        const std::string file = ReadFile(path);
        // The format gives the form of the body once it is inflated: bzip holds binary, tzip holds
        // text.
        const bool binary = file.substr(8, 4) == "bin " || file.substr(8, 4) == "bzip";
        const std::string body = Body(file);
        for (const char* name : extensions) {
            const auto [declaration, use] = DeclarationAndUse(body, name, binary);
            if (use == std::string::npos) continue;
            ++used;
            // A missing declaration is npos, the largest size_t, so it fails this check just as a
            // late one does.
            EXPECT_LT(declaration, use) << path << " " << name;
        }
    }
    // Every character clip has ticks per second and a skin.
    EXPECT_EQ(used, 8 * 3);
}

TEST(AssetTree, CompressedModelsInflateToTheirDeclaredSize) {
    for (const char* path : {"bg/sky_summer/soramine_summer.x", "bg/sky_summer/soramine_summer_sky.x"}) {
        std::string file = ReadFile(path);
        // The declared size is read from bytes 16 to 19, so the file must reach beyond them.
        ASSERT_GT(file.size(), 20u) << path;
        std::string body = Inflate(file);
        // The declared size counts the 16-byte header too: a body of 1000 bytes declares 1016.
        EXPECT_EQ(body.size() + 16, Little(file, 16, 4)) << path;
        EXPECT_NE(body.find("Mesh"), std::string::npos) << path;
    }
}

TEST(AssetTree, StagesNameTexturesThatExistBesideThem) {
    // The numbers count texture references in the body, repeated names included.
    const std::pair<const char*, size_t> stages[] = {{"bg/library/library.x", 8},
                                                     {"bg/sky_summer/soramine_summer.x", 6},
                                                     {"bg/sky_summer/soramine_summer_sky.x", 1}};
    for (const auto& [path, count] : stages) {
        std::string body = Body(ReadFile(path));
        std::vector<std::string> names = TextureNames(body);
        EXPECT_EQ(names.size(), count) << path;
        std::string folder = std::filesystem::path(kMaterial + "/" + path).parent_path().string();
        for (const std::string& name : names) EXPECT_TRUE(std::filesystem::exists(folder + "/" + name)) << name;
    }
}

// These clips are in the text form, so their names can be found in the raw file without Body. The
// vectors are compared whole, which checks order and number as well as the names.
TEST(AssetTree, ClipMaterialsFollowEachClipsTextureOrder) {
    const std::vector<std::string> oriha = {"oriha.tga", "oriha_harai.tga", "oriha_face.tga"};
    const std::vector<std::string> kesuna = {"kesu_body.tga", "kesu_face.tga", "houki.tga"};
    for (const char* clip : {"taiki", "atk_a", "dmg"}) {
        EXPECT_EQ(TextureNames(ReadFile(std::string("character/oriha/01_") + clip + ".x")), oriha) << clip;
        EXPECT_EQ(TextureNames(ReadFile(std::string("character/kesuna/02_") + clip + ".x")), kesuna) << clip;
    }
    // The move clips name the same three textures as the others, but in an order of their own.
    EXPECT_EQ(TextureNames(ReadFile("character/oriha/01_move.x")),
              (std::vector<std::string>{"oriha_face.tga", "oriha.tga", "oriha_harai.tga"}));
    EXPECT_EQ(TextureNames(ReadFile("character/kesuna/02_move.x")),
              (std::vector<std::string>{"houki.tga", "kesu_body.tga", "kesu_face.tga"}));
}

}  // namespace
