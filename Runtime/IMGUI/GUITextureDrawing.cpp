/*
 * Turns a screen rectangle, a texture rectangle and borders into 4 or 16 vertices and draws them
 * through the device's dynamic vertex buffer, once per pass. DrawGUITextureWithMaterial snaps the
 * edges and puts the texture into the material's own sheet, while DrawGUINineSlice takes a
 * finished grid and sheet; both end in DrawVertices. Clipping reaches the shaders as a global
 * texture plus a device matrix, so GUISetClipRect has to run before the draws it should limit. The
 * textures and materials are made on first use and remembered by instance ID.
 */
#include "Runtime/IMGUI/GUITextureDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Camera/PrePassLightBuffer.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kClipTextureSize = 16;

// Copied as raw memory into the vertex chunk, so the order and size of the fields must match the
// channels in the mask of DrawVertices: position, colour, then one texture coordinate pair.
struct GUIVertex
{
    float x, y, z;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(GUIVertex) == 24, "position, colour and one texture coordinate pair");

Rectf gClipRect(0, 0, 1, 1);
// These are instance IDs, with 0 for not made yet. An ID whose object has been destroyed no longer
// finds anything, so the getters make the object again, where a kept pointer would dangle.
int gClipTexture = 0;
int gWhiteTexture = 0;
int gTextureMaterial = 0;
int gBlitMaterial = 0;
int gBlendMaterial = 0;
int gClipTextMaterial = 0;

const FastPropertyName& ClipTextureName()
{
    static const FastPropertyName name("_GUIClipTexture");
    return name;
}

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

// The clip texture comes first, even when the material is already cached, so that a lost texture
// or a cleared global sheet is repaired on each look-up.
Material* BuiltinGUIMaterial(int& instanceID, const char* shaderFile)
{
    GUIInitializeGUIClipTexture();
    if (instanceID != 0)
        if (Material* made = FindObjectByInstanceIDAs<Material>(instanceID))
            return made;
    return FindOrMakeEngineMaterial(instanceID, ResourceManager::GetBuiltinResource<Shader>(shaderFile));
}

// Draws once per pass: applyPass(pass) sets the pass up and answers its channel bindings (null
// skips the pass).
template<class ApplyPass>
void DrawVertices(int passes, ApplyPass applyPass, const GUIVertex* vertices, int vertexCount, const uint16_t* indices, int indexCount)
{
    GfxDevice* device = GetGfxDevicePtr();
    DynamicVBO* vbo = device != nullptr ? device->GetDynamicVBO() : nullptr;
    if (vbo == nullptr)
        return;
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);
    for (int pass = 0; pass < passes; ++pass)
    {
        // The pass is set up before the chunk is requested, so a skipped pass takes no buffer
        // space. The vertices are copied again for each drawn pass, because each one fills and
        // draws a chunk of its own.
        const ChannelBindings* channels = applyPass(pass);
        if (channels == nullptr)
            continue;
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        // Without buffer space the remaining passes are given up as well.
        if (!vbo->GetChunk(mask, uint32_t(vertexCount), uint32_t(indexCount), kDrawIndexedTriangles, &vertexMemory, &indexMemory))
            return;
        std::copy(vertices, vertices + vertexCount, static_cast<GUIVertex*>(vertexMemory));
        std::copy(indices, indices + indexCount, static_cast<uint16_t*>(indexMemory));
        vbo->ReleaseChunk(uint32_t(vertexCount), uint32_t(indexCount));
        vbo->DrawChunk(*channels);
    }
}

// Sixteen vertices at the crossings of the columns and rows (k = 4 x row + column) and the 54
// indices of the nine cells.
void BuildNineSlice(const GUINineSliceGrid& grid, ColorRGBA32 color, GUIVertex vertices[16], uint16_t indices[54])
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            vertices[row * 4 + column] = {grid.xs[column], grid.ys[row], 0.0f, color, grid.us[column], grid.vs[row]};
    int indexCount = 0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            const uint16_t k = uint16_t(row * 4 + column);
            // Two triangles that share the edge from k + 4 to k + 1. The first cell (k = 0) gives
            // 0, 4, 1, 1, 4, 5 and the last (k = 10) gives 10, 14, 11, 11, 14, 15. The winding is
            // the same as that of the plain quad in DrawGUITextureWithMaterial.
            const uint16_t cell[6] = {k, uint16_t(k + 4), uint16_t(k + 1), uint16_t(k + 1), uint16_t(k + 4), uint16_t(k + 5)};
            std::copy(cell, cell + 6, indices + indexCount);
            indexCount += 6;
        }
}
} // namespace

