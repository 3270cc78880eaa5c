#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/TexEnv.h"

// The small procedural textures the engine makes once at graphics start-up: the fallbacks of
// texture properties ("white", "bump", ...), the lighting lookups and the default texture per
// dimension that an empty texture stage samples. Main thread.

enum BuiltinTexture
{
    kBuiltinFlatNormal = 0,
    kBuiltinWhite,
    kBuiltinBlack,
    kBuiltinRandomRotation,
    kBuiltinRed,
    kBuiltinGrey,
    kBuiltinRamp,
    kBuiltinRadialLookup,
    kBuiltinLightLookup,
    kBuiltinDefault2D,
    kBuiltinDefaultVolume,
    kBuiltinDefaultCube,
    kBuiltinDitherMask,
    kBuiltinTextureKindCount
};

// The texels of one built-in texture: every mip level (largest first), every cube face, every
// volume slice, as uploaded.
struct BuiltinTexels
{
    int width = 0;
    int height = 0;
    int depth = 1;
    int format = 0;
    int mipCount = 1;
    int dimension = kTexDim2D;
    bool clamp = false;
    bool pointFilter = false;
    std::vector<uint8_t> data;
};

// Generates the texels; sixteenBitLightLookup picks the 16-bit form of the light lookup (format 9)
// over Alpha8.
BuiltinTexels MakeBuiltinTexels(BuiltinTexture which, bool sixteenBitLightLookup);

// Creates and uploads every built-in texture once (later calls do nothing; the render settings'
// class runs it at graphics start-up); the volume and cube
// ones only when the device has them, then binds the built-in texture properties. Nothing happens
// without a device.
void InitBuiltinTextures();
// Binds the built-in texture properties, in the order of their names ("white", "black", "red",
// "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap", the three lightmap names,
// "_DitherMaskLOD", "vezer_RandomRotation16"), to their textures; the dither mask's stays empty
// without volume textures.
void BindBuiltinTexturesToShaderProperties();
// The environment of a built-in texture property (index of its name, 0 to 13).
const TexEnv& GetBuiltinTextureProperty(int index);
// Binds another texture to a built-in texture property (the lightmaps of the object being drawn).
void SetBuiltinTextureProperty(int index, TextureID texture, int dimension);
// The device texture of a built-in texture; 0 when it was not made.
TextureID GetBuiltinTextureID(BuiltinTexture which);
TextureID GetBuiltinBlackTextureID();
// The texture an empty stage of the dimension (2, 3 or 4) samples; 0 when absent.
TextureID GetBuiltinDefaultTextureID(int dimension);
