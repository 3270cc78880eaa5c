/*
 * Draws a texture over a viewport of the bound framebuffer, using a program that is linked for
 * that call and deleted after it, then reads one pixel back as 0xRRGGBBAA. A second helper
 * compares two such values channel by channel, for formats that round.
 */
#include "Runtime/GfxDevice/opengles20/GLES20TextureTestSupport.h"

#include "Runtime/GfxDevice/opengles20/GLES20TestSupport.h"

#include <cstdlib>

namespace
{
// Made in each context that asks (the fixture's context is made anew for every test).
GLuint TexturedProgram()
{
    // The corner (-1, -1) becomes uv (0, 0) and (1, 1) becomes (1, 1), so the texture's first row
    // lands at the bottom of the viewport.
    return LinkTestProgram("#version 100\nattribute vec2 p;\nvarying vec2 uv;\n"
                           "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n",
                           "#version 100\nprecision mediump float;\nuniform sampler2D t;\n"
                           "varying vec2 uv;\nvoid main() { gl_FragColor = texture2D(t, uv); }\n");
}
} // namespace

uint32_t SampleTexture(GLuint texture, int x, int y, int width, int height)
{
    GLint oldProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &oldProgram);
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE),
                    scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    const GLuint program = TexturedProgram();
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "t"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glViewport(x, y, width, height);
    const float vertices[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    // With no buffer bound, the pointer in the next call is read as an address in client memory;
    // with one bound it would be taken as an offset into that buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    glUseProgram(GLuint(oldProgram));
    glDeleteProgram(program);
    if (depth)
        glEnable(GL_DEPTH_TEST);
    if (blend)
        glEnable(GL_BLEND);
    if (cull)
        glEnable(GL_CULL_FACE);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
    uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (uint32_t(rgba[0]) << 24) | (uint32_t(rgba[1]) << 16) | (uint32_t(rgba[2]) << 8) | rgba[3];
}

bool NearRGBA(uint32_t a, uint32_t b, int tolerance)
{
    // The channels are widened to int before subtracting, so 0x10 against 0x12 gives -2 and not a
    // huge unsigned value.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}
