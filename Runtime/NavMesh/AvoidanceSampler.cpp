/*
 * Scores candidate velocities against stored discs and wall segments and picks the cheapest. The
 * caller sets the capacities once through Init, then for each agent calls Reset, adds its discs
 * and segments and runs one of the two samplers. A sampler starts with Prepare, which completes
 * the stored discs and segments for this agent and copies the parameters; SamplePenalty then reads
 * that state for each candidate within the speed limit. Stored obstacles stay until the next
 * Reset, so skipping it would mix one agent's neighbours into the next agent's choice.
 */
#include "Runtime/NavMesh/AvoidanceSampler.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Runtime/NavMesh/AvoidanceSampleLog.h"
#include "Runtime/NavMesh/NavMeshAllocator.h"
#include "Runtime/NavMesh/NavMeshGeometry.h"

namespace
{
// Bounds of the adaptive pattern, which lies on the stack: 1 + 4 * 32 = 129 points of two floats.
// Larger parameters are clamped to them.
const int kMaxDivisions = 32;
const int kMaxRings = 4;
const float kPi = 3.14159265358979323846f;

float Dot2D(const Vector3f& a, const Vector3f& b)
{
    return a.x * b.x + a.z * b.z;
}

} // namespace

AvoidanceSampler* AvoidanceSampler::Create()
{
    void* memory = NavAlloc(sizeof(AvoidanceSampler));
    return memory != nullptr ? new (memory) AvoidanceSampler() : nullptr;
}

void AvoidanceSampler::Delete(AvoidanceSampler* sampler)
{
    if (sampler == nullptr)
        return;
    NavFree(sampler->m_Discs);
    NavFree(sampler->m_Segments);
    sampler->~AvoidanceSampler();
    NavFree(sampler);
}

bool AvoidanceSampler::Init(int maxDiscs, int maxSegments)
{
    m_Discs = static_cast<Disc*>(NavAlloc(sizeof(Disc) * size_t(maxDiscs)));
    m_Segments = static_cast<Segment*>(NavAlloc(sizeof(Segment) * size_t(maxSegments)));
    if (m_Discs == nullptr || m_Segments == nullptr)
        return false;
    std::memset(m_Discs, 0, sizeof(Disc) * size_t(maxDiscs));
    std::memset(m_Segments, 0, sizeof(Segment) * size_t(maxSegments));
    m_DiscCapacity = maxDiscs;
    m_SegmentCapacity = maxSegments;
    Reset();
    return true;
}

void AvoidanceSampler::AddDisc(const Vector3f& position, float radius, float weight, const Vector3f& velocity, const Vector3f& desiredVelocity)
{
    if (m_DiscCount >= m_DiscCapacity)
        return;
    Disc& disc = m_Discs[m_DiscCount++];
    disc.position = position;
    disc.radius = radius;
    disc.weight = weight;
    disc.velocity = velocity;
    disc.desiredVelocity = desiredVelocity;
}

void AvoidanceSampler::AddSegment(const Vector3f& p, const Vector3f& q)
{
    if (m_SegmentCount >= m_SegmentCapacity)
        return;
    Segment& segment = m_Segments[m_SegmentCount++];
    segment.start = p;
    segment.end = q;
}

bool AvoidanceSampler::Prepare(const Vector3f& position, float maxSpeed, const Vector3f& desiredVelocity, Vector3f& newVelocity,
                               const AvoidanceParams& params, AvoidanceSampleLog* log)
{
    // With nothing to avoid, the desired velocity is the answer as it stands, without a check
    // against maxSpeed and without a candidate scored or logged.
    if (m_DiscCount == 0 && m_SegmentCount == 0)
    {
        newVelocity = desiredVelocity;
        return false;
    }
    // Zero is the answer for an agent that may not move, and what SampleGrid returns if no
    // candidate fits. It is written before desiredVelocity is read again, so the two must not be
    // the same object.
    newVelocity = Vector3f(0.0f, 0.0f, 0.0f);
    if (maxSpeed < 1e-5f)
        return false;
    for (int i = 0; i < m_DiscCount; ++i)
    {
        Disc& disc = m_Discs[i];
        Vector3f direction = disc.position - position;
        // A disc at the agent's own place has no direction; this gives it one and keeps the
        // division below from dividing by zero.
        if (SqrMagnitude(direction) < 1e-5f)
            direction.x = 1.0f;
        disc.direction = direction / Magnitude(direction);
        const Vector3f dv = disc.desiredVelocity - desiredVelocity;
        // Candidates moving along sideNormal cost more, so the sign of this cross product decides
        // on which side the agent prefers to pass. Values under 0.01, including the 0 of a head-on
        // meeting, take the first perpendicular.
        const float a = dv.x * disc.direction.z - dv.z * disc.direction.x;
        disc.sideNormal = a < 0.01f ? Vector3f(-disc.direction.z, 0.0f, disc.direction.x) : Vector3f(disc.direction.z, 0.0f, -disc.direction.x);
    }
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        Segment& segment = m_Segments[i];
        float t;
        segment.touching = DistancePointSegmentSquared2D(position, segment.start, segment.end, t) < 0.0001f;
    }
    m_Params = params;
    m_InverseHorizon = 1.0f / params.horizon;
    m_InverseMaxSpeed = 1.0f / maxSpeed;
    if (log != nullptr)
        log->Reset();
    return true;
}

