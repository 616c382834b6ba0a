// Writes an XScene as a .x file in text or binary form, either of them optionally MSZIP-compressed.
#pragma once
#include <string>

#include "XScene.h"

enum class XForm { Text, Binary, TextCompressed, BinaryCompressed };

std::string WriteX(const XScene& scene, XForm form);
bool SaveX(const XScene& scene, XForm form, const std::string& path);
