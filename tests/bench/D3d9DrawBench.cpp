// One frame of 1000 small textured, alpha-blended quads, each with its own world matrix,
// texture, stream and format, drawn as the game draws its shots; against a plain OpenGL
// program that draws the same quads with the same state changes. The malloc calls of a
// Direct3D 9 frame (the driver's among them) are counted too. The last line says whether the
// time ratio meets its goal.
#include "HeapCounter.h"
#include "ScreenDevice.h"
#include "ShotQuads.h"

#include <SDL.h>
#include <d3d9.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kQuads = ShotQuads::kQuads;
constexpr int kFrames = 60;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

using Vertex = TexturedVertex;
// A reference to the array, not a pointer, so that sizeof kQuad below still gives the size of all
// four vertices.
const auto& kQuad = ShotQuads::kQuad;

using Clock = std::chrono::steady_clock;

// The mean per frame, not the whole time: 120 ms since the start gives 120 / 60 = 2 ms. It fits
// only a start taken just before the kFrames timed frames.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
}

// Direct3D 9 may take up to this many times as long as plain OpenGL; exactly 1.5 still meets the
// goal.
constexpr double kGoalRatio = 1.5;

struct Direct3DFigures {
    // Negative when the run failed; main checks this before it divides.
    double milliseconds;
    double mallocs;  // a frame
};

// Direct3D 9 through our device: the draw sequence of BoardObject::DrawPlain for every quad.
Direct3DFigures RunDirect3D(bool alternating) {
    // The immediate interval keeps Present from waiting for the display's refresh, which would
    // hide the cost of drawing.
    ScreenDevice screen(kWidth, kHeight, D3DPRESENT_INTERVAL_IMMEDIATE);
    IDirect3DDevice9* device = screen.Get();
    if (!device) {
        std::fprintf(stderr, "no Direct3D 9 device\n");
        return {-1.0, 0.0};
    }
    // Declared after the screen and so destroyed before it.
    ShotQuads quads;
    if (!quads.Init(device)) {
        std::fprintf(stderr, "the device refused the quads' textures or buffers\n");
        return {-1.0, 0.0};
    }

    Clock::time_point start;
    HeapCalls before{};
    // Frames -5 to -1 are a warm-up outside the figures, so first-use work does not count; frames
    // 0 to 59 are timed.
    for (int frame = -5; frame < kFrames; ++frame) {
        if (frame == 0) {
            // Reading back before the clock starts matches the glReadPixels at the same place in
            // RunOpenGl, so both timings begin and end alike.
            screen.ReadBack();
            start = Clock::now();
            before = HeapCallsOfThisThread();
        }
        device->BeginScene();
        quads.Draw(alternating);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
    }
    // Taken before the last ReadBack, so that its allocations are not counted as part of the
    // frames. The time below does include it.
    const long mallocs = HeapCallsOfThisThread().mallocs - before.mallocs;
    screen.ReadBack();
    const double milliseconds = MillisecondsSince(start);
    return {milliseconds, double(mallocs) / kFrames};
}

// The null length array tells OpenGL that the source ends at its terminating zero.
GLuint Shader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The same frame in plain OpenGL: one vertex array per quad, a matrix uniform, a texture bind.
double RunOpenGl(bool alternating) {
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::fprintf(stderr, "no OpenGL context: %s\n", SDL_GetError());
        return -1.0;
    }
    // The counterpart of the immediate present interval: swapping does not wait for the display.
    SDL_GL_SetSwapInterval(0);
    // There is no view or projection matrix: the world matrix puts each quad straight into clip
    // space.
    const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 texCoord;
uniform mat4 world;
out vec4 vColor;
out vec2 vTexCoord;
void main() { gl_Position = world * vec4(position, 1.0); vColor = color; vTexCoord = texCoord; })";
    const char* fragmentSource = R"(#version 330 core
