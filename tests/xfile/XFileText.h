// Small .x files for the tests: text bodies with a header, and a writer of binary tokens.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

// A text .x file: the header, then the body.
inline std::string XText(const std::string& body, const char* floatSize = "0032") {
    return std::string("xof 0303txt ") + floatSize + "\n" + body;
}

// A binary .x body, token by token.
class XBinary {
public:
    explicit XBinary(bool doubles = false) : doubles_(doubles) {}

    XBinary& Name(const std::string& name) { return Token(1).Dword(uint32_t(name.size())).Bytes(name); }
    XBinary& String(const std::string& text) { return Token(2).Dword(uint32_t(text.size())).Bytes(text).Token(20); }
    XBinary& Open() { return Token(10); }
    XBinary& Guid() { return Token(5).Raw("\x43\x5a\x41\x9e\xa6\x7b\x73\x4a\x87\x43\xb7\x3d\x47\xe8\x84\x76", 16); }
    XBinary& Close() { return Token(11); }
    XBinary& Ints(std::initializer_list<uint32_t> values) {
        Token(6).Dword(uint32_t(values.size()));
        for (uint32_t v : values) Dword(v);
        return *this;
    }
    XBinary& Floats(std::initializer_list<double> values) {
        Token(7).Dword(uint32_t(values.size()));
        for (double v : values) {
            if (doubles_) {
                Raw(&v, 8);
            } else {
                float f = float(v);
                Raw(&f, 4);
            }
        }
        return *this;
    }
    XBinary& Token(uint16_t code) { return Raw(&code, 2); }
    // The whole file: header and body.
    std::string File() const { return std::string("xof 0303bin ") + (doubles_ ? "0064" : "0032") + body_; }

private:
    XBinary& Dword(uint32_t v) { return Raw(&v, 4); }
    XBinary& Bytes(const std::string& s) { return Raw(s.data(), s.size()); }
    XBinary& Raw(const void* p, size_t n) {
        body_.append(static_cast<const char*>(p), n);
        return *this;
    }

    bool doubles_;
    std::string body_;
};

inline const char* const kIdentity = "1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;;";

// A frame with one triangle mesh (a single material) in it.
inline std::string XTriangleFrame(const std::string& frame, const std::string& extra = "") {
    return "Frame " + frame + " {\n FrameTransformMatrix { " + kIdentity +
           " }\n Mesh {\n  3; 0;0;0;, 0;1;0;, 1;0;0;;\n  1; 3;0,1,2;;\n" + extra + " }\n}\n";
}
