/*
 * Holds the GLSL source of the fixed-function pipeline and builds variants of it. Build writes a
 * short prelude of defines for each shader, compiles and links the two, then looks up the uniform
 * locations that the renderer writes through. The position mode and lighting are fixed by the
 * defines, while the remaining state arrives as uniforms. Build and Release need a current OpenGL
 * context, and Build leaves its program in use.
 */
#include "d3d9/GlProgram.h"

#include <cstdio>

namespace platform {

namespace {

// MODE and LIGHTING are constants from the prelude, so the compiler can drop the branches not
// taken. Mode 1 turns pixels into clip space: in an 800 wide viewport at 0, x = 400 gives 0 before
// the pixel offset, and the stored 1/w is inverted first. In mode 2 the last matrix gets what the
// other weights leave, 0.2 after 0.5 and 0.3. The modes flip y because the back buffer's rows run
// downwards, and stretch z from 0..w to -w..w. Directions are in view space, where the viewer
// looks along +z, hence the fixed toEye of -z.
const char kVertexShader[] = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aWeights;
layout(location = 2) in vec4 aIndices;
layout(location = 3) in vec3 aNormal;
layout(location = 4) in vec4 aDiffuse;
layout(location = 5) in vec4 aSpecular;
layout(location = 6) in vec2 aTexCoord;
layout(location = 7) in float aUnit;

uniform mat4 uWorldView;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat3 uViewNormal;
uniform mat4 uProjection;
uniform int uBlendCount;
uniform bool uIndexed;
layout(std140) uniform Palette { mat4 uPalette[256]; };
uniform vec4 uViewport;     // x, y, width, height in pixels
uniform vec2 uDepthRange;   // MinZ, MaxZ
uniform vec2 uPixelOffset;  // D3D9 pixel centres, in normalized device units (rows run downwards)

uniform bool uNormalize;
uniform bool uSpecularEnable;
uniform bool uLocalViewer;
uniform vec4 uGlobalAmbient;
uniform ivec4 uSources;  // diffuse, ambient, specular, emissive: 0 material, 1 vertex diffuse, 2 vertex specular
uniform int uLightCount;
uniform vec3 uLightDirections[8];  // towards the light, view space, unit length
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec4 uLightAmbient[8];
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialSpecular;
uniform vec4 uMaterialEmissive;
uniform float uMaterialPower;

out vec4 vDiffuse;
out vec4 vSpecular;
out vec2 vTexCoord;
flat out int vUnit;

vec4 Source(int source, vec4 material) {
    return source == 1 ? aDiffuse : (source == 2 ? aSpecular : material);
}

void main() {
    vec3 eyePosition = vec3(0.0);
    vec3 normal = vec3(0.0);
    if (MODE == 1) {
        float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;
        vec2 ndc = vec2((aPosition.x - uViewport.x) / uViewport.z * 2.0 - 1.0,
                        1.0 - (aPosition.y - uViewport.y) / uViewport.w * 2.0);
        float range = uDepthRange.y - uDepthRange.x;
        float z = range > 0.0 ? (aPosition.z - uDepthRange.x) / range : aPosition.z;
        gl_Position = vec4((vec2(ndc.x, -ndc.y) + uPixelOffset) * w, (2.0 * z - 1.0) * w, w);
    } else {
        vec4 position = vec4(aPosition.xyz, 1.0);
        if (MODE == 2) {
            vec4 world = vec4(0.0);
            vec3 worldNormal = vec3(0.0);
            float rest = 1.0;
            for (int i = 0; i < uBlendCount; ++i) {
                float weight = i == uBlendCount - 1 ? rest : aWeights[i];
                rest -= weight;
                mat4 m = uPalette[uIndexed ? int(aIndices[i] + 0.5) : i];
                world += weight * (m * position);
                worldNormal += weight * (mat3(m) * aNormal);
            }
            eyePosition = (uView * world).xyz;
            normal = uViewNormal * worldNormal;
        } else {
            eyePosition = (uWorldView * position).xyz;
            normal = uNormalMatrix * aNormal;
        }
        vec4 clip = uProjection * vec4(eyePosition, 1.0);
        clip.y = -clip.y;
        clip.xy += uPixelOffset * clip.w;
        clip.z = 2.0 * clip.z - clip.w;
        gl_Position = clip;
    }

    if (LIGHTING != 0 && MODE != 1) {
        if (uNormalize && dot(normal, normal) > 0.0) normal = normalize(normal);
        vec4 diffuseColor = Source(uSources.x, uMaterialDiffuse);
        vec4 ambientColor = Source(uSources.y, uMaterialAmbient);
        vec4 specularColor = Source(uSources.z, uMaterialSpecular);
        vec4 emissiveColor = Source(uSources.w, uMaterialEmissive);
        vec3 ambient = uGlobalAmbient.rgb;
        vec3 diffuse = vec3(0.0);
        vec3 specular = vec3(0.0);
        vec3 toEye = uLocalViewer ? -eyePosition : vec3(0.0, 0.0, -1.0);
        if (dot(toEye, toEye) > 0.0) toEye = normalize(toEye);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 l = uLightDirections[i];
            float nl = dot(normal, l);
            ambient += uLightAmbient[i].rgb;
            if (nl > 0.0) {
                diffuse += uLightDiffuse[i].rgb * nl;
                if (LIGHTING == 2) {
                    vec3 h = toEye + l;
                    float nh = dot(h, h) > 0.0 ? max(dot(normal, normalize(h)), 0.0) : 0.0;
                    specular += uLightSpecular[i].rgb * pow(nh, uMaterialPower);
                }
            }
        }
        vDiffuse = vec4(clamp(emissiveColor.rgb + ambientColor.rgb * ambient + diffuseColor.rgb * diffuse, 0.0, 1.0),
                        diffuseColor.a);
        vSpecular = vec4(clamp(specularColor.rgb * specular, 0.0, 1.0), specularColor.a);
    } else {
        vDiffuse = aDiffuse;
        vSpecular = aSpecular;
    }
    vTexCoord = aTexCoord;
    vUnit = int(aUnit + 0.5);
}
)";

