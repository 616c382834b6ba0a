// Pictures for looking at the assets: each character in poses and views, and the stages.
#pragma once
#include <string>

bool WritePreviews(const std::string& folder);
