// The few matrix operations the renderer needs, in D3D's row-vector convention.
#pragma once

#include <d3d9.h>

namespace platform {

// a times b: a vertex is transformed by a first.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b);

// The matrix that transforms normals: the inverse transpose of the upper 3 by 3 part, as nine
// floats in OpenGL's column order (all zero for a singular matrix).
void NormalMatrix(const D3DMATRIX& m, float out[9]);

// True when the matrix keeps w at 1 (its fourth column is 0, 0, 0, 1).
bool IsAffine(const D3DMATRIX& m);

}  // namespace platform
