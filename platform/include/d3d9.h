// The Direct3D 9 subset the program uses.
#pragma once

#include <windows.h>
