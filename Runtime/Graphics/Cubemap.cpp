/*
 * Builds, uploads and serialises six-faced textures on top of Texture2D, and smooths the seams
 * between their faces. Faces are square with power-of-two sides, and each carries its own mip
 * chain. The seam code works on float copies of one mip level at a time, using tables that say
 * which face corners and sides meet on the cube. CubemapSmoothEdges changes only the CPU pixels,
 * so a separate upload such as CubemapApply has to follow.
 */
#include "Runtime/Graphics/Cubemap.h"

#include <algorithm>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ImageOperations.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Cube corner of each face corner: top-left, top-right, bottom-left, bottom-right.
constexpr int kFaceCorners[6][4] = {{7, 6, 5, 4}, {2, 3, 0, 1}, {2, 6, 3, 7}, {1, 5, 0, 4}, {3, 7, 1, 5}, {6, 2, 4, 0}};

// The numbers matter: kEdges stores them, and FixupCubeEdges works out the direction of an edge
// from their sum.
enum Side
{
    kSideLeft = 0,
    kSideRight = 1,
    kSideTop = 2,
    kSideBottom = 3,
};

// The twelve cube edges as (face, side) pairs.
constexpr int kEdges[12][4] = {{0, 0, 4, 1}, {0, 1, 5, 0}, {0, 2, 2, 1}, {0, 3, 3, 1}, {1, 0, 5, 1}, {1, 1, 4, 0},
                               {1, 2, 2, 0}, {1, 3, 3, 0}, {4, 2, 2, 3}, {4, 3, 3, 2}, {5, 2, 2, 2}, {5, 3, 3, 3}};

// The texel at position along the side, inward texels toward the face's centre.
float* SideTexel(float* face, int size, int channels, int side, int along, int inward)
{
    int x = 0, y = 0;
    switch (side)
    {
        case kSideLeft: x = inward, y = along; break;
        case kSideRight: x = size - 1 - inward, y = along; break;
        case kSideTop: x = along, y = inward; break;
        default: x = along, y = size - 1 - inward; break;
    }
    // Along runs left to right or top to bottom, and inward 0 is the border itself. With size 4
    // and 4 channels, the right side at along 1 is x = 3, y = 1, which is float 28.
    return face + (size_t(y) * size_t(size) + size_t(x)) * size_t(channels);
}
} // namespace

