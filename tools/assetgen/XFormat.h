// The grammar of .x data objects, written by one of the file forms (text or binary).
#pragma once
#include <cstdint>
#include <string>

class XFormat {
public:
    virtual ~XFormat() = default;
    // The 16-byte header's format type: "txt " or "bin ".
    virtual const char* FormatType() const = 0;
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
