// The D3DX 9 subset the program uses.
#pragma once

#include <d3d9.h>

#include <d3dx9math.h>
#include <d3dx9core.h>
#include <d3dx9tex.h>
#include <d3dx9mesh.h>
#include <d3dx9anim.h>