Cubemap::Cubemap(MemoryLabel label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(kFaceCount)
{
}

bool Cubemap::InitCubemap(int width, int height, int format, bool mipmap)
{
    // Checked before InitTexture, so a rejected size leaves the texture as it was. The tests
    // against 1 cover zero and negative sizes.
    if (!::IsPowerOfTwo(width) || !::IsPowerOfTwo(height) || width < 1 || height < 1)
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return InitTexture(width, width, format, mipmap ? kTextureInitMipMaps : 0, kFaceCount, 0);
}

void Cubemap::UploadTexture(bool forceNew)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr || !GetGraphicsCaps().hasCubeTextures)
        return;
    if (m_Data == nullptr)
    {
        ErrorStringObject("No Texture memory available to upload", GetInstanceID());
        return;
    }
    if (m_GLWidth != m_GLHeight || m_ImageCount != kFaceCount)
        ErrorStringObject("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", GetInstanceID());
    // The size passed is that of one face with its mips, not of all six.
    device->UploadTextureCube(m_TexID, m_Data, m_CompleteImageSize, m_GLWidth, m_TextureFormat, CountMipmaps(),
                              forceNew || !m_Uploaded ? 1u : 0u, GetColorSpaceFlag());
    // Overrides any wrap mode set earlier: repeating would blend a face's border with its own
    // opposite side.
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    ApplySettings();
    m_Uploaded = true;
    // Only after the device call, which reads m_Data.
    if (!m_IsReadable)
    {
        FreeCPUCopy();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RebuildMipMap()
{
    if (m_Data == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_ImageCount != kFaceCount)
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // Each chain is built from its own face's top level, so texels are never averaged across a
    // seam and the lower levels can differ there.
    for (int face = 0; face < kFaceCount; ++face)
        BuildMipChain(GetRawImageData(face), m_Width, m_Width, 1, m_TextureFormat);
}

IMPLEMENT_OBJECT_SERIALIZE(Cubemap)

template<class TransferFunction>
void Cubemap::Transfer(TransferFunction& transfer)
{
    // The base's fields come first and the faces' sources after them; this order is the serialised
    // layout, so changing it would break the reading of stored data.
    Texture2D::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}

// The template's body is visible only in this file, so every transfer type used elsewhere needs an
// instantiation here.
template void Cubemap::Transfer(BinaryWriteTransfer& transfer);
template void Cubemap::Transfer(BinaryReadTransfer& transfer);
template void Cubemap::Transfer(PPtrRemapTransfer& transfer);
template void Cubemap::Transfer(TypeTreeTransfer& transfer);

void RegisterCubemapClassID()
{
    RegisterClassCallbacks(kClassCubemap, [] { RegisterEngineClass<Cubemap>(); }, nullptr, nullptr, nullptr);
}

void CubemapApply(Cubemap& cubemap, bool updateMipmaps, bool makeNoLongerReadable)
{
    // The flag is set ahead of the upload because UploadTexture tests it at its end to decide
    // whether to drop the CPU copy.
    if (makeNoLongerReadable)
    {
        cubemap.SetIsReadable(false);
        cubemap.SetRunTimeModified(true);
    }
    if (updateMipmaps)
        cubemap.RebuildMipsAndUpload();
    else
        cubemap.UploadImageData();
}

void FixupCubeEdges(float* faces[6], int size, int channels, int bandWidth)
{
    if (bandWidth == 0 || size < 1)
        return;
    // A single texel is at once every corner and every side of its face, so all six faces take one
    // common mean.
    if (size == 1)
    {
        for (int c = 0; c < channels; ++c)
        {
            float sum = 0.0f;
            for (int f = 0; f < 6; ++f)
                sum += faces[f][c];
            for (int f = 0; f < 6; ++f)
                faces[f][c] = sum / 6.0f;
        }
        return;
    }
    // Corners: each cube corner's three face texels take their mean.
    std::vector<float*> corners[8];
    for (int f = 0; f < 6; ++f)
    {
        corners[kFaceCorners[f][0]].push_back(SideTexel(faces[f], size, channels, kSideTop, 0, 0));
        corners[kFaceCorners[f][1]].push_back(SideTexel(faces[f], size, channels, kSideTop, size - 1, 0));
        corners[kFaceCorners[f][2]].push_back(SideTexel(faces[f], size, channels, kSideBottom, 0, 0));
        corners[kFaceCorners[f][3]].push_back(SideTexel(faces[f], size, channels, kSideBottom, size - 1, 0));
    }
    // Each corner number occurs exactly three times in kFaceCorners, hence the division by 3. All
    // three texels are summed before any is written, so they end up identical.
    for (const std::vector<float*>& corner : corners)
        for (int c = 0; c < channels; ++c)
        {
            float sum = 0.0f;
            for (const float* texel : corner)
                sum += texel[c];
            for (float* texel : corner)
                texel[c] = sum * (1.0f / 3.0f);
        }
    // Edges: both sides to their mean, and a band inward pulled toward it.
    const int band = std::min(bandWidth, size / 2);
    for (const auto& edge : kEdges)
    {
        const int faceA = edge[0], sideA = edge[1], faceB = edge[2], sideB = edge[3];
        // Tells whether the two faces run along the shared edge in opposite directions, which
        // holds for equal sides and for the pairs left-bottom and right-top. Face 0's top goes
        // from cube corner 7 to 6 while face 2's right side goes from 6 to 7, so at size 4
        // position 1 pairs with position 2. Left against right runs the same way.
        const bool reversed = sideA == sideB || sideA + sideB == 3;
        // The ends are left out because the corner pass has already given them the mean of three
        // faces, which a mean of two would undo. At size 2 there is nothing left to do here.
        for (int j = 1; j <= size - 2; ++j)
        {
            const int jb = reversed ? size - 1 - j : j;
            float* a = SideTexel(faces[faceA], size, channels, sideA, j, 0);
            float* b = SideTexel(faces[faceB], size, channels, sideB, jb, 0);
            for (int c = 0; c < channels; ++c)
            {
                const float m = (a[c] + b[c]) * 0.5f;
                a[c] = b[c] = m;
                // The band is at most half the face, so bands from opposite sides do not overlap.
                // They touch only interior texels, never a border one, so the matched borders stay
                // equal whatever the order of the edges.
                for (int k = 1; k < band; ++k)
                {
                    const float t = float(band - k) / float(band);
                    // A smoothstep weight that falls from near 1 at the border to near 0 at the
                    // band's inner end. With a band of 8, k = 1 gives about 0.96, k = 4 gives 0.5
                    // and k = 7 gives about 0.04.
                    const float w = t * t * (3.0f - 2.0f * t);
                    float* pa = SideTexel(faces[faceA], size, channels, sideA, j, k);
                    float* pb = SideTexel(faces[faceB], size, channels, sideB, jb, k);
                    pa[c] -= w * (pa[c] - m);
                    pb[c] -= w * (pb[c] - m);
                }
            }
        }
    }
}

// Smooths the mip levels that already exist, each on its own. RebuildMipMap must not run
// afterwards, as it would overwrite the smoothed lower levels; CubemapApply should be called with
// updateMipmaps false.
void CubemapSmoothEdges(Cubemap& cubemap, int width)
{
    if (!cubemap.HasCPUCopy() || !cubemap.HasMipMap())
        return;
    const int levels = cubemap.CountMipmaps();
    // The same width in texels applies at every level and is capped at half the face, so the band
    // covers a larger share of small levels: a width of 8 is an eighth of a 64-texel face but
    // becomes 4 on one of 8 texels.
    for (int level = 0; level < levels; ++level)
    {
        const int size = std::max(cubemap.GetDataWidth() >> level, 1);
        std::vector<std::vector<float>> buffers(6, std::vector<float>(size_t(size) * size_t(size) * 4));
        ImageReference images[6];
        for (int face = 0; face < 6; ++face)
        {
            if (!cubemap.GetTextureImage(images[face], face, level))
            {
                ErrorStringObject("Can't draw into cubemap", cubemap.GetInstanceID());
                // The levels before this one have already been written back and stay smoothed.
                return;
            }
            float* out = buffers[size_t(face)].data();
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x, out += 4)
                {
                    const ColorRGBAf c = ColorRGBA32ToColorRGBAf(
                        ImageGetPixel32(images[face].pixels, size, size, images[face].format, true, x, y));
                    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
                }
        }
        float* faces[6];
        for (int face = 0; face < 6; ++face)
            faces[face] = buffers[size_t(face)].data();
        // Needs all six faces of the level loaded, since each edge reads and writes two of them.
        // Working in floats delays rounding to the texture's format until the pixels are written
        // back.
        FixupCubeEdges(faces, size, 4, width);
        for (int face = 0; face < 6; ++face)
        {
            const float* in = faces[face];
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x, in += 4)
                    ImageSetPixel(images[face], x, y, true, ColorRGBAf(in[0], in[1], in[2], in[3]));
        }
    }
}