float GUIPixelSnap(float value)
{
    // The conversion to int truncates towards zero, so a negative sum is first lowered by just
    // under one. For 2.6 the sum 3.1 gives 3; for -0.7 the sum -0.2 becomes about -1.2 and gives
    // -1, where truncation alone would give 0.
    float sum = value + 0.5f;
    if (sum < 0.0f)
        sum += -0.99999994f;
    return float(int(sum));
}

ColorRGBA32 GUIColorToBytes(const ColorRGBAf& color) { return ColorRGBAfToColorRGBA32(color); }

namespace
{
// A square texture of the GUI's own (hide flags 13, clamped, no mipmaps) with texels from fill(x, y,
// texel), uploaded; null when it cannot be made.
template<class Fill>
Texture2D* MakeGUITexture(const char* name, int side, int format, int bytesPerTexel, Fill fill)
{
    auto* texture = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kHideAndDontSave);
    texture->SetName(name);
    // On failure the half-made object is destroyed here, since no caller would have a pointer to
    // it.
    if (!texture->InitTexture(side, side, format, 0, 1))
    {
        DestroyObjectNow(texture);
        return nullptr;
    }
    uint8_t* texels = texture->GetRawImageData();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            fill(x, y, texels + (y * side + x) * bytesPerTexel);
    // The texels are only in the texture's own memory at this point. Both callers call
    // UploadImageData themselves, after their last setting.
    texture->SetWrapMode(kTexWrapClamp);
    return texture;
}
} // namespace

Texture2D* GUIInitializeGUIClipTexture()
{
    if (gClipTexture != 0)
        if (Texture2D* made = FindObjectByInstanceIDAs<Texture2D>(gClipTexture))
        {
            // A cleared global sheet gets it again.
            if (GetGlobalProperties().GetTexEnv(ClipTextureName()) == nullptr)
                GetGlobalProperties().SetTexture(ClipTextureName(), made);
            return made;
        }
    Texture2D* texture = MakeGUITexture("GUIClipTexture", kClipTextureSize, kTexFormatAlpha8, 1, [](int x, int y, uint8_t* texel) {
        // The outermost texels have alpha 0 and the inner 14 x 14 have 255. Together with
        // clamping, any coordinate beyond the texture reads the transparent ring.
        // GUIMakeClipTextureMatrix depends on this ring being exactly one texel wide.
        const bool ring = x == 0 || y == 0 || x == kClipTextureSize - 1 || y == kClipTextureSize - 1;
        *texel = ring ? 0 : 255;
    });
    if (texture == nullptr)
        return nullptr;
    // Nearest filtering keeps the step from ring to inner texels sharp; blending between them
    // would fade the GUI near the clip edges.
    texture->SetFilterMode(kTexFilterNearest);
    texture->UploadImageData();
    gClipTexture = texture->GetInstanceID();
    GetGlobalProperties().SetTexture(ClipTextureName(), texture);
    return texture;
}

Texture2D* GUIGetWhiteTexture()
{
    if (gWhiteTexture != 0)
        if (Texture2D* made = FindObjectByInstanceIDAs<Texture2D>(gWhiteTexture))
            return made;
    Texture2D* texture = MakeGUITexture("GUIWhiteTexture", 4, kTexFormatRGBA32, 4, [](int, int, uint8_t* texel) { std::fill_n(texel, 4, uint8_t(255)); });
    if (texture == nullptr)
        return nullptr;
    texture->UploadImageData();
    gWhiteTexture = texture->GetInstanceID();
    return texture;
}

Material* GetGUITextureMaterial() { return BuiltinGUIMaterial(gTextureMaterial, "Internal-GUITexture.shader"); }

