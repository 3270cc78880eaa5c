#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Rect.h"

class Material;
class PropertySheet;
class Shader;
class Texture;
class Texture2D;

// The one drawing primitive of the immediate-mode GUI, GUITexture and Graphics.DrawTexture: a
// textured rectangle in pixels, optionally cut into nine parts so that borders stay one texel per
// pixel. The GUI materials multiply by a 16 x 16 clip texture placed by a per-draw matrix, so that
// nothing outside the current GUI clip rectangle shows. Main thread, inside rendering.

// screenRect in pixels (y down in GUI use); sourceRect in texture coordinates; borders in pixels.
// A null texture logs "DrawGUITexture: texture is null" and draws nothing; a null material draws
// with the GUI texture material.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                    int topBorder, int bottomBorder, ColorRGBA32 color, Material* material);
// Four columns (x, u) and four rows (y, v) of a nine-sliced quad, the first row and column first.
struct GUINineSliceGrid
{
    float xs[4];
    float us[4];
    float ys[4];
    float vs[4];
};
// The sixteen crossings (the colour on each, z 0) and the nine cells between them, drawn once per
// pass of the shader's first subshader with the sheet.
void DrawGUINineSlice(const GUINineSliceGrid& grid, ColorRGBA32 color, Shader& shader, const PropertySheet& sheet);
// The colour in 8 bits a channel (clamped, x 255, + 0.5, truncated), the borders truncated, the
// whole texture, the blend material.
void GUIDrawTextureWithBorder(const Rectf& rect, Texture* texture, const ColorRGBAf& color, float leftBorder, float rightBorder,
                              float topBorder, float bottomBorder);

// The current GUI clip rectangle and the device's clip-texture matrix that maps it onto the
// opaque inner texels of the clip texture. A size of 0 or less maps everything onto the
// transparent ring.
void GUISetClipRect(const Rectf& rect);
Rectf GUIGetClipRect();
// The clip-texture matrix of a clip rectangle (column-major).
void GUIMakeClipTextureMatrix(const Rectf& rect, float matrix[16]);

// Made on first use from the built-in GUI shaders (null without them); each also makes sure the
// clip texture exists.
Material* GetGUITextureMaterial();
Shader* GetGUITextureShader();
Material* GUIGetBlitMaterial();
Material* GUIGetBlendMaterial();
Material* GUIGetClipTextMaterial();
// The clip texture, made and registered as the global "_GUIClipTexture" on first use.
Texture2D* GUIInitializeGUIClipTexture();
// A small opaque white texture (hide flags 13) that selections and cursors are drawn with, made on
// first use.
Texture2D* GUIGetWhiteTexture();
// Forgets the GUI texture material and shader (GUITexture's class clean-up).
void GUIForgetGUITextureMaterial();

// "_MainTex" of the sheet becomes the texture with its UV scale and no offset.
void SetMainTexForGUITexture(PropertySheet& sheet, Texture* texture);

// floor(value + 0.5), the pixel snapping of the GUI.
float GUIPixelSnap(float value);
// The GUI's colour conversion: each channel clamped to [0, 1] (NaN 0), x 255, + 0.5, truncated.
ColorRGBA32 GUIColorToBytes(const ColorRGBAf& color);
