#pragma once

#include <vector>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/PPtr.h"

// A texture of six square power-of-two faces: a Texture2D of six images (faces 0 to 5, each with
// its own mip chain, one after another), uploaded as one device cube texture that always clamps.
// Main thread.
class Cubemap : public Texture2D
{
public:
    static constexpr int kClassID = kClassCubemap;
    static constexpr int kFaceCount = 6;

    Cubemap(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }

    // The Texture2D part, then m_SourceTextures (six references, kept for the asset's sources).
    DECLARE_OBJECT_SERIALIZE()

    int GetDimension() const override { return kTexDimCUBE; }
    // The six faces as one cube upload (no master texture limit, no padded copies); clamps.
    void UploadTexture(bool forceNew) override;
    // Each face's chain from its level 0.
    void RebuildMipMap() override;

    // False, logged, for sides that are not powers of two or not square.
    bool InitCubemap(int width, int height, int format, bool mipmap);

    std::vector<PPtr<Texture2D>> m_SourceTextures;
};

void RegisterCubemapClassID();

// Like Texture2DApply, also for compressed faces.
void CubemapApply(Cubemap& cubemap, bool updateMipmaps, bool makeNoLongerReadable);
// Blends the texels along the cube's seams, every mip level, in a band of width texels.
void CubemapSmoothEdges(Cubemap& cubemap, int width);
// The seam fix-up on six float faces of size x size texels of channels floats each (rows first in
// memory): corners averaged over their three faces, edges to the mean of both sides and a
// smoothstep band of bandWidth texels pulled toward it.
void FixupCubeEdges(float* faces[6], int size, int channels, int bandWidth);
