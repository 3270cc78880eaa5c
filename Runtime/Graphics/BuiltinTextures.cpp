/*
 * Generates the small textures in memory, uploads them once and hands out their IDs and the
 * property environments built on them. InitBuiltinTextures runs MakeBuiltinTexels for each kind,
 * stores the device ID in gBuiltinIDs and finally fills gBuiltinProperties from those IDs. The two
 * tables are indexed differently: the first by BuiltinTexture, the second by property, and several
 * properties share one texture. An ID of 0 means the texture was not made, which is also what
 * lookups return before initialisation.
 */
#include "Runtime/Graphics/BuiltinTextures.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Graphics/TextureSettings.h"

namespace
{
// The 16-bit single-channel format the light lookup prefers.
constexpr int kLightLookup16BitFormat = 9;

TextureID gBuiltinIDs[kBuiltinTextureKindCount] = {};
TexEnv gBuiltinProperties[kBuiltinTextureCount];
bool gBuiltinsMade = false;

// Maps -1..1 to a byte with rounding: -1 gives 0, 0 gives 128 and 1 gives 255. Values outside the
// range are clamped first, so the cast cannot wrap.
uint8_t UnitToByte(float v)
{
    return uint8_t(int(std::clamp(v * 0.5f + 0.5f, 0.0f, 1.0f) * 255.0f + 0.5f));
}

// The texel count depends on mipCount, depth and dimension, so the caller must set those before
// the call. It writes four bytes per texel and so suits only four-byte formats. A 4x4 texture with
// 3 levels gets 16 + 4 + 1 = 21 texels, or 84 bytes; a 1x1 cube gets 6 texels.
void Fill(BuiltinTexels& t, int width, int height, int format, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    t.width = width;
    t.height = height;
    t.format = format;
    int texels = 0;
    for (int level = 0; level < t.mipCount; ++level)
        texels += std::max(1, width >> level) * std::max(1, height >> level);
    texels *= t.depth * (t.dimension == kTexDimCUBE ? 6 : 1);
    t.data.resize(size_t(texels) * 4);
    for (int i = 0; i < texels; ++i)
    {
        t.data[size_t(i) * 4 + 0] = r;
        t.data[size_t(i) * 4 + 1] = g;
        t.data[size_t(i) * 4 + 2] = b;
        t.data[size_t(i) * 4 + 3] = a;
    }
}

void MakeRandomRotation(BuiltinTexels& t)
{
    t.width = t.height = 16;
    t.format = kTexFormatRGBA32;
    // The state of a xorshift generator. The fixed start values give the same texture on every
    // run, and they must not all be zero, or the generator would produce nothing but zeros.
    uint32_t x = 0x00000000u, y = 0x00000001u, z = 0x6C078966u, w = 0x714ACB3Fu;
    for (int i = 0; i < 16 * 16; ++i)
    {
        const uint32_t s = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ s ^ (s >> 8);
        // The low 23 bits divided by 2^23 give a value from 0 up to but not including 1, so the
        // angle stays below a full turn.
        const float u = float(w & 0x7FFFFFu) * (1.0f / 8388608.0f);
        const float angle = 2.0f * 3.14159265358979f * u;
        const float c = std::cos(angle), sn = std::sin(angle);
        // The four channels are a 2x2 rotation matrix, row by row, packed from -1..1 into bytes:
        // angle 0 is stored as 255, 128, 128, 255.
        t.data.push_back(UnitToByte(c));
        t.data.push_back(UnitToByte(-sn));
        t.data.push_back(UnitToByte(sn));
        t.data.push_back(UnitToByte(c));
    }
}

void MakeRamp(BuiltinTexels& t)
{
    t.width = 256;
    t.height = 2;
    t.format = kTexFormatRGBA32;
    // With repeat wrapping, filtering at the bright end would blend in the dark start of the ramp.
    t.clamp = true;
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 256; ++x)
            t.data.insert(t.data.end(), 4, uint8_t(x));
}

void MakeRadialLookup(BuiltinTexels& t)
{
    t.width = t.height = 64;
    t.format = kTexFormatAlpha8;
    t.clamp = true;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float dx = float(x - 32) / 32.0f, dy = float(y - 32) / 32.0f;
            // This is the squared distance from texel (32, 32), capped at 1 so that the corners
            // become 0 and not negative. Texel (48, 32) has d = 0.25 and stores 191.
            const float d = std::min(dx * dx + dy * dy, 1.0f);
            t.data.push_back(uint8_t(std::floor(255.0f * (1.0f - d) + 0.5f)));
        }
}