in vec4 vColor;
in vec2 vTexCoord;
uniform sampler2D image;
out vec4 fragColor;
void main() { fragColor = texture(image, vTexCoord) * vColor; })";
    GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, vertexSource));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, fragmentSource));
    glLinkProgram(program);
    glUseProgram(program);
    // Uniform locations exist only once the program is linked, so this has to follow
    // glLinkProgram.
    const GLint worldLocation = glGetUniformLocation(program, "world");

    GLuint framebuffer, color, depth;
    // The quads are drawn into this framebuffer, with colour and depth of its own, and each frame
    // is then copied to the window.
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    GLuint textures[2];
    glGenTextures(2, textures);
    std::vector<uint32_t> texels(16 * 16);
    for (int t = 0; t < 2; ++t) {
        texels.assign(texels.size(), t ? 0x80ff8000 : 0xc00080ff);
        glBindTexture(GL_TEXTURE_2D, textures[t]);
        // GL_BGRA with the reversed packed type reads each texel as 0xAARRGGBB, the layout of
        // D3DFMT_A8R8G8B8, so both programs can use the same colour values.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    std::vector<GLuint> arrays(kQuads), buffers(kQuads);
    glGenVertexArrays(kQuads, arrays.data());
    glGenBuffers(kQuads, buffers.data());
    for (int i = 0; i < kQuads; ++i) {
        glBindVertexArray(arrays[i]);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
        glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        // The colour is a packed 0xAARRGGBB value, stored as blue, green, red, alpha on a
        // little-endian machine. GL_BGRA restores the order and requires normalised bytes. It lies
        // at offset 12, after three floats of position; the texture coordinates follow its four
        // bytes at 16.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The quad's corners run counter-clockwise, which OpenGL takes as the front by default, so
    // culling back faces keeps them.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glViewport(0, 0, kWidth, kHeight);

    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    Clock::time_point start;
    for (int frame = -5; frame < kFrames; ++frame) {
        if (frame == 0) {
            // glReadPixels returns only when the image is complete, so the warm-up frames are
            // finished before the clock starts.
            glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
            start = Clock::now();
        }
        // Needed in every frame, because the copy at the end of the previous one leaves the window
        // as the draw target.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int i = 0; i < kQuads; ++i) {
            float world[16];
            ShotQuads::WorldOf(i, world);
            // Not transposed: Direct3D keeps the translation in elements 12 to 14 of a row-major
            // matrix, and OpenGL reads these same elements as the last column.
            glUniformMatrix4fv(worldLocation, 1, GL_FALSE, world);
            glBindTexture(GL_TEXTURE_2D, textures[ShotQuads::TextureOf(i, alternating)]);
            glBindVertexArray(arrays[i]);
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        }
        // Only the draw target changes; the read target is still the framebuffer, from which the
        // blit copies. The swapped target heights turn the image upside down on the way.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, kWidth, kHeight, 0, kHeight, kWidth, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        SDL_GL_SwapWindow(window);
    }
    // The clock stops only after this read, so the time covers the drawing itself and not just the
    // issuing of commands.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    const double milliseconds = MillisecondsSince(start);

    // The textures, buffers and other objects go with the context, which no other context shares.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return milliseconds;
}

}  // namespace

// Runs both programs for each texture order and judges by the worse ratio: 1.2 and 1.6 give 1.6, a
// miss. A missed goal still exits with 0 and shows only in the last line; 1 means that a run
// failed.
int main() {
    double worst = 0.0;
    for (bool alternating : {false, true}) {
        const Direct3DFigures direct3d = RunDirect3D(alternating);
        const double opengl = RunOpenGl(alternating);
        if (direct3d.milliseconds < 0 || opengl < 0) return 1;
        const double ratio = direct3d.milliseconds / opengl;
        worst = ratio > worst ? ratio : worst;
        std::printf("%s textures: Direct3D 9 %.3f ms (%.1f malloc calls%s), OpenGL %.3f ms a frame, ratio %.2f\n",
                    alternating ? "alternating" : "runs of 100", direct3d.milliseconds, direct3d.mallocs,
                    CountsMalloc() ? "" : " not counted", opengl, ratio);
    }
    std::printf("draw: ratio to plain OpenGL %.2f, goal at most %.2f: %s\n", worst, kGoalRatio,
                worst <= kGoalRatio ? "meets" : "misses");
    return 0;
}
