// Headless GL contexts: each API clears its drawable to a colour that reads back exactly, and
// two contexts of one process keep their own pixels across switches.
#include "Platform/EglContext.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Four bytes with no padding, in the order GL_RGBA with GL_UNSIGNED_BYTE delivers them, so
// glReadPixels can write straight into a vector of these.
struct Rgba
{
    uint8_t r, g, b, a;
};

// Clears the current drawable (or bound framebuffer) and reads every pixel back.
std::vector<Rgba> ClearAndRead(float r, float g, float b, float a, int width, int height)
{
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    // The filler 1, 2, 3, 4 equals no colour the tests expect, so a read that writes nothing is
    // caught.
    std::vector<Rgba> pixels(size_t(width) * height, Rgba{1, 2, 3, 4});
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Reads without clearing first, so the pixels show what the current context already held.
std::vector<Rgba> Read(int width, int height)
{
    std::vector<Rgba> pixels(size_t(width) * height, Rgba{1, 2, 3, 4});
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A byte colour written as float rounds to the same byte.
void ExpectAll(const std::vector<Rgba>& pixels, Rgba expected)
{
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const Rgba& p = pixels[i];
        // Stops at the first differing pixel, so a wrong clear of a 16 by 8 drawable gives one
        // message instead of 128. The assertion returns from this helper only; the calling test
        // goes on.
        ASSERT_TRUE(p.r == expected.r && p.g == expected.g && p.b == expected.b && p.a == expected.a)
            << "pixel " << i << " is (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a)
            << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
            << int(expected.a) << ")";
    }
}

std::string CurrentGlVersion()
{
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can answer null, for example with no current context, and a std::string must not
    // be built from null.
    return version != nullptr ? version : "";
}

class EglProbe : public testing::Test
{
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test goes on to create a
    // context without a display.
    void SetUp() override { ASSERT_TRUE(EglDisplayAvailable()) << "no surfaceless EGL display"; }
    void TearDown() override { EglContext::ReleaseCurrent(); }
};
} // namespace

TEST_F(EglProbe, Gles20ContextClearsAndReadsBack)
{
    EglContext context;
    ASSERT_TRUE(context.Create(kGlesApi20, 16, 8));
    ASSERT_TRUE(context.MakeCurrent());
    // rfind with position 0 matches only at the start, so this is a prefix test. A context asked
    // for as kGlesApi20 is expected to report an ES 3 version.
    EXPECT_EQ(CurrentGlVersion().rfind("OpenGL ES 3", 0), 0u) << CurrentGlVersion();
    ExpectAll(ClearAndRead(1.0f, 128 / 255.0f, 64 / 255.0f, 1.0f, 16, 8), {255, 128, 64, 255});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EglProbe, Gles11ContextClearsAndReadsBack)
{
    EglContext context;
    ASSERT_TRUE(context.Create(kGlesApi11, 16, 8));
    ASSERT_TRUE(context.MakeCurrent());
    EXPECT_EQ(CurrentGlVersion().rfind("OpenGL ES-CM 1.1", 0), 0u) << CurrentGlVersion();
    ExpectAll(ClearAndRead(32 / 255.0f, 1.0f, 0.0f, 128 / 255.0f, 16, 8), {32, 255, 0, 128});
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EglProbe, ContextsKeepTheirOwnPixelsAcrossSwitches)
{
    EglContext gles20, gles11;
    ASSERT_TRUE(gles20.Create(kGlesApi20, 4, 4));
    ASSERT_TRUE(gles11.Create(kGlesApi11, 4, 4));
    ASSERT_TRUE(gles20.MakeCurrent());
    ClearAndRead(1, 0, 0, 1, 4, 4);
    ASSERT_TRUE(gles11.MakeCurrent());
    ClearAndRead(0, 0, 1, 1, 4, 4);
    ASSERT_TRUE(gles20.MakeCurrent());
    // No clear comes before this read: the red must have outlived the blue clear made in the other
    // context.
    ExpectAll(Read(4, 4), {255, 0, 0, 255});
    ASSERT_TRUE(gles11.MakeCurrent());
    ExpectAll(Read(4, 4), {0, 0, 255, 255});
}

TEST_F(EglProbe, ContextWithoutDrawableRendersIntoFramebufferObject)
{
    EglContext context;
    ASSERT_TRUE(context.Create(kGlesApi20, 0, 0));
    ASSERT_TRUE(context.MakeCurrent());
    GLuint framebuffer = 0, colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // With 4 bits a channel, level n of 15 reads back as n * 17: 128 would return as 136, so the
    // colour below uses only 0 and 1.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, 8, 8);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    // Clearing or reading an incomplete framebuffer only raises a GL error, so the test stops here
    // instead of comparing filler pixels.
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // RGBA4 keeps 4 bits a channel: 0 and full intensity survive exactly.
    ExpectAll(ClearAndRead(0, 1, 1, 0, 8, 8), {0, 255, 255, 0});
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colour);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EglProbe, MakeCurrentFailsWithoutContext)
{
    EglContext context;
    EXPECT_FALSE(context.IsCreated());
    EXPECT_FALSE(context.MakeCurrent());
}
