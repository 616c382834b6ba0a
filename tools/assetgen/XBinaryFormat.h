// The binary form of .x files: tokens, with runs of integers and of 32-bit floats in lists.
#pragma once
#include <vector>

#include "XFormat.h"

class XBinaryFormat : public XFormat {
public:
    const char* FormatType() const override { return "bin "; }
    void Template(const XTemplate& declaration) override;
    void Open(const std::string& templateName, const std::string& objectName) override;
    void Close() override;
    void Reference(const std::string& objectName) override;
    void Dword(uint32_t value) override;
    void Float(float value) override;
    void String(const std::string& value) override;
    void BeginStruct() override {}
    void EndStruct() override {}
    void BeginArray() override {}
    void EndArray() override {}
    std::string Body() override;

private:
    enum class Run { None, Integers, Floats };
    void Flush();
    void Token(uint16_t token);
    void Word32(uint32_t value);
    void Name(const std::string& name);
    void Guid(const std::string& text);

    std::string out_;
    Run run_ = Run::None;
    std::vector<uint32_t> values_;  // integers, or float bits
};