float AvoidanceSampler::SamplePenalty(const Vector3f& v, float size, const Vector3f& position, float radius, const Vector3f& velocity,
                                      const Vector3f& desiredVelocity, const Vector3f& target, AvoidanceSampleLog* log) const
{
    float tmin = m_Params.horizon;
    float side = 0.0f;
    for (int i = 0; i < m_DiscCount; ++i)
    {
        const Disc& disc = m_Discs[i];
        // Weight 1 subtracts the disc's whole velocity, so this agent does all the evading. Weight
        // 0.5 subtracts the mean of both current velocities, which leaves half of it to the other.
        const Vector3f vab = v - (velocity + (disc.velocity - velocity) * disc.weight);
        const float preference = std::fmin(0.5f + 0.5f * Dot2D(disc.direction, vab), 2.0f * Dot2D(disc.sideNormal, vab));
        side += preference < 0.0f ? 0.0f : (preference > 1.0f ? 1.0f : preference);
        const float a = vab.x * vab.x + vab.z * vab.z;
        if (a < 0.0001f)
            continue;
        const Vector3f s = disc.position - position;
        const float r = disc.radius + radius;
        const float b = Dot2D(vab, s);
        const float c = Dot2D(s, s) - r * r;
        // Contact is where a*t*t - 2*b*t + c = 0, and no real root means the two pass clear. A
        // disc 5 ahead, radii summing to 1 and relative speed 2 give a = 4, b = 10, c = 24, d = 4
        // and t0 = (10 - 2) / 4 = 2.
        const float d = b * b - a * c;
        if (d < 0.0f)
            continue;
        const float root = std::sqrt(d);
        float t0 = (b - root) / a;
        const float t1 = (b + root) / a;
        // Roots of opposite sign mean an overlap right now. Half the time since entry replaces the
        // impact time, which makes leaving cheaper than going deeper: centres 0.5 apart, radii
        // summing to 1 and speed 1 give 0.25 inwards but 0.75 outwards.
        if (t0 < 0.0f && t1 > 0.0f)
            t0 = -t0 * 0.5f;
        if (t0 >= 0.0f && t0 < tmin)
            tmin = t0;
    }
    if (m_DiscCount > 0)
        side /= float(m_DiscCount);

    float tseg = m_Params.horizon;
    for (int i = 0; i < m_SegmentCount; ++i)
    {
        const Segment& segment = m_Segments[i];
        const Vector3f sdir = segment.end - segment.start;
        if (segment.touching)
        {
            // A candidate passes a touched wall only by leaving it on this side. One that runs
            // along it or into it, or stands still, gets impact time 0, which no further wall can
            // lower.
            if (sdir.z * v.x - sdir.x * v.z > 0.0f)
                continue;
            tseg = 0.0f;
            break;
        }
        const float d = v.z * sdir.x - v.x * sdir.z;
        if (std::fabs(d) < 1e-6f)
            continue;
        const Vector3f w = position - segment.start;
        // t is the time along v and u the share along the wall, so hits behind the agent or beyond
        // the wall's ends fall out below.
        const float t = (sdir.z * w.x - sdir.x * w.z) / d;
        const float u = (v.z * w.x - v.x * w.z) / d;
        if (t >= 0.0f && u >= 0.0f && u <= 1.0f)
            tseg = std::fmin(tseg, t);
    }
    // A wall counts as half as urgent as a disc: 0.5 s to a wall weighs like 1 s to a disc.
    tmin = std::fmin(tmin, 2.0f * tseg);

    float targetTerm = 0.0f;
    const float desiredSpeed = Magnitude(desiredVelocity);
    if (m_Params.targetWeight > 0.0f && desiredSpeed > 0.001f)
    {
        const float distance = std::sqrt(DistanceSquared2D(position, target));
        if (distance > m_Params.horizon * desiredSpeed)
        {
            const float ahead = std::sqrt(DistanceSquared2D(position + v * m_Params.horizon, target));
            // Favours candidates that shorten the way to a far target. With desired speed 2,
            // horizon 2 and the target 10 away, going straight at it at speed 2 gives (4 + 6) / 10
            // = 1, standing still (2 + 10) / 10 = 1.2, each times the weight.
            targetTerm = m_Params.targetWeight *
                         (m_Params.horizon * (1.0f + (v.x * v.x + v.z * v.z) / (desiredSpeed * desiredSpeed)) + 2.0f * ahead / desiredSpeed) /
                         (2.0f * distance / desiredSpeed);
        }
    }

    const float desired = m_Params.desiredWeight * Length2D(desiredVelocity - v) * m_InverseMaxSpeed;
    const float current = m_Params.currentWeight * Length2D(velocity - v) * m_InverseMaxSpeed;
    const float sidePart = m_Params.sideWeight * side;
    // Runs from weight / 1.1 with no hit inside the horizon up to weight * 10 at time 0; the 0.1
    // keeps the divisor above zero.
    const float impact = m_Params.impactWeight / (0.1f + tmin * m_InverseHorizon);
    const float penalty = desired + current + sidePart + impact + targetTerm;
    if (log != nullptr)
        log->AddSample(v, size, penalty, desired, current, sidePart, impact);
    return penalty;
}