Shader* GetGUITextureShader()
{
    Material* material = GetGUITextureMaterial();
    return material != nullptr ? material->GetShader() : nullptr;
}

Material* GUIGetBlitMaterial() { return BuiltinGUIMaterial(gBlitMaterial, "Internal-GUITextureBlit.shader"); }
Material* GUIGetBlendMaterial() { return BuiltinGUIMaterial(gBlendMaterial, "Internal-GUITextureClip.shader"); }
Material* GUIGetClipTextMaterial() { return BuiltinGUIMaterial(gClipTextMaterial, "Internal-GUITextureClipText.shader"); }

// Only the ID is dropped, the material itself is not destroyed here. The next
// GetGUITextureMaterial goes through the full look-up again.
void GUIForgetGUITextureMaterial() { gTextureMaterial = 0; }

void GUIMakeClipTextureMatrix(const Rectf& rect, float matrix[16])
{
    Matrix4x4f m = Matrix4x4f::identity();
    // A size of 0 or less: every point maps far outside the texture, whose clamped border is the
    // transparent ring, so nothing draws (an infinite scale would give 0 x infinity = NaN).
    if (rect.width <= 0.0f || rect.height <= 0.0f)
    {
        m[0] = 0.0f;
        m[5] = 0.0f;
        m[12] = -1.0f;
        m[13] = -1.0f;
    }
    else
    {
        // The inner texels span 1/16 to 15/16 of the texture, which is 0.0625 plus 14/16 = 0.875.
        // For x = 100 and width 200 the scale is 0.004375 and the offset -0.375, so x = 100 maps
        // to 0.0625 and x = 300 to 0.9375.
        m[0] = 0.875f / rect.width;
        m[5] = 0.875f / rect.height;
        m[12] = 0.0625f - m[0] * rect.x;
        m[13] = 0.0625f - m[5] * rect.y;
    }
    // The third coordinate comes out as 1 whatever the depth of the vertex, so z has no influence
    // on clipping.
    m[10] = 0.0f;
    m[14] = 1.0f;
    std::copy(m.GetPtr(), m.GetPtr() + 16, matrix);
}

void GUISetClipRect(const Rectf& rect)
{
    // Stored before the device is looked up, so GUIGetClipRect answers the new rectangle even when
    // there is no device to take the matrix.
    gClipRect = rect;
    GfxDevice* device = GetGfxDevicePtr();
    if (device == nullptr)
        return;
    Matrix4x4f m;
    GUIMakeClipTextureMatrix(rect, m.GetPtr());
    SetBuiltinMatrix(*device, "_GUIClipTextureMatrix", m);
}

Rectf GUIGetClipRect() { return gClipRect; }

void SetMainTexForGUITexture(PropertySheet& sheet, Texture* texture)
{
    // Textures whose sides the device cannot take are uploaded scaled to the device size, so the
    // whole device texture is the whole image: the UV scale alone places it.
    const float scaleX = texture != nullptr ? texture->GetUVScaleX() : 1.0f;
    const float scaleY = texture != nullptr ? texture->GetUVScaleY() : 1.0f;
    sheet.SetTextureWithPlacement(MainTexName(), texture, scaleX, scaleY, 0.0f, 0.0f);
}

