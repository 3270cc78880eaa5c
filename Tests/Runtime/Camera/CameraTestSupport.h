/*
 * Gives the camera tests a renderer with settable bounds, a ready set of culling planes and a
 * capture of logged messages. A test changes a renderer's bounds, marks it dirty and culls; the
 * refresh then publishes the new bounds, and the counters and hooks show what the cull called.
 */
#pragma once

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/CameraUtility.h"
#include "Runtime/Camera/CullingParameters.h"
#include "Common/ConsoleOutput.h"
#include "Runtime/Utilities/LogAssert.h"

#include <functional>
#include <string>
#include <vector>

// A renderer with given world bounds and layer that counts its notifications and refreshes.
class TestRenderer : public BaseRenderer
{
public:
    TestRenderer(const AABB& bounds, int layer = 0) : BaseRenderer(kRendererMesh), bounds(bounds), layer(layer) {}
    void Render(int, const ChannelBindings&) override {}
    void UpdateTransformInfo() override
    {
        ++updates;
        // A changed bounds field stays unseen until this refresh copies it.
        m_TransformInfo.worldAABB = bounds;
    }
    int GetLayer() const override { return layer; }
    int GetMaterialCount() const override { return 1; }
    int GetMaterial(int) const override { return 0; }
    void RendererBecameVisible() override
    {
        // The base class and the counter come before the hook, so a hook sees this notification
        // already counted.
        BaseRenderer::RendererBecameVisible();
        ++becameVisible;
        if (onBecameVisible)
            onBecameVisible();
    }
    void RendererBecameInvisible() override
    {
        BaseRenderer::RendererBecameInvisible();
        ++becameInvisible;
        if (onBecameInvisible)
            onBecameInvisible();
    }

    AABB bounds;
    int layer;
    int updates = 0;
    int becameVisible = 0;
    int becameInvisible = 0;
    std::function<void()> onBecameVisible;
    std::function<void()> onBecameInvisible;
};

// The argument e is the half extent on each axis, so 0.5 makes a cube one unit wide.
inline AABB Box(float x, float y, float z, float e = 0.5f) { return AABB(Vector3f(x, y, z), Vector3f(e, e, e)); }

// Looking down -z from the origin: x and y in -10..10, z in -100..100.
inline CullingParameters OrthoParameters()
{
    CullingParameters parameters;
    Matrix4x4f m;
    m.SetOrtho(-10.0f, 10.0f, -10.0f, 10.0f, -100.0f, 100.0f);
    ExtractProjectionPlanes(m, parameters.planes);
    parameters.planeCount = 6;
    parameters.worldToClip = m;
    return parameters;
}

// Messages logged while it lives (kept off the console).
class LogCapture
{
public:
    LogCapture()
    {
        // The list is static and shared, so a second capture would wipe the first one's messages:
        // keep one alive at a time.
        Messages().clear();
        SetLogHandler(&Record, false);
    }
    ~LogCapture() { SetLogHandler(nullptr, false); }
    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }
    int Count(const std::string& text) const
    {
        int n = 0;
        // Counts whole messages equal to the text, not messages that contain it.
        for (const std::string& m : Messages())
            n += m == text;
        return n;
    }

private:
    ConsoleOutput m_Console;
    static void Record(const char* message, const char*, int) { Messages().push_back(message); }
};