// The normalised light falloff: 1 / (1 + 25 x), faded linearly to 0 between 0.64 and 1.
float LightFalloff(float x)
{
    if (x > 1.0f)
        return 0.0f;
    const float attenuation = 1.0f / (1.0f + 25.0f * x);
    if (x < 0.64000005f)
        return attenuation;
    // The fade factor is 1 at the 0.64 boundary, so the curve has no step there, and 0 at x = 1.
    // At x = 0.82 it is one half: 1 / 21.5 = 0.0465 becomes about 0.0233.
    return attenuation * ((x - 0.64000005f) / -0.35999995f + 1.0f);
}

void MakeLightLookup(BuiltinTexels& t, bool sixteenBit)
{
    t.width = 1024;
    t.height = 1;
    t.format = sixteenBit ? kLightLookup16BitFormat : int(kTexFormatAlpha8);
    // Repeat wrapping would let filtering at the far end pick up the first texel, which is the
    // brightest.
    t.clamp = true;
    for (int i = 0; i < 1024; ++i)
    {
        const float f = LightFalloff(float(i) / 1024.0f);
        if (sixteenBit)
        {
            // Stored low byte first. Entry 512 (x = 0.5) is 0.0741, so v is 4854 and the bytes are
            // 0xF6, 0x12; the 8-bit form keeps only 19. The last entry is still 7 here but 0 in 8
            // bits.
            const uint16_t v = uint16_t(int(f * 65535.0f + 0.5f));
            t.data.push_back(uint8_t(v & 0xFF));
            t.data.push_back(uint8_t(v >> 8));
        }
        else
            t.data.push_back(uint8_t(int(f * 255.0f + 0.5f)));
    }
}

void MakeDitherMask(BuiltinTexels& t)
{
    // The eight texels of one checkerboard colour hold the ranks 0 to 7, the order in which they
    // light up. The others hold 9, which no slice index below 8 exceeds, so they stay dark in the
    // first half.
    static const int kOrder[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    t.width = t.height = 4;
    t.depth = 16;
    t.dimension = kTexDim3D;
    t.format = kTexFormatAlpha8;
    // Filtering would blend the 0 and 255 texels, and neighbouring slices, into values in between.
    t.pointFilter = true;
    t.data.assign(16 * 16, 0);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 16; ++j)
        {
            // Slice i lights the ranks below i and slice 15 - i is its exact inverse, so slices 0
            // to 7 have 0 to 7 texels lit and slices 8 to 15 have 9 to 16.
            t.data[size_t(i) * 16 + size_t(j)] = kOrder[j] < i ? 255 : 0;
            t.data[size_t(15 - i) * 16 + size_t(j)] = kOrder[j] < i ? 0 : 255;
        }
}
} // namespace

BuiltinTexels MakeBuiltinTexels(BuiltinTexture which, bool sixteenBitLightLookup)
{
    BuiltinTexels t;
    switch (which)
    {
    case kBuiltinFlatNormal: Fill(t, 4, 4, kTexFormatRGBA32, 127, 127, 255, 127); break;
    case kBuiltinWhite: Fill(t, 4, 4, kTexFormatRGBA32, 255, 255, 255, 255); break;
    case kBuiltinBlack: Fill(t, 4, 4, kTexFormatRGBA32, 0, 0, 0, 0); break;
    case kBuiltinRandomRotation: MakeRandomRotation(t); break;
    case kBuiltinRed:
        // Set before Fill, which sizes the data from it; the volume and cube cases set their
        // dimension first for the same reason.
        t.mipCount = 3;
        Fill(t, 4, 4, kTexFormatRGBA32, 255, 0, 0, 0);
        break;
    case kBuiltinGrey: Fill(t, 4, 4, kTexFormatRGBA32, 127, 127, 127, 127); break;
    case kBuiltinRamp: MakeRamp(t); break;
    case kBuiltinRadialLookup: MakeRadialLookup(t); break;
    case kBuiltinLightLookup: MakeLightLookup(t, sixteenBitLightLookup); break;
    case kBuiltinDefault2D: Fill(t, 16, 16, kTexFormatRGBA32, 128, 128, 128, 128); break;
    case kBuiltinDefaultVolume:
        t.dimension = kTexDim3D;
        Fill(t, 1, 1, kTexFormatRGBA32, 128, 128, 128, 128);
        break;
    case kBuiltinDefaultCube:
        t.dimension = kTexDimCUBE;
        t.clamp = true;
        Fill(t, 1, 1, kTexFormatRGBA32, 128, 128, 128, 128);
        break;
    case kBuiltinDitherMask: MakeDitherMask(t); break;
    default: break;
    }
    return t;
}

