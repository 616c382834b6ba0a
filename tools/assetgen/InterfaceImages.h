// The title picture and the two battle name plates.
#pragma once
#include <string>

bool WriteInterfaceImages(const std::string& materialRoot);
