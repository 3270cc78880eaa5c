#pragma once

// The scene of the rendering-path tests: cameras on game objects, quads in the renderer scene with
// materials made from shader text, and quads facing any axis (with normals) for depth-normals and
// cube faces. Orthographic cameras of size 8 over the 16 x 16 surface see one world unit per pixel.

#include "RenderLoopTestSupport.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/File.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace RenderPathsTest
{
using namespace RenderLoopTest;

constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF, kBlack = 0x000000FF;

inline bool Near(uint32_t expected, uint32_t actual, int tolerance = 3)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((expected >> shift) & 255) - int((actual >> shift) & 255)) > tolerance)
            return false;
    return true;
}

// A quad of the given size centred at (x, y) at distance z, facing the camera.
inline AABB Rect(float x, float y, float halfWidth, float halfHeight, float z)
{
    return AABB(Vector3f(x, y, z), Vector3f(halfWidth, halfHeight, 0.0f));
}

// A quad like QuadRenderer's wound clockwise as seen from a camera at the origin looking along +z:
// the engine's front face, which shaders that cull back faces draw.
class FacingQuadRenderer : public QuadRenderer
{
public:
    FacingQuadRenderer(const AABB& bounds, int material) : QuadRenderer("facing quad", bounds, std::vector<int>{material}) {}
    void Render(int, const ChannelBindings& channels) override
    {
        DrawLog().push_back(name);
        DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
        if (vbo == nullptr)
            return;
        const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0);
        void* memory = nullptr;
        if (!vbo->GetChunk(mask, 4, 0, kDrawQuads, &memory, nullptr))
            return;
        const Vector3f c = bounds.GetCenter(), e = bounds.GetExtent();
        const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        float* v = static_cast<float*>(memory);
        for (const auto& corner : corners)
        {
            *v++ = c.x + corner[0] * e.x;
            *v++ = c.y + corner[1] * e.y;
            *v++ = c.z;
            *v++ = (corner[0] + 1.0f) * 0.5f;
            *v++ = (corner[1] + 1.0f) * 0.5f;
        }
        vbo->ReleaseChunk(4, 0);
        vbo->DrawChunk(channels);
    }
};

// A square of half size h across the plane axis = offset (axis 0, 1 or 2), with the normal
// pointing back to the origin, wound as a front face seen from there (clockwise on the screen),
// and texture coordinates 0..1.
class PlaneRenderer : public QuadRenderer
{
public:
    PlaneRenderer(int axis, float offset, float h, int material, int layer = 0)
        : QuadRenderer("plane", Box(axis, offset, h), std::vector<int>{material}, layer), axis(axis), offset(offset), half(h)
    {
    }
    void Render(int, const ChannelBindings& channels) override
    {
        DrawLog().push_back(name);
        DynamicVBO* vbo = GetGfxDevice().GetDynamicVBO();
        if (vbo == nullptr)
            return;
        const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);
        void* memory = nullptr;
        if (!vbo->GetChunk(mask, 4, 0, kDrawQuads, &memory, nullptr))
            return;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        // Counter-clockwise in (u, v) looks counter-clockwise from the origin when the plane lies
        // on the positive side: reversed there.
        const float ccw[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        float* out = static_cast<float*>(memory);
        for (int i = 0; i < 4; ++i)
        {
            const float* corner = ccw[offset > 0 ? 3 - i : i];
            float position[3];
            position[axis] = offset;
            position[u] = corner[0] * half;
            position[v] = corner[1] * half;
            float normal[3] = {0, 0, 0};
            normal[axis] = offset > 0 ? -1.0f : 1.0f;
            for (float p : position)
                *out++ = p;
            for (float n : normal)
                *out++ = n;
            *out++ = (corner[0] + 1.0f) * 0.5f;
            *out++ = (corner[1] + 1.0f) * 0.5f;
        }
        vbo->ReleaseChunk(4, 0);
        vbo->DrawChunk(channels);
    }

    static AABB Box(int axis, float offset, float h)
    {
        Vector3f center(0, 0, 0), extent(h, h, h);
        center[axis] = offset;
        extent[axis] = 0.0f;
        return AABB(center, extent);
    }

    int axis;
    float offset;
    float half;
};

// Cameras, renderers, textures and materials of one test, gone with it.
class Scene
{
public:
    ~Scene() { Clear(); }
    void Clear()
    {
        if (RendererScene* scene = GetRendererScenePtr())
        {
            for (auto& renderer : m_Renderers)
                if (renderer->GetSceneHandle() >= 0)
                    scene->RemoveRenderer(renderer->GetSceneHandle());
            scene->ApplyPendingRemovals();
        }
        m_Renderers.clear();
        for (GameObject* gameObject : m_Cameras)
            DestroyObjectChecked(gameObject);
        m_Cameras.clear();
        for (GameObject* gameObject : m_Lights)
            DestroyObjectChecked(gameObject);
        m_Lights.clear();
        for (int id : m_Textures)
            if (Object* texture = FindObjectByInstanceID(id))
                DestroyObjectNow(texture);
        m_Textures.clear();
        m_White = nullptr;
        objects.Clear();
    }

