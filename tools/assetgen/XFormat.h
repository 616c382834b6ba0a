// The grammar of .x data objects, written by one of the file forms (text or binary).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A member of a template declaration: a primitive type (WORD, DWORD, FLOAT, STRING) or a
// template's name, the member's name, and for an array its dimension (a member's name).
struct XTemplateMember {
    const char* type;
    const char* name;
    const char* dimension = nullptr;
};

// A template declaration: its name, its GUID ("9E415A43-7BA6-4a73-8743-B73D47E88476") and its
// members in order.
struct XTemplate {
    const char* name;
    const char* guid;
    std::vector<XTemplateMember> members;
};

class XFormat {
public:
    virtual ~XFormat() = default;
    // The 16-byte header's format type: "txt " or "bin ".
    virtual const char* FormatType() const = 0;
    // Declares a template; declarations come before the data objects.
    virtual void Template(const XTemplate& declaration) = 0;
    virtual void Open(const std::string& templateName, const std::string& objectName) = 0;
    virtual void Close() = 0;
    virtual void Reference(const std::string& objectName) = 0;
    virtual void Dword(uint32_t value) = 0;
    virtual void Float(float value) = 0;
    virtual void String(const std::string& value) = 0;
    virtual void BeginStruct() = 0;
    virtual void EndStruct() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
    // The body written so far, after the header.
    virtual std::string Body() = 0;
};
