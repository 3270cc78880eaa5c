#pragma once

// Draws a polyline as a camera-facing ribbon (class 120, renderer type 7): the points, in world
// space or the Transform's, become one triangle strip built anew at each draw in the device's
// dynamic buffer. Width and colour run from the first point to the last. Renderable from two points
// on. Main thread only.

#include "Runtime/Camera/LineParameters.h"
#include "Runtime/Camera/Renderer.h"

#include <vector>

class LineRenderer : public Renderer
{
public:
    static constexpr int kClassID = kClassLineRenderer;

    LineRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~LineRenderer() override;
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // World space, the points (0, 0, 0) and (0, 0, 1), opaque white, renderable.
    void Reset() override;

    // m_Positions, m_Parameters (widths and colours), m_UseWorldSpace.
    DECLARE_OBJECT_SERIALIZE()

    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;
    // The renderer's refresh, then the bounds marked dirty when they are.
    void RefreshSceneEntry();

    // A negative count logs an error and counts as 0; new points are (0, 0, 0).
    void SetVertexCount(int count);
    // An index outside the points logs an error and changes nothing.
    void SetPosition(int index, const Vector3f& position);
    void SetUseWorldSpace(bool useWorldSpace);
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    const std::vector<Vector3f>& GetPositions() const { return m_Positions; }

    void SetWidth(float startWidth, float endWidth);
    void SetColors(const ColorRGBAf& startColor, const ColorRGBAf& endColor);
    const LineParameters& GetParameters() const { return m_Parameters; }

private:
    bool m_UseWorldSpace = false;
    LineParameters m_Parameters;
    std::vector<Vector3f> m_Positions;
};

// Builds the ribbon of the points through the device's dynamic buffer, seen from the current
// camera, and draws it with the renderer's property block; nothing with fewer than two points, no
// current camera or no chunk (false; true once built). Shared by the line and trail renderers.
bool DrawLineStrip(Renderer& renderer, LineParameters& parameters, const Vector3f* points, int count,
                   const ChannelBindings& channels, MinMaxAABB& bounds);

void RegisterLineRendererClassID();