namespace
{
// DrawGUITexture once the material is chosen and the clip texture made.
void DrawGUITextureWithMaterial(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                                int topBorder, int bottomBorder, ColorRGBA32 color, Material* drawn)
{
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    if (drawn == nullptr)
        return;
    // Both edges are snapped, not one edge and the size, so rectangles that touch still touch
    // afterwards. With x = 10.4 and width 10.4 the edges become 10 and 21, and a neighbour
    // starting at 20.8 also starts at 21.
    const float x0 = GUIPixelSnap(screenRect.x);
    const float x1 = GUIPixelSnap(screenRect.x + screenRect.width);
    const float y0 = GUIPixelSnap(screenRect.y);
    const float y1 = GUIPixelSnap(screenRect.y + screenRect.height);
    const float uL = sourceRect.x;
    const float uR = sourceRect.x + sourceRect.width;
    const float vB = sourceRect.y;
    const float vT = sourceRect.y + sourceRect.height;

    GUIVertex vertices[16];
    uint16_t indices[54];
    int vertexCount = 0;
    int indexCount = 0;
    if (leftBorder == 0 && rightBorder == 0 && topBorder == 0 && bottomBorder == 0)
    {
        // The lower texture edge vB goes with y1, the larger y, because y points down on the
        // screen while v points up in the texture.
        vertices[0] = {x0, y1, 0.0f, color, uL, vB};
        vertices[1] = {x1, y1, 0.0f, color, uR, vB};
        vertices[2] = {x0, y0, 0.0f, color, uL, vT};
        vertices[3] = {x1, y0, 0.0f, color, uR, vT};
        const uint16_t quad[6] = {0, 2, 1, 1, 2, 3};
        std::copy(quad, quad + 6, indices);
        vertexCount = 4;
        indexCount = 6;
    }
    else
    {
        // Borders are pixels on the screen and texels in the texture, so dividing by the texture's
        // size gives their share of the UV range: a left border of 6 on a texture 64 wide moves u
        // by 0.09375. The minimum of 1 avoids a division by zero.
        const float tw = float(std::max(1, texture->GetDataWidth()));
        const float th = float(std::max(1, texture->GetDataHeight()));
        const GUINineSliceGrid grid = {{x0, x0 + float(leftBorder), x1 - float(rightBorder), x1},
                                       {uL, uL + float(leftBorder) / tw, uR - float(rightBorder) / tw, uR},
                                       {y1, y1 - float(bottomBorder), y0 + float(topBorder), y0},
                                       {vB, vB + float(bottomBorder) / th, vT - float(topBorder) / th, vT}};
        BuildNineSlice(grid, color, vertices, indices);
        vertexCount = 16;
        indexCount = 54;
    }
    // This has to come before the SetPass calls inside DrawVertices, so that they see the new
    // texture. The sheet belongs to the material, which therefore keeps this texture after the
    // draw.
    if (PropertySheet* sheet = drawn->GetProperties())
        SetMainTexForGUITexture(*sheet, texture);
    DrawVertices(drawn->GetPassCount(), [&](int pass) { return drawn->SetPass(pass); }, vertices, vertexCount, indices, indexCount);
}
} // namespace

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                    int topBorder, int bottomBorder, ColorRGBA32 color, Material* material)
{
    // The built-in material only when none is passed; either way the clip texture is made first.
    Material* drawn = material != nullptr ? material : GetGUITextureMaterial();
    if (material != nullptr)
        GUIInitializeGUIClipTexture();
    DrawGUITextureWithMaterial(screenRect, texture, sourceRect, leftBorder, rightBorder, topBorder, bottomBorder, color, drawn);
}

// Uses the grid as given: edges are not snapped and no texture is set, so the sheet must already
// hold "_MainTex", for example through SetMainTexForGUITexture.
void DrawGUINineSlice(const GUINineSliceGrid& grid, ColorRGBA32 color, Shader& shader, const PropertySheet& sheet)
{
    ShaderScript::IntShader* runtime = shader.GetShader();
    if (runtime == nullptr || runtime->GetSubShaderCount() == 0)
        return;
    GUIVertex vertices[16];
    uint16_t indices[54];
    BuildNineSlice(grid, color, vertices, indices);
    // The pass count and ApplyPass must both refer to subshader 0, otherwise the pass index would
    // not match.
    DrawVertices(runtime->GetSubShader(0).GetValidPassCount(), [&](int pass) { return shader.ApplyPass(0, pass, &sheet); }, vertices, 16,
                 indices, 54);
}

void GUIDrawTextureWithBorder(const Rectf& rect, Texture* texture, const ColorRGBAf& color, float leftBorder, float rightBorder,
                              float topBorder, float bottomBorder)
{
    // As DrawGUITexture with the blend material (the texture material without it); the built-in
    // materials' look-ups make the clip texture.
    Material* blend = GUIGetBlendMaterial();
    DrawGUITextureWithMaterial(rect, texture, Rectf(0, 0, 1, 1), int(leftBorder), int(rightBorder), int(topBorder), int(bottomBorder),
                               GUIColorToBytes(color), blend != nullptr ? blend : GetGUITextureMaterial());
}
