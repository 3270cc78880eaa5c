#pragma once

// The process's lens flares: one slot per registered flare (reused once freed) and, per camera with
// a flare layer, one fade value per slot. A camera's draw first moves each fade toward visible
// (3 per second) or hidden (1.5 per second), then draws every visible flare as one batch of quads
// in camera space with the built-in "Internal-Flare.shader" over "_FlareTexture". Main thread.

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <map>
#include <vector>

class Camera;
class ChannelBindings;
class Flare;
class Material;

struct FlareEntry
{
    ColorRGBAf color = ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f); // or the direction of a directional flare
    int flare = 0;                                  // instance ID of the Flare
    uint32_t layer = 0xFFFFFFFFu;
    uint32_t ignoreLayers = 0xFFFFFFFFu;
    float brightness = 0.0f;
    bool directional = false;
    bool used = true;
};

// A vertex of a flare quad: position, colour, one texture coordinate (channel mask 0xD).
struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(FlareVertex) == 24);

class FlareManager
{
public:
    // The first free slot (every camera's fade for it 0), else a new one.
    int AddFlare();
    void UpdateFlare(int slot, Flare* flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, uint32_t layer, uint32_t ignoreLayers);
    // The slot is free; its fades stay until it is reused.
    void RemoveFlare(int slot);
    // One fade of 0 per slot for the camera (replacing any it had).
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);

    // The current camera's fades one step toward what it sees (deltaTime of the frame).
    void UpdateVisibility(Camera& camera, float deltaTime);
    // The current camera's flares: visibility first, then one draw per visible flare.
    void RenderFlares();

    const std::vector<FlareEntry>& GetEntries() const { return m_Entries; }
    // Null when the camera has none.
    const std::vector<float>* GetFades(const Camera& camera) const;

private:
    // Fades by camera instance ID.
    std::map<int, std::vector<float>> m_Fades;
    std::vector<FlareEntry> m_Entries;
};

// The manager of the process, made on first use; the flare material is looked for on every call
// until the built-in shader is found.
FlareManager& GetFlareManager();
Material* GetFlareMaterial();

// Where image i of the layout lies on the texture (uMin, vMin, uMax, vMax), inset by the half
// texel (hx, hy).
struct FlareImageRect
{
    float uMin, vMin, uMax, vMax;
};
FlareImageRect GetFlareImageRect(int layout, uint32_t image, float hx, float hy);
// The four corners of every element of the flare seen at camera-space point p with brightness b:
// 4 x elements vertices into out.
void BuildFlareQuads(const Flare& flare, const Vector3f& p, float brightness, const ColorRGBAf& entryColor, float hx,
                     float hy, FlareVertex* out);