// Arguments and operations are the D3D9 numbers, decoded here. The low four bits of an argument
// choose the source, 16 complements it and 32 then spreads its alpha: 18 is one minus the texel.
// Operation 1 for colour leaves the diffuse colour and alpha alone; for alpha only, it keeps the
// diffuse alpha. Without a texture the texel is white, so modulating changes nothing. The alpha
// test compares whole steps of 0 to 255, so an alpha of 0.5 counts as 128. MODULATING returns
// before specular and alpha test, which is why UseProgram demands both be off.
const char kFragmentShader[] = R"(
in vec4 vDiffuse;
in vec4 vSpecular;
in vec2 vTexCoord;
flat in int vUnit;
out vec4 fragColor;

uniform sampler2D uTextures[4];
uniform bool uHasTexture;
uniform int uColorOp;
uniform int uColorArg1;
uniform int uColorArg2;
uniform int uAlphaOp;
uniform int uAlphaArg1;
uniform int uAlphaArg2;
uniform vec4 uTextureFactor;
uniform bool uSpecularEnable;
uniform bool uAlphaTest;
uniform int uAlphaFunc;
uniform float uAlphaRef;

vec4 Argument(int argument, vec4 texel) {
    int which = argument & 15;
    vec4 value = which == 2 ? texel : (which == 3 ? uTextureFactor : (which == 4 ? vSpecular : vDiffuse));
    if ((argument & 16) != 0) value = vec4(1.0) - value;
    if ((argument & 32) != 0) value = vec4(value.a);
    return value;
}

// D3DTOP: 2 SELECTARG1, 3 SELECTARG2, 4 MODULATE, 5 MODULATE2X, 6 MODULATE4X, 7 ADD.
vec4 Operation(int op, vec4 a, vec4 b) {
    if (op == 2) return a;
    if (op == 3) return b;
    if (op == 5) return clamp(a * b * 2.0, 0.0, 1.0);
    if (op == 6) return clamp(a * b * 4.0, 0.0, 1.0);
    if (op == 7) return clamp(a + b, 0.0, 1.0);
    return a * b;
}

bool Passes(int func, float value, float reference) {
    if (func == 1) return false;
    if (func == 2) return value < reference;
    if (func == 3) return value == reference;
    if (func == 4) return value <= reference;
    if (func == 5) return value > reference;
    if (func == 6) return value != reference;
    if (func == 7) return value >= reference;
    return true;
}

vec4 Texel() {
    if (!uHasTexture) return vec4(1.0);
#ifdef BATCHED
    // A triangle's pixels share one unit, so each 2x2 block of pixels takes one branch.
    if (vUnit == 1) return texture(uTextures[1], vTexCoord);
    if (vUnit == 2) return texture(uTextures[2], vTexCoord);
    if (vUnit == 3) return texture(uTextures[3], vTexCoord);
#endif
    return texture(uTextures[0], vTexCoord);
}

void main() {
    vec4 texel = Texel();
#ifdef MODULATING
    fragColor = texel * vDiffuse;
    return;
#endif
    vec4 color = vDiffuse;
    if (uColorOp != 1) {
        color.rgb = Operation(uColorOp, Argument(uColorArg1, texel), Argument(uColorArg2, texel)).rgb;
        if (uAlphaOp != 1) color.a = Operation(uAlphaOp, Argument(uAlphaArg1, texel), Argument(uAlphaArg2, texel)).a;
    }
    if (uSpecularEnable) color.rgb = clamp(color.rgb + vSpecular.rgb, 0.0, 1.0);
    if (uAlphaTest && !Passes(uAlphaFunc, floor(color.a * 255.0 + 0.5), uAlphaRef)) discard;
    fragColor = color;
}
)";

