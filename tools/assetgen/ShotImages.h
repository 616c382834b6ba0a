// The four shot pictures: glowing, with alpha, one look per character and pattern.
#pragma once
#include <string>

bool WriteShotImages(const std::string& materialRoot);
