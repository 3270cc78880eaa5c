#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/NavMesh/AvoidanceParams.h"

class AvoidanceSampleLog;

// Chooses the velocity of one agent for this frame: candidates around its desired velocity are
// scored against the moving discs of its neighbours and the walls of its local boundary, and the
// one of the lowest penalty wins. All on the x/z plane; nothing allocates while sampling.
class AvoidanceSampler
{
public:
    struct Disc
    {
        Vector3f position;
        Vector3f velocity;
        float radius;
        float weight; // the share of its own velocity the disc is taken to keep
        Vector3f desiredVelocity;
        Vector3f direction;  // unit, from the sampled agent to the disc
        Vector3f sideNormal; // x and z used
    };
    struct Segment
    {
        Vector3f start;
        Vector3f end;
        bool touching; // the agent is within 0.01 of it
    };

    static AvoidanceSampler* Create();
    static void Delete(AvoidanceSampler* sampler);

    bool Init(int maxDiscs, int maxSegments);
    void Reset() { m_DiscCount = m_SegmentCount = 0; }
    void AddDisc(const Vector3f& position, float radius, float weight, const Vector3f& velocity, const Vector3f& desiredVelocity);
    void AddSegment(const Vector3f& p, const Vector3f& q);

    // Both return the number of candidates evaluated and write the chosen velocity to newVelocity.
    int SampleAdaptive(const Vector3f& position, float radius, float maxSpeed, const Vector3f& velocity, const Vector3f& desiredVelocity,
                       const Vector3f& target, Vector3f& newVelocity, const AvoidanceParams& params, AvoidanceSampleLog* log);
    int SampleGrid(const Vector3f& position, float radius, float maxSpeed, const Vector3f& velocity, const Vector3f& desiredVelocity,
                   const Vector3f& target, Vector3f& newVelocity, const AvoidanceParams& params, AvoidanceSampleLog* log);

    int GetDiscCount() const { return m_DiscCount; }
    const Disc& GetDisc(int i) const { return m_Discs[i]; }

private:
    AvoidanceSampler() = default;
    ~AvoidanceSampler() = default;
    // The common start: false when the answer is already given.
    bool Prepare(const Vector3f& position, float maxSpeed, const Vector3f& desiredVelocity, Vector3f& newVelocity, const AvoidanceParams& params,
                 AvoidanceSampleLog* log);
    float SamplePenalty(const Vector3f& candidate, float size, const Vector3f& position, float radius, const Vector3f& velocity,
                        const Vector3f& desiredVelocity, const Vector3f& target, AvoidanceSampleLog* log) const;

    AvoidanceParams m_Params;
    float m_InverseHorizon = 0.0f;
    float m_InverseMaxSpeed = 0.0f;
    int m_DiscCapacity = 0;
    Disc* m_Discs = nullptr;
    int m_DiscCount = 0;
    int m_SegmentCapacity = 0;
    Segment* m_Segments = nullptr;
    int m_SegmentCount = 0;
};
