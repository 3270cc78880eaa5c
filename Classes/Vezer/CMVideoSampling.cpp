/*
 * Turns decoded video frames into GL textures that the player can draw. VideoSamplingInit chooses
 * the path once: a texture cache if the platform has one, else two GL textures, and later calls
 * tell the paths apart by whether cvTextureCache is null. VideoSamplingUploadFrame fills a texture
 * and returns its name, and VideoSamplingCurrentTexture gives the latest one again without
 * uploading.
 */
#include "Classes/Vezer/CMVideoSampling.h"

#include <cstring>
#include <vector>

#include "Classes/Vezer/DisplayManager.h"
#include "Classes/Vezer/GlesHelper.h"
#include "Platform/GlesFunctions.h"
#include "Platform/PlatformMedia.h"

namespace
{
// The error lines name the file as the sampling code's source.
constexpr const char* kSource = "Classes/Vezer/CMVideoSampling";
// The do/while makes the call and its error check one statement, so the macro can stand in an
// if/else without braces. __LINE__ gives the line of the use, not of this definition.
#define VIDEO_GL_CHK(call) \
    do \
    { \
        call; \
        GLESCheckError(kSource, __LINE__); \
    } while (0)

constexpr GLenum kGLBGRA = 0x80E1; // GL_BGRA_EXT

// GL's default minifying filter expects mipmaps, and these textures have only level 0, so without
// GL_LINEAR they would be incomplete. OpenGL ES 2.0 also needs clamping for sizes that are not
// powers of two, which video often has.
void SetSamplingParameters(GLuint texture)
{
    VIDEO_GL_CHK(glBindTexture(GL_TEXTURE_2D, texture));
    VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    VIDEO_GL_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    VIDEO_GL_CHK(glBindTexture(GL_TEXTURE_2D, 0));
}
} // namespace

void VideoSamplingInit(CMVideoSampling* sampling)
{
    // The zeros matter to VideoSamplingRelease, which takes glTex[0] == 0 as nothing to delete.
    // Calling this again without a release would lose the texture names.
    std::memset(sampling, 0, sizeof(*sampling));
    if (IsCVTextureCacheSupported())
        sampling->cvTextureCache = CreateCVTextureCache();
    else
        VIDEO_GL_CHK(glGenTextures(2, sampling->glTex));
}

void VideoSamplingRelease(CMVideoSampling* sampling)
{
    // The cache and its textures belong to the platform's video frameworks, absent here.
    sampling->cvTextureCacheTexture = nullptr;
    sampling->cvTextureCache = nullptr;
    if (sampling->glTex[0] != 0)
    {
        VIDEO_GL_CHK(glDeleteTextures(2, sampling->glTex));
        sampling->glTex[0] = 0;
        sampling->glTex[1] = 0;
    }
}

uint32_t VideoSamplingUploadFrame(CMVideoSampling* sampling, const PlatformMediaFrame* frame, int width, int height)
{
    uint32_t texture = 0;
    if (sampling->cvTextureCache != nullptr)
    {
        FlushCVTextureCache(sampling->cvTextureCache);
        sampling->cvTextureCacheTexture = frame != nullptr ? CreateTextureFromCVTextureCache(sampling->cvTextureCache, nullptr, width, height,
                                                                                              kGLBGRA, GL_RGBA, GL_UNSIGNED_BYTE)
                                                           : nullptr;
        texture = sampling->cvTextureCacheTexture != nullptr ? GetCVTextureName(sampling->cvTextureCacheTexture) : 0;
    }
    else
    {
        texture = sampling->glTex[1];
        // A 640 x 480 frame needs 1,228,800 bytes; with fewer, the upload is skipped. The factors
        // are widened to size_t before multiplying, so that large sizes do not overflow int.
        if (frame != nullptr && frame->width > 0 && frame->height > 0 &&
            frame->bgra.size() >= size_t(frame->width) * size_t(frame->height) * 4)
        {
            if (frame->width != width || frame->height != height)
            {
                width = frame->width;
                height = frame->height;
            }
            VIDEO_GL_CHK(glBindTexture(GL_TEXTURE_2D, texture));
            VIDEO_GL_CHK(glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
            // OpenGL ES takes BGRA pixels only with BGRA as the internal format too; without the
            // extension the bytes are swapped into RGBA first.
            if (CurrentGLContextHasExtension("GL_EXT_texture_format_BGRA8888"))
                VIDEO_GL_CHK(glTexImage2D(GL_TEXTURE_2D, 0, kGLBGRA, width, height, 0, kGLBGRA, GL_UNSIGNED_BYTE, frame->bgra.data()));
            else
            {
                // The frame is const, so a copy is changed: the bytes 10, 20, 30, 255 become 30,
                // 20, 10, 255.
                std::vector<uint8_t> rgba(frame->bgra.begin(), frame->bgra.begin() + size_t(width) * size_t(height) * 4);
                for (size_t i = 0; i < rgba.size(); i += 4)
                    std::swap(rgba[i], rgba[i + 2]);
                VIDEO_GL_CHK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
            }
            VIDEO_GL_CHK(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
        }
        // With names {1, 2} the upload went to 2 and the pair becomes {2, 1}, so the next one goes
        // to 1.
        std::swap(sampling->glTex[0], sampling->glTex[1]);
    }
    if (texture != 0)
        SetSamplingParameters(texture);
    return texture;
}

uint32_t VideoSamplingCurrentTexture(CMVideoSampling* sampling)
{
    return sampling->cvTextureCacheTexture != nullptr ? GetCVTextureName(sampling->cvTextureCacheTexture) : sampling->glTex[0];
}
