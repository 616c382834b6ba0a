// The one shader program that carries out D3D9's fixed-function pipeline, and where its inputs are.
#pragma once

#include <epoxy/gl.h>

namespace platform {

// Vertex attribute locations.
enum GlAttribute : GLuint {
    kAttributePosition = 0,
    kAttributeWeights = 1,
    kAttributeIndices = 2,
    kAttributeNormal = 3,
    kAttributeDiffuse = 4,
    kAttributeSpecular = 5,
    kAttributeTexCoord = 6,
    kAttributeUnit = 7,  // the texture unit a batched vertex samples; 0 elsewhere
};

// Position modes of the vertex shader.
enum GlPositionMode : GLint {
    kModeWorld = 0,        // world-view matrix, then projection
    kModeTransformed = 1,  // D3DFVF_XYZRHW: pixels
    kModeBlended = 2,      // weighted palette matrices, then view and projection
    kModeCount = 3,
};

// Lighting of the vertex shader.
enum GlLighting : GLint {
    kUnlit = 0,
    kLit = 1,
    kLitSpecular = 2,
    kLightingCount = 3,
};

constexpr GLuint kPaletteBinding = 0;
constexpr int kMaxLights = 8;
constexpr int kTextureUnits = 4;  // units a batch may sample

struct GlProgram {
    // False (with the log on standard error) when the program does not build. A modulating
    // program only draws stage 0 as texture times diffuse, colour and alpha, without specular
    // and alpha test. Each program has its position mode and its lighting built in; a batched
    // one samples the texture unit each vertex names, the others unit 0.
    bool Build(bool modulating, GLint mode, GLint lighting, bool batched);
    void Release();

    GLuint program = 0;
    GLint worldView, normalMatrix, view, viewNormal, projection, blendCount, indexed;
    GLint viewport, depthRange, pixelOffset;
    GLint normalize, specularEnable, localViewer, globalAmbient, sources;
    GLint lightCount, lightDirections, lightDiffuse, lightSpecular, lightAmbient;
    GLint materialDiffuse, materialAmbient, materialSpecular, materialEmissive, materialPower;
    GLint hasTexture, colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2, textureFactor;
    GLint alphaTest, alphaFunc, alphaRef;
};

}  // namespace platform
