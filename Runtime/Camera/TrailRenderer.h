#pragma once

// Leaves a fading ribbon behind a moving game object (class 96, renderer type 6). Each frame its
// update drops points older than m_Time seconds and, when the Transform moved, records the current
// position if it lies farther than m_MinVertexDistance from the newest point. The draw runs the
// points, newest first, through the line renderer's strip builder with five colours spread along
// the trail. With m_Autodestruct set the game object is destroyed once the trail, having been drawn,
// shrinks below two points. Points exist only at run time. Main thread only.

#include "Runtime/Camera/LineParameters.h"
#include "Runtime/Camera/Renderer.h"

#include <deque>

class TrailRenderer : public Renderer
{
public:
    static constexpr int kClassID = kClassTrailRenderer;

    TrailRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~TrailRenderer() override;
    int GetClassID() const override { return kClassID; }

    // White fading to transparent over the last colour, 5 s points 0.1 apart, no points.
    void Reset() override;

    // m_Time, m_StartWidth, m_EndWidth, m_Colors, m_MinVertexDistance, m_Autodestruct.
    DECLARE_OBJECT_SERIALIZE()

    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelBindings& channels) override;
    // The renderer's refresh, then the trail's update at the time manager's current time. The trail
    // links itself back, so it runs every frame.
    void RefreshSceneEntry() override;
    // The trail's update at the time now.
    void UpdateTrail(float now);

    // The "OnTransformChanged" handler: the renderer's, and the next update records the position.
    void OnTransformMoved();

    float GetTime() const { return m_Time; }
    void SetTime(float time) { m_Time = time; }
    float GetStartWidth() const { return m_Parameters.startWidth; }
    void SetStartWidth(float width) { m_Parameters.startWidth = width; }
    float GetEndWidth() const { return m_Parameters.endWidth; }
    void SetEndWidth(float width) { m_Parameters.endWidth = width; }
    bool GetAutodestruct() const { return m_Autodestruct; }
    void SetAutodestruct(bool autodestruct) { m_Autodestruct = autodestruct; }
    float GetMinVertexDistance() const { return m_MinVertexDistance; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    const ColorRGBA32* GetColors() const { return m_Colors; }
    void SetColor(int index, ColorRGBA32 color) { m_Colors[index] = color; }

    // Newest first, with their times.
    const std::deque<Vector3f>& GetPoints() const { return m_Points; }
    const std::deque<float>& GetPointTimes() const { return m_Times; }
    const MinMaxAABB& GetStoredBounds() const { return m_Bounds; }
    bool HasDrawn() const { return m_HasDrawn; }

private:
    bool m_Moved = false;
    bool m_HasDrawn = false;
    std::deque<Vector3f> m_Points;
    std::deque<float> m_Times;
    MinMaxAABB m_Bounds{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    ColorRGBA32 m_Colors[kLineColorTableSize] = {};
    LineParameters m_Parameters;
    float m_Time = 0.0f;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;
};

void RegisterTrailRendererClassID();
