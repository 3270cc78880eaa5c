#pragma once

// Video frames into GL textures for the video player. With a platform texture cache a frame
// becomes a texture of the cache; there is none here (IsCVTextureCacheSupported), so frames are
// uploaded into two GL textures that take turns: the one just uploaded is current while the next
// upload goes to the other. Main thread, with the main GL context current.

#include <cstdint>

struct PlatformMediaFrame;

struct CMVideoSampling
{
    void* cvTextureCache;        // the platform texture cache, or null
    void* cvTextureCacheTexture; // the texture last made from the cache, or null
    uint32_t glTex[2];           // the two upload textures (without a cache); glTex[0] is current
};

void VideoSamplingInit(CMVideoSampling* sampling);
void VideoSamplingRelease(CMVideoSampling* sampling);
// Uploads the frame's BGRA pixels (width by height, rows tightly packed) and answers the texture's
// GL name (0 when nothing was made). A frame of another size than asked uploads at its own size,
// so that no row is read past its end.
uint32_t VideoSamplingUploadFrame(CMVideoSampling* sampling, const PlatformMediaFrame* frame, int width, int height);
uint32_t VideoSamplingCurrentTexture(CMVideoSampling* sampling);