// The prelude goes in front as a string of its own, because #version must come before any other
// code. Returns 0 after printing the log, with the failed shader deleted.
GLuint Compile(GLenum type, const char* prelude, const char* source) {
    GLuint shader = glCreateShader(type);
    const char* sources[] = {prelude, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "Direct3D 9 shader: %s\n", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlProgram::Build(bool modulating, GLint mode, GLint lighting, bool batched) {
    char vertexPrelude[64], fragmentPrelude[64];
    // The vertex prelude takes 52 characters and the fragment one at most 53, plus the terminator.
    // A further define may need larger arrays, as snprintf would cut it off.
    std::snprintf(vertexPrelude, sizeof vertexPrelude, "#version 330 core\n#define MODE %d\n#define LIGHTING %d\n",
                  int(mode), int(lighting));
    std::snprintf(fragmentPrelude, sizeof fragmentPrelude, "#version 330 core\n%s%s",
                  modulating ? "#define MODULATING\n" : "", batched ? "#define BATCHED\n" : "");
    // Both are compiled before either is checked, so one run prints the errors of both.
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexPrelude, kVertexShader);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentPrelude, kFragmentShader);
    if (!vertex || !fragment) {
        // glDeleteShader ignores 0, so the one that failed needs no test.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Only marks them: attached shaders live on until the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "Direct3D 9 program: %s\n", log);
        // Sets program back to 0, so a later Release does not delete the name twice.
        Release();
        return false;
    }
    // glUniform calls write to the program in use, so it has to be current for the sampler units
    // below.
    glUseProgram(program);
    // A std140 block counts as active even where uPalette is not read, so the index is valid in
    // each mode. An invalid one would raise an OpenGL error, which the renderer's Init checks for
    // at its end.
    glUniformBlockBinding(program, glGetUniformBlockIndex(program, "Palette"), kPaletteBinding);
    // Element i samples unit i for good; batches change the bindings, not these uniforms.
    // Unbatched programs read element 0 alone.
    const GLint units[kTextureUnits] = {0, 1, 2, 3};
    glUniform1iv(glGetUniformLocation(program, "uTextures"), kTextureUnits, units);

    // Pairs a member with the name of its uniform. A new uniform needs the member in GlProgram,
    // the declaration in the shader and a line here; without the line its location stays unset.
    struct Entry {
        GLint* location;
        const char* name;
    };
    const Entry entries[] = {
        {&worldView, "uWorldView"},
        {&normalMatrix, "uNormalMatrix"},
        {&view, "uView"},
        {&viewNormal, "uViewNormal"},
        {&projection, "uProjection"},
        {&blendCount, "uBlendCount"},
        {&indexed, "uIndexed"},
        {&viewport, "uViewport"},
        {&depthRange, "uDepthRange"},
        {&pixelOffset, "uPixelOffset"},
        {&normalize, "uNormalize"},
        {&specularEnable, "uSpecularEnable"},
        {&localViewer, "uLocalViewer"},
        {&globalAmbient, "uGlobalAmbient"},
        {&sources, "uSources"},
        {&lightCount, "uLightCount"},
        {&lightDirections, "uLightDirections"},
        {&lightDiffuse, "uLightDiffuse"},
        {&lightSpecular, "uLightSpecular"},
        {&lightAmbient, "uLightAmbient"},
        {&materialDiffuse, "uMaterialDiffuse"},
        {&materialAmbient, "uMaterialAmbient"},
        {&materialSpecular, "uMaterialSpecular"},
        {&materialEmissive, "uMaterialEmissive"},
        {&materialPower, "uMaterialPower"},
        {&hasTexture, "uHasTexture"},
        {&colorOp, "uColorOp"},
        {&colorArg1, "uColorArg1"},
        {&colorArg2, "uColorArg2"},
        {&alphaOp, "uAlphaOp"},
        {&alphaArg1, "uAlphaArg1"},
        {&alphaArg2, "uAlphaArg2"},
        {&textureFactor, "uTextureFactor"},
        {&alphaTest, "uAlphaTest"},
        {&alphaFunc, "uAlphaFunc"},
        {&alphaRef, "uAlphaRef"},
    };
    // A uniform this variant does not use gets -1, which glUniform calls silently ignore. The
    // renderer can therefore send the same values to whichever program is current. Array names
    // give the location of element 0, from which the lights are sent in one call.
    for (const Entry& e : entries) *e.location = glGetUniformLocation(program, e.name);
    return true;
}

// The locations keep their old values, but have no meaning until the next Build.
void GlProgram::Release() {
    if (program) glDeleteProgram(program);
    program = 0;
}

}  // namespace platform
