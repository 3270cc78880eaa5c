#pragma once

#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class WWW;

// The native side of VezerEngine.Texture2D: creation from scripts, pixel access (readable textures
// only), apply, resize, compression, atlas packing, screen read-back, PNG encoding, image loading
// and external textures.
void Texture2D_Internal_Create(MonoObject* mono, int width, int height, int format, ManagedBoolean mipmap,
                               ManagedBoolean linear, intptr_t nativeTex);
void Texture2D_UpdateExternalTexture(MonoObject* self, intptr_t nativeTex);
int Texture2D_get_mipmapCount(MonoObject* self);
int Texture2D_get_format(MonoObject* self);
void Texture2D_INTERNAL_CALL_SetPixel(MonoObject* self, int x, int y, const ColorRGBAf* color);
ColorRGBAf Texture2D_GetPixel(MonoObject* self, int x, int y);
ColorRGBAf Texture2D_GetPixelBilinear(MonoObject* self, float u, float v);
void Texture2D_SetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, MonoArray* colors, int miplevel);
void Texture2D_SetPixels32(MonoObject* self, MonoArray* colors, int miplevel);
MonoArray* Texture2D_GetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight, int miplevel);
MonoArray* Texture2D_GetPixels32(MonoObject* self, int miplevel);
void Texture2D_Apply(MonoObject* self, ManagedBoolean updateMipmaps, ManagedBoolean makeNoLongerReadable);
ManagedBoolean Texture2D_Resize(MonoObject* self, int width, int height, int format, ManagedBoolean hasMipMap);
ManagedBoolean Texture2D_Internal_ResizeWH(MonoObject* self, int width, int height);
void Texture2D_INTERNAL_CALL_Compress(MonoObject* self, ManagedBoolean highQuality);
MonoArray* Texture2D_PackTextures(MonoObject* self, MonoArray* textures, int padding, int maximumAtlasSize,
                                  ManagedBoolean makeNoLongerReadable);
void Texture2D_INTERNAL_CALL_ReadPixels(MonoObject* self, const Rectf* source, int destX, int destY,
                                        ManagedBoolean recalculateMipMaps);
MonoArray* Texture2D_EncodeToPNG(MonoObject* self);
ManagedBoolean Texture2D_LoadImage(MonoObject* self, MonoArray* data);

// The size of mip level m of a side: max(1, side >> m), the shift the low 8 bits of m taken as
// unsigned, 32 or more acting as 31.
int MipLevelSide(int side, int miplevel);
// The readability rule of the pixel members: false, with the VezerException pending, for a texture
// that is not readable.
bool RequireReadableTexture(const class Texture2D& texture);

// A download's image as a new texture (the decoder's 8 x 8 placeholder until the download is done);
// decoding a finished download into a given texture (compressed formats keep their request).
MonoObject* NewTextureFromDownload(WWW& download, bool markNonReadable);
void LoadDownloadIntoTexture(WWW& download, MonoObject* texture);
// A new 76 x 76 ARGB32 texture without mip chain, cleared, standing for a player without a photo;
// null off the main thread, where no texture can be made.
MonoObject* NewPlaceholderUserImage();
