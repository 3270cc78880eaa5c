/*
 * Works out the integrals of three per-axis curves over the normalised age. The AxisIntegrals
 * constructor integrates them once and Evaluate then reads the results, with the stored doubled
 * flag keeping the two in step, as single and double integrals need different evaluation.
 * AxisCurveBounds takes its ranges from the curves directly.
 */
#include "Runtime/Particles/ParticleSystem/ParticleAxisCurves.h"

#include "Runtime/Geometry/Intersection.h"

AxisIntegrals::AxisIntegrals(MinMaxCurve* const curves[3], bool doubled) : m_Doubled(doubled)
{
    // One flag covers the three axes, so a single curve without valid fast forms sends them all to
    // the piecewise form.
    m_Fast = curves[0]->FastCurvesValid() && curves[1]->FastCurvesValid() && curves[2]->FastCurvesValid();
    for (int axis = 0; axis < 3; ++axis)
    {
        if (m_Fast)
        {
            // These are copies because the integration works in place, and the curve's own fast
            // forms must keep giving plain values.
            m_SplitMax[axis] = curves[axis]->GetMaxFast();
            m_SplitMin[axis] = curves[axis]->GetMinFast();
            for (CubicSplitCurve* c : {&m_SplitMax[axis], &m_SplitMin[axis]})
                doubled ? DoubleIntegrateSplitCurve(*c) : IntegrateSplitCurve(*c);
            continue;
        }
        BuildPiecewisePair(m_Max[axis], m_Min[axis], *curves[axis]);
        for (PiecewiseCubicCurve* c : {&m_Max[axis], &m_Min[axis]})
            doubled ? DoubleIntegratePiecewise(*c) : IntegratePiecewise(*c);
    }
}

Vector3f AxisIntegrals::Evaluate(float t, const Vector3f& r) const
{
    Vector3f out;
    for (int axis = 0; axis < 3; ++axis)
    {
        float high, low;
        if (m_Fast)
        {
            high = m_Doubled ? EvaluateDoubleIntegratedSplit(m_SplitMax[axis], t) : EvaluateIntegratedSplit(m_SplitMax[axis], t);
            low = m_Doubled ? EvaluateDoubleIntegratedSplit(m_SplitMin[axis], t) : EvaluateIntegratedSplit(m_SplitMin[axis], t);
        }
        else
        {
            high = m_Doubled ? EvaluateDoubleIntegratedPiecewise(m_Max[axis], t) : EvaluateIntegratedPiecewise(m_Max[axis], t);
            low = m_Doubled ? EvaluateDoubleIntegratedPiecewise(m_Min[axis], t) : EvaluateIntegratedPiecewise(m_Min[axis], t);
        }
        out[axis] = (1.0f - r[axis]) * low + r[axis] * high;
    }
    return out;
}

MinMaxAABB AxisCurveBounds(const MinMaxCurve* const curves[3], bool inWorldSpace, const Matrix4x4f& localToWorld, float span, bool doubled)
{
    // The integrals run over age 0 to 1, so each integration brings in one factor of the span. A
    // constant 1 over a span of 5 gives 0.5 x 25 = 12.5 when doubled.
    const float factor = doubled ? span * span : span;
    Vector3f min, max;
    for (int axis = 0; axis < 3; ++axis)
    {
        doubled ? DoubleIntegratedMinMaxCurveRange(*curves[axis], min[axis], max[axis])
                : IntegratedMinMaxCurveRange(*curves[axis], min[axis], max[axis]);
    }
    MinMaxAABB box(min * factor, max * factor);
    if (!inWorldSpace)
        return box;
    Matrix4x4f worldToLocal;
    Matrix4x4f::InvertAffine(localToWorld, worldToLocal);
    // AABB is built from a centre and half sizes, hence the halved sum and difference.
    const AABB turned = TransformBoundsByCorners(AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f), worldToLocal);
    return MinMaxAABB(turned.GetMin(), turned.GetMax());
}