int AvoidanceSampler::SampleAdaptive(const Vector3f& position, float radius, float maxSpeed, const Vector3f& velocity, const Vector3f& desiredVelocity,
                                     const Vector3f& target, Vector3f& newVelocity, const AvoidanceParams& params, AvoidanceSampleLog* log)
{
    if (!Prepare(position, maxSpeed, desiredVelocity, newVelocity, params, log))
        return 0;
    int divisions = params.divisions == 0 ? 1 : params.divisions;
    divisions = divisions > kMaxDivisions ? kMaxDivisions : divisions;
    int rings = params.rings == 0 ? 1 : params.rings;
    rings = rings > kMaxRings ? kMaxRings : rings;

    float pattern[(1 + kMaxRings * kMaxDivisions) * 2];
    int points = 0;
    pattern[points * 2] = 0.0f;
    pattern[points * 2 + 1] = 0.0f;
    ++points;
    const float step = 2.0f * kPi / float(divisions);
    // Turns the pattern so that the first point of the outer ring lies along the desired velocity.
    // If that has length maxSpeed, the point is the desired velocity itself: with bias 0.7, 0.7
    // from the centre plus 0.3 from the ring.
    const float start = std::atan2(desiredVelocity.z, desiredVelocity.x);
    for (int ring = 0; ring < rings; ++ring)
    {
        const float r = float(rings - ring) / float(rings);
        const float a0 = start + ((ring & 1) ? step * 0.5f : 0.0f);
        for (int j = 0; j < divisions; ++j)
        {
            const float a = a0 + float(j) * step;
            pattern[points * 2] = r * std::cos(a);
            pattern[points * 2 + 1] = r * std::sin(a);
            ++points;
        }
    }

    float cr = maxSpeed * (1.0f - params.velocityBias);
    Vector3f center(desiredVelocity.x * params.velocityBias, 0.0f, desiredVelocity.z * params.velocityBias);
    const float limit = (maxSpeed + 0.001f) * (maxSpeed + 0.001f);
    int count = 0;
    Vector3f best(0.0f, 0.0f, 0.0f);
    for (int pass = 0; pass < params.depth; ++pass)
    {
        // Each pass judges afresh, but the previous winner is now the centre and so candidate 0,
        // which keeps the result from getting worse.
        best = Vector3f(0.0f, 0.0f, 0.0f);
        float bestPenalty = kNavFloatMax;
        for (int i = 0; i < points; ++i)
        {
            const Vector3f v(center.x + pattern[i * 2] * cr, 0.0f, center.z + pattern[i * 2 + 1] * cr);
            if (v.x * v.x + v.z * v.z > limit)
                continue;
            const float penalty = SamplePenalty(v, cr / 10.0f, position, radius, velocity, desiredVelocity, target, log);
            ++count;
            if (penalty < bestPenalty)
            {
                bestPenalty = penalty;
                best = v;
            }
        }
        center = best;
        // With maxSpeed 4 and bias 0.7 three passes search within 1.2, 0.6 and 0.3.
        cr *= 0.5f;
    }
    newVelocity = best;
    return count;
}

int AvoidanceSampler::SampleGrid(const Vector3f& position, float radius, float maxSpeed, const Vector3f& velocity, const Vector3f& desiredVelocity,
                                 const Vector3f& target, Vector3f& newVelocity, const AvoidanceParams& params, AvoidanceSampleLog* log)
{
    // A grid of fewer than two candidates a side has no cell size.
    if (params.gridSize < 2)
        return SampleAdaptive(position, radius, maxSpeed, velocity, desiredVelocity, target, newVelocity, params, log);
    if (!Prepare(position, maxSpeed, desiredVelocity, newVelocity, params, log))
        return 0;
    const int size = params.gridSize;
    // With maxSpeed 4, bias 0.7 and 5 candidates a side the spacing is 8 * 0.3 / 4 = 0.6, so the
    // grid reaches 1.2 to each side of its centre.
    const float cs = maxSpeed * 2.0f * (1.0f - params.velocityBias) / float(size - 1);
    const float half = float(size - 1) * cs * 0.5f;
    const float limit = (maxSpeed + cs * 0.5f) * (maxSpeed + cs * 0.5f);
    float bestPenalty = kNavFloatMax;
    int count = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const Vector3f v(desiredVelocity.x * params.velocityBias + float(x) * cs - half, 0.0f,
                             desiredVelocity.z * params.velocityBias + float(y) * cs - half);
            if (v.x * v.x + v.z * v.z > limit)
                continue;
            const float penalty = SamplePenalty(v, cs, position, radius, velocity, desiredVelocity, target, log);
            ++count;
            if (penalty < bestPenalty)
            {
                bestPenalty = penalty;
                newVelocity = v;
            }
        }
    return count;
}