    Camera& MakeCamera(int path, int clearFlags, const ColorRGBAf& background, bool orthographic = true)
    {
        GameObject& gameObject = CreateGameObjectWithComponents("Camera", "Transform", "Camera", nullptr);
        m_Cameras.push_back(&gameObject);
        Camera& camera = *GetComponent<Camera>(gameObject);
        camera.SetOrthographic(orthographic);
        camera.SetOrthographicSize(8.0f);
        camera.SetNear(1.0f);
        camera.SetFar(100.0f);
        camera.SetClearFlags(clearFlags);
        camera.SetBackgroundColor(background);
        camera.SetRenderingPath(path);
        return camera;
    }
    Material& Make(const char* shader, const ColorRGBAf& color, int queue = -1)
    {
        Material& material = objects.MakeMaterial(shader, queue);
        material.SetColor(FastPropertyName("_Color"), color);
        return material;
    }
    template<class R, class... Args>
    R& Add(Args&&... args)
    {
        m_Renderers.push_back(std::make_unique<R>(std::forward<Args>(args)...));
        R& renderer = static_cast<R&>(*m_Renderers.back());
        renderer.SetSceneHandle(GetRendererScene().AddRenderer(&renderer));
        return renderer;
    }
    QuadRenderer& Quad(const AABB& bounds, Material& material, int layer = 0)
    {
        return Add<QuadRenderer>("quad", bounds, std::vector<int>{material.GetInstanceID()}, layer);
    }
    RenderTexture& MakeTexture(int size, int format = kRTFormatARGB32, int dimension = kTexDim2D)
    {
        auto* texture = static_cast<RenderTexture*>(CreateObjectOfClass(kClassRenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
        m_Textures.push_back(texture->GetInstanceID());
        texture->SetWidth(size);
        texture->SetHeight(size);
        texture->SetColorFormat(format);
        texture->SetDimension(dimension);
        return *texture;
    }
    void Keep(Object& object) { m_Textures.push_back(object.GetInstanceID()); }
    // A light of the type at the position, turned by the rotation (identity: shining along +z),
    // white at intensity 1 and listed with the light manager (made when there is none).
    Light& MakeLight(int type, const Vector3f& position, const Quaternionf& rotation)
    {
        if (GetLightManagerPtr() == nullptr)
            CreateLightManager();
        GameObject& gameObject = CreateGameObjectWithComponents("Light", "Transform", "Light", nullptr);
        m_Lights.push_back(&gameObject);
        Transform& transform = *GetComponent<Transform>(gameObject);
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        Light& light = *GetComponent<Light>(gameObject);
        light.SetType(type);
        light.SetColor(ColorRGBAf(1, 1, 1, 1));
        light.SetIntensity(1.0f);
        return light;
    }
    // A 1 x 1 white texture.
    Texture2D& White()
    {
        if (m_White == nullptr)
        {
            m_White = static_cast<Texture2D*>(CreateObjectOfClass(kClassTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
            Keep(*m_White);
            m_White->InitTexture(1, 1, kTexFormatRGBA32, 0);
            std::memset(m_White->GetRawImageData(), 255, 4);
            Texture2DApply(*m_White, false, false);
        }
        return *m_White;
    }
    // A material of the standard shader of the builder's sources (file name without ".shader") in
    // the colour, on the white texture.
    Material& MakeStandard(const char* file, const ColorRGBAf& color)
    {
        std::string text;
        ReadTextFile(text, std::string(VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/shaders/") + file + ".shader");
        Material& material = objects.MakeMaterial(text);
        material.SetColor(FastPropertyName("_Color"), color);
        material.SetTexture(FastPropertyName("_MainTex"), &White());
        return material;
    }

    ShaderObjects objects;

private:
    std::vector<std::unique_ptr<QuadRenderer>> m_Renderers;
    std::vector<GameObject*> m_Cameras;
    std::vector<GameObject*> m_Lights;
    std::vector<int> m_Textures;
    Texture2D* m_White = nullptr;
};

// The scene of the vertex-light tests: an orthographic vertex-lit camera, a white "VertexLit" wall
// at distance 10 without highlight, a directional light 60 degrees off its normal at half intensity
// (its vertices get 0.5 x cos 60, doubled by the shader: 0.5) and a point light just in front of the
// wall's lower left corner, out of reach of the other corners; no ambient light.
inline void MakeVertexLitScene(Scene& scene)
{
    scene.MakeCamera(Camera::kRenderPathVertex, Camera::kSolidColor, ColorRGBAf(0, 0, 0, 1));
    Material& material = scene.MakeStandard("VertexLit", ColorRGBAf(1, 1, 1, 1));
    material.SetColor(FastPropertyName("_SpecColor"), ColorRGBAf(0, 0, 0, 0));
    scene.Add<PlaneRenderer>(2, 10.0f, 8.0f, material.GetInstanceID());
    Light& sun = scene.MakeLight(kLightDirectional, Vector3f(0, 0, 0), AxisAngleToQuaternion(Vector3f(0, 1, 0), float(M_PI) / 3.0f));
    sun.SetIntensity(0.5f);
    Light& lamp = scene.MakeLight(kLightPoint, Vector3f(-8, -8, 8.5f), Quaternionf::identity());
    lamp.SetRange(6.0f);
    // No ambient (without render settings the device keeps its own).
    const float none[4] = {0, 0, 0, 0};
    GetGfxDevice().SetAmbient(none);
}

// No camera is current any more: textures and passes no longer read a camera's pixel rectangle.
inline void ForgetCurrentCamera()
{
    if (CameraManager* manager = GetCameraManagerPtr())
        manager->SetCurrentCamera(nullptr);
}

// The frame as the player renders it.
inline void RenderFrame()
{
    CameraManager& manager = GetCameraManager();
    manager.RenderOffscreenCameras();
    manager.RenderCameras();
    RenderTexture::SetActive(nullptr);
}
} // namespace RenderPathsTest
