#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <set>

class RenderTexture;

// Render textures lent for a frame or two (image effects, shadows, depth textures, scripts): a
// texture given back is kept for reuse by a matching request and destroyed when unused for more
// than 15 frames. The textures lent are the pool's: callers give them back and never destroy them.
// One pool exists while the engine runs. Main thread.
class TempRenderTexturePool
{
public:
    enum
    {
        kFlagCubeMap = 1 << 0,
        kFlagDiscardHint = 1 << 1,
        kFlagDepthHint = 1 << 2,
    };
    enum ReadWriteMode
    {
        kRWDefault = 0, // sRGB when the project is linear
        kRWLinear = 1,
        kRWsRGB = 2,
    };
    static constexpr int kMaxUnusedFrames = 15;

    TempRenderTexturePool() = default;
    // The lists go; the textures stay (ReleaseAll destroys them).
    ~TempRenderTexturePool() = default;
    TempRenderTexturePool(const TempRenderTexturePool&) = delete;
    TempRenderTexturePool& operator=(const TempRenderTexturePool&) = delete;

    // A texture matching the request, reused or new (its surfaces are made on first use); null for
    // a size of 0 or below other than -1 (the current camera's size; null while there is no
    // camera), a cube that is not square with power-of-two sides or anti-aliasing other than 1, 2,
    // 4 or 8. colorFormat 7 is the device's default format, 9 its default HDR format.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, uint32_t flags, int readWrite,
                                 int antiAliasing);
    // Back into the pool (null: nothing). A texture not lent by the pool is refused with an error.
    void ReleaseTempBuffer(RenderTexture* texture);
    // Once per frame: the frame counter goes on; free textures released more than 15 frames ago
    // (or, after a wrap, in the future) are destroyed.
    void AgeBuffers();
    // Destroys every texture of the pool, lent or free.
    void ReleaseAll();

    size_t GetFreeCount() const { return m_Free.size(); }
    size_t GetTakenCount() const { return m_Taken.size(); }
    int GetFrame() const { return m_Frame; }

private:
    struct Entry
    {
        int frame;
        int instanceID;
    };
    std::list<Entry> m_Free;
    std::set<int> m_Taken;
    int m_CreatedCount = 0;
    int m_Frame = 0;
};

void CreateTempRenderTexturePool();
void DestroyTempRenderTexturePool();
// Null outside the engine's life.
TempRenderTexturePool* GetTempRenderTexturePoolPtr();
TempRenderTexturePool& GetTempRenderTexturePool();
