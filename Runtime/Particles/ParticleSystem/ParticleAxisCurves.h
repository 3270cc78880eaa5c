#pragma once

// The per-particle vector of three curves (x, y, z) over the normalised age, as the velocity and
// force modules take it. The evaluation path is chosen once per call so that the common loops
// (constants, fast curves) hold no keyframe search and no state test:
//   all three scalars: one vector for every particle;
//   fast curves on all three, all with two curves or two constants: lerp(min, max, r) per axis;
//   fast curves on all three: the max fast curves;
//   otherwise the curves times the scalar, a state-2 axis lerped with its min curve.
// r is the axis's draw of the particle's stream (x the first, y the second, z the third).

#include "Runtime/Geometry/MinMaxAABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/ParticleSystem/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"
#include "Runtime/Particles/ParticleSystem/PiecewiseCubicCurve.h"

// The three unit draws of particle seed's stream.
inline Vector3f ParticleStreamDraws(uint32_t particleSeed, uint32_t constant)
{
    XorshiftState stream = ParticleStream(particleSeed, constant);
    const float x = XorshiftUnitFloat(XorshiftNext(stream));
    const float y = XorshiftUnitFloat(XorshiftNext(stream));
    const float z = XorshiftUnitFloat(XorshiftNext(stream));
    return Vector3f(x, y, z);
}

// apply(i, vector) for every particle i in [first, end).
template<class Apply>
void ForEachAxisCurveValue(MinMaxCurve* curves[3], const ParticleSystemParticles& particles, size_t first, size_t end,
                           uint32_t streamConstant, Apply apply)
{
    auto twoValued = [](const MinMaxCurve& c) { return c.GetState() == kMinMaxCurveTwoCurves || c.GetState() == kMinMaxCurveTwoScalars; };
    MinMaxCurve& x = *curves[0];
    MinMaxCurve& y = *curves[1];
    MinMaxCurve& z = *curves[2];
    if (x.GetState() == kMinMaxCurveScalar && y.GetState() == kMinMaxCurveScalar && z.GetState() == kMinMaxCurveScalar)
    {
        const Vector3f v(x.GetScalar(), y.GetScalar(), z.GetScalar());
        for (size_t i = first; i < end; ++i)
            apply(i, v);
        return;
    }
    const bool fast = x.FastCurvesValid() && y.FastCurvesValid() && z.FastCurvesValid();
    if (fast && twoValued(x) && twoValued(y) && twoValued(z))
    {
        for (size_t i = first; i < end; ++i)
        {
            const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
            const Vector3f r = ParticleStreamDraws(particles.randomSeed[i], streamConstant);
            auto lerp = [t](const MinMaxCurve& c, float w) { return (1.0f - w) * c.GetMinFast().Evaluate(t) + w * c.GetMaxFast().Evaluate(t); };
            apply(i, Vector3f(lerp(x, r.x), lerp(y, r.y), lerp(z, r.z)));
        }
        return;
    }
    if (fast)
    {
        for (size_t i = first; i < end; ++i)
        {
            const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
            apply(i, Vector3f(x.GetMaxFast().Evaluate(t), y.GetMaxFast().Evaluate(t), z.GetMaxFast().Evaluate(t)));
        }
        return;
    }
    auto slow = [](MinMaxCurve& c, float t, float w) {
        const float v = c.GetMaxCurve().EvaluateCurve(t) * c.GetScalar();
        return c.GetState() == kMinMaxCurveTwoCurves ? w * v + (1.0f - w) * c.GetMinCurve().EvaluateCurve(t) * c.GetScalar() : v;
    };
    for (size_t i = first; i < end; ++i)
    {
        const float t = NormalizedAge(particles.lifetime[i], particles.startLifetime[i]);
        const Vector3f r = ParticleStreamDraws(particles.randomSeed[i], streamConstant);
        apply(i, Vector3f(slow(x, t, r.x), slow(y, t, r.y), slow(z, t, r.z)));
    }
}

// The integrated (or double-integrated) forms of three curves, built once per pass: the fast
// curves when all three have them, else the piecewise forms.
class AxisIntegrals
{
public:
    AxisIntegrals(MinMaxCurve* const curves[3], bool doubled);
    // Per axis lerp(integral of min, integral of max, r) at t (the double integrals when doubled).
    Vector3f Evaluate(float t, const Vector3f& r) const;

private:
    bool m_Doubled;
    bool m_Fast;
    CubicSplitCurve m_SplitMax[3], m_SplitMin[3];
    PiecewiseCubicCurve m_Max[3], m_Min[3];
};

// The analytic pass of the velocity and force modules over every particle: apply(i, L, t, r) with
// its start lifetime, normalised age and the three draws of its stream.
template<class Apply>
void ForEachProceduralParticle(const ParticleSystemParticles& particles, uint32_t streamConstant, Apply apply)
{
    for (size_t i = 0; i < particles.GetParticleCount(); ++i)
    {
        const float L = particles.startLifetime[i];
        apply(i, L, NormalizedAge(particles.lifetime[i], L), ParticleStreamDraws(particles.randomSeed[i], streamConstant));
    }
}

// The extension a module's three curves give the bounds over a span T: T x the integrals' ranges
// (T^2 x the double integrals' when doubled), turned by the inverse of localToWorld when the
// module works in world space.
MinMaxAABB AxisCurveBounds(const MinMaxCurve* const curves[3], bool inWorldSpace, const Matrix4x4f& localToWorld, float span, bool doubled);
