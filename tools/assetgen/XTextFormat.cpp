#include "XTextFormat.h"

#include <cstdio>

XTextFormat::XTextFormat() : out_("\n"), levels_{{Kind::Object, 0}} {}

void XTextFormat::Indent() {
    int depth = 0;
    for (const Level& l : levels_) depth += l.kind == Kind::Object ? 1 : 0;
    out_.append(static_cast<size_t>(depth - 1), ' ');
}

void XTextFormat::BeforeItem(bool structured) {
    Level& l = levels_.back();
    if (l.kind == Kind::Object) Indent();
    if (l.kind == Kind::Array && l.items > 0) {
        out_ += ',';
        // Arrays of structures take a line per element, long lists of numbers 16 to a line.
        if (structured || (l.items % 16 == 0 && levels_[levels_.size() - 2].kind == Kind::Object)) {
            out_ += '\n';
            Indent();
        }
    }
}

void XTextFormat::AfterItem() {
    Level& l = levels_.back();
    ++l.items;
    if (l.kind != Kind::Array) out_ += ';';
    if (l.kind == Kind::Object) out_ += '\n';
}

void XTextFormat::Template(const XTemplate& declaration) {
    out_ += std::string("template ") + declaration.name + " {\n <" + declaration.guid + ">\n";
    for (const XTemplateMember& member : declaration.members) {
        out_ += member.dimension ? " array " : " ";
        out_ += std::string(member.type) + " " + member.name;
        if (member.dimension) out_ += std::string("[") + member.dimension + "]";
        out_ += ";\n";
    }
    out_ += "}\n";
}

void XTextFormat::Open(const std::string& templateName, const std::string& objectName) {
    Indent();
    out_ += templateName;
    if (!objectName.empty()) out_ += ' ' + objectName;
    out_ += " {\n";
    levels_.push_back({Kind::Object, 0});
}

void XTextFormat::Close() {
    levels_.pop_back();
    Indent();
    out_ += "}\n";
}

void XTextFormat::Reference(const std::string& objectName) {
    Indent();
    out_ += "{ " + objectName + " }\n";
}

void XTextFormat::Dword(uint32_t value) {
    BeforeItem(false);
    out_ += std::to_string(value);
    AfterItem();
}

void XTextFormat::Float(float value) {
    BeforeItem(false);
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", value);
    out_ += text;
    AfterItem();
}

void XTextFormat::String(const std::string& value) {
    BeforeItem(false);
    out_ += '"' + value + '"';
    AfterItem();
}

void XTextFormat::BeginStruct() {
    BeforeItem(true);
    levels_.push_back({Kind::Struct, 0});
}

void XTextFormat::EndStruct() {
    levels_.pop_back();
    AfterItem();
}

void XTextFormat::BeginArray() {
    BeforeItem(true);
    levels_.push_back({Kind::Array, 0});
}

void XTextFormat::EndArray() {
    levels_.pop_back();
    AfterItem();
}