void InitBuiltinTextures()
{
    GfxDevice* device = GetGfxDevicePtr();
    if (gBuiltinsMade || device == nullptr)
        return;
    gBuiltinsMade = true;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The range test comes first because the format number indexes the capability table.
    const bool sixteenBit = kLightLookup16BitFormat < kTexFormatCount && caps.supportsTextureFormat[kLightLookup16BitFormat];
    for (int i = 0; i < kBuiltinTextureKindCount; ++i)
    {
        const BuiltinTexels t = MakeBuiltinTexels(BuiltinTexture(i), sixteenBit);
        // Skipped before an ID is created, so the entry stays 0 and getters report the texture as
        // absent.
        if ((t.dimension == kTexDim3D && !caps.has3DTextures) || (t.dimension == kTexDimCUBE && !caps.hasCubeTextures))
            continue;
        const TextureID id = device->CreateTextureID();
        gBuiltinIDs[i] = id;
        const int64_t size = int64_t(t.data.size());
        if (t.dimension == kTexDim3D)
            device->UploadTexture3D(id, t.data.data(), size, t.width, t.height, t.depth, t.format, 1, 0);
        else if (t.dimension == kTexDimCUBE)
            device->UploadTextureCube(id, t.data.data(), size / 6, t.width, t.format, 1, 0, 0);
        else
            device->UploadTexture2D(id, kTexDim2D, t.data.data(), size, t.width, t.height, t.format, t.mipCount, 0, 0, 0, 0);
        GLTextureSettings settings;
        InitGLTextureSettings(settings);
        settings.m_Aniso = 0;
        if (t.clamp)
            settings.m_WrapMode = kTexWrapClamp;
        if (t.pointFilter)
            settings.m_FilterMode = kTexFilterNearest;
        ApplyTextureSettingsToDevice(settings, id, t.dimension, t.mipCount > 1, 0);
    }
    // Has to follow the loop, since it copies the IDs into the properties.
    BindBuiltinTexturesToShaderProperties();
}

// Sets every property again, so it also undoes whatever SetBuiltinTextureProperty put there; the
// four lightmap entries return to black.
void BindBuiltinTexturesToShaderProperties()
{
    static const BuiltinTexture kPropertyTextures[kBuiltinTextureCount] = {
        kBuiltinWhite, kBuiltinBlack, kBuiltinRed,   kBuiltinGrey,  kBuiltinGrey,       kBuiltinRamp,
        kBuiltinRamp,  kBuiltinFlatNormal, kBuiltinBlack, kBuiltinBlack, kBuiltinBlack, kBuiltinBlack,
        kBuiltinDitherMask, kBuiltinRandomRotation};
    for (int i = 0; i < kBuiltinTextureCount; ++i)
    {
        const BuiltinTexture which = kPropertyTextures[i];
        gBuiltinProperties[i].SetTexture(gBuiltinIDs[which], which == kBuiltinDitherMask ? int(kTexDim3D) : int(kTexDim2D));
    }
}

void SetBuiltinTextureProperty(int index, TextureID texture, int dimension)
{
    if (index >= 0 && index < kBuiltinTextureCount)
        gBuiltinProperties[index].SetTexture(texture, dimension);
}

const TexEnv& GetBuiltinTextureProperty(int index)
{
    static const TexEnv kNone;
    // An index out of range yields a shared empty environment, so the reference is valid for any
    // index. For a valid index it refers to the live table entry, and later bindings show through
    // it.
    return index >= 0 && index < kBuiltinTextureCount ? gBuiltinProperties[index] : kNone;
}

TextureID GetBuiltinTextureID(BuiltinTexture which)
{
    return which >= 0 && which < kBuiltinTextureKindCount ? gBuiltinIDs[which] : TextureID(0);
}

TextureID GetBuiltinBlackTextureID()
{
    return gBuiltinIDs[kBuiltinBlack];
}

TextureID GetBuiltinDefaultTextureID(int dimension)
{
    switch (dimension)
    {
    case kTexDim2D: return gBuiltinIDs[kBuiltinDefault2D];
    case kTexDim3D: return gBuiltinIDs[kBuiltinDefaultVolume];
    case kTexDimCUBE: return gBuiltinIDs[kBuiltinDefaultCube];
    default: return 0;
    }
}
