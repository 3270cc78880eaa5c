#pragma once

// The scene's halos: camera-facing glows around points, registered by Halo components and by
// lights that draw a halo. The manager (a level manager, slot 19) keeps one record per halo and
// draws all that a camera sees in one triangle strip at render queue 3000, built in camera space
// with the built-in "Internal-Halo.shader" over the global "_HaloFalloff" texture. Main thread.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Material;

// One registered halo: seven 32-bit words.
struct HaloEntry
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    ColorRGBA32 color = ColorRGBA32(0, 0, 0, 255);
    float size = 1.0f;
    int handle = 0;
    uint32_t layers = 1;
};
static_assert(sizeof(HaloEntry) == 28);

// A vertex of the halo strip: position, colour, one texture coordinate (channel mask 0xD).
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(HaloVertex) == 24);

class HaloManager : public LevelGameManager, public Renderable
{
public:
    static constexpr int kClassID = kClassHaloManager;
    static constexpr int kQueue = 3000;
    static constexpr int kVerticesPerHalo = 21;
    // 3120 x 21 = 65520 vertices, the most one draw takes.
    static constexpr int kMaxHalos = 3120;

    HaloManager(MemoryLabel label, ObjectCreationMode mode);
    // Out of the camera manager's renderables.
    ~HaloManager() override;
    int GetClassID() const override { return kClassID; }
    // Into the camera manager's renderables at queue 3000.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    DECLARE_OBJECT_SERIALIZE()

    // A new record: handle 1 for the first, else the last record's handle + 1.
    int AddHalo();
    // The first record of the handle; an unknown handle changes nothing.
    void UpdateHalo(int handle, const Vector3f& position, ColorRGBA32 color, float size, uint32_t layers);
    // The first record of the handle goes, the later ones keep their order.
    void DeleteHalo(int handle);
    const std::vector<HaloEntry>& GetHalos() const { return m_Halos; }

    // All halos the current camera sees, in one draw; nothing with a replacement shader.
    void RenderRenderable(bool replacementShader) override;

private:
    std::vector<HaloEntry> m_Halos;
    bool m_Registered = false;
};

// The fade of a halo closer than twice its size: 0..255, the colour scaled by (f + 1) / 256.
int HaloFade(float cameraZ, float size);
// The strip of the first kMaxHalos entries the camera sees (entirely in front of it, on a layer of
// its culling mask): 21 vertices each into out (room for 21 x kMaxHalos). Returns the halos written.
int BuildHaloStrip(const std::vector<HaloEntry>& entries, const Matrix4x4f& worldToCamera, uint32_t cullingMask,
                   HaloVertex* out);

// The manager of the level (slot 19), or null.
HaloManager* GetHaloManager();
// The one halo material, made on first use from the built-in halo shader; null without it.
Material* GetHaloMaterial();
// 1 << layer, 0 for layers of 32 and above.
uint32_t HaloLayerMask(uint32_t layer);

void RegisterHaloManagerClassID();
