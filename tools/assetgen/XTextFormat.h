// The text form of .x files: members end with ';', array elements are separated by ','.
#pragma once
#include <vector>

#include "XFormat.h"

// Builds the text form in one string as the calls arrive. A stack of levels records whether the
// writer is inside an object, a struct or an array, with an item count for each.
class XTextFormat : public XFormat {
public:
    XTextFormat();
    // The trailing space pads the tag to four characters, which keeps the file header at 16 bytes.
    const char* FormatType() const override { return "txt "; }
    void Template(const XTemplate& declaration) override;
    void Open(const std::string& templateName, const std::string& objectName) override;
    void Close() override;
    void Reference(const std::string& objectName) override;
    void Dword(uint32_t value) override;
    void Float(float value) override;
    void String(const std::string& value) override;
    void BeginStruct() override;
    void EndStruct() override;
    void BeginArray() override;
    void EndArray() override;
    // Returns a copy, so the buffer stays intact.
    std::string Body() override { return out_; }

private:
    enum class Kind { Object, Struct, Array };
    struct Level {
        Kind kind;
        int items;
    };
    void BeforeItem(bool structured);
    void AfterItem();
    void Indent();

    std::string out_;
    std::vector<Level> levels_;
};
