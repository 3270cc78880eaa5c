#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/NavStatus.h"

class NavQuery;
struct PathFilter;

// The wall segments near an agent, nearest first, that obstacle avoidance steers around.
class LocalBoundary
{
public:
    enum { kMaxSegments = 8 };
    struct Segment
    {
        float points[6]; // start and end
        float distanceSquared; // x/z, from the centre
    };

    LocalBoundary() { Reset(); }
    void Reset();
    void AddSegment(float distanceSquared, const float* segment);
    void Update(PolygonRef ref, const Vector3f& position, float range, NavQuery& query, const PathFilter& filter);

    const Vector3f& GetCenter() const { return m_Center; }
    int GetSegmentCount() const { return m_Count; }
    const Segment& GetSegment(int i) const { return m_Segments[i]; }

private:
    Vector3f m_Center;
    Segment m_Segments[kMaxSegments];
    int m_Count;
};
