#pragma once

// The baked light probes of a scene: probe positions, each with its incoming light as second-order
// spherical harmonics (9 coefficients of r, g, b), and a tetrahedralisation of the positions. Points
// outside the hull fall into outer cells that extend each hull triangle along per-probe rays. A
// lookup walks from a cached tetrahedron to the one holding the point and blends its probes.
//
// Read data is checked before use: every count, corner and neighbour index must fit the arrays;
// data that does not loads empty with an error naming the asset.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeMacros.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

class Renderer;

struct LightProbeVector
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(Vector3f)
    float x, y, z;
};

struct LightProbeCoefficients
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(LightmapData)
    float sh[27];
};

struct Tetrahedron
{
    DECLARE_SERIALIZE_FIXED_LAYOUT(Tetrahedron)
    int32_t indices[4];
    int32_t neighbors[4];
    // Row r, column c at [r * 4 + c].
    float matrix[12];
};
static_assert(sizeof(Tetrahedron) == 80 && sizeof(LightProbeCoefficients) == 108 && sizeof(LightProbeVector) == 12);

class LightProbes : public NamedObject
{
public:
    static constexpr int kClassID = kClassLightProbes;

    LightProbes(MemoryLabel label, ObjectCreationMode mode);
    int GetClassID() const override { return kClassID; }

    // m_Name, bakedPositions, bakedCoefficients, tetrahedra, hullRays; a read that does not pass
    // the checks leaves the asset empty.
    DECLARE_OBJECT_SERIALIZE()

    int GetProbeCount() const { return int(m_BakedPositions.size()); }
    int GetTetrahedronCount() const { return int(m_Tetrahedra.size()); }
    const dynamic_array<LightProbeVector>& GetPositions() const { return m_BakedPositions; }
    const dynamic_array<LightProbeCoefficients>& GetCoefficients() const { return m_BakedCoefficients; }
    const dynamic_array<Tetrahedron>& GetTetrahedra() const { return m_Tetrahedra; }
    const dynamic_array<LightProbeVector>& GetHullRays() const { return m_HullRays; }
    // Replaces the whole data (checked like a read; false and empty when it does not pass).
    bool SetData(const dynamic_array<LightProbeVector>& positions, const dynamic_array<LightProbeCoefficients>& coefficients,
                 const dynamic_array<Tetrahedron>& tetrahedra, const dynamic_array<LightProbeVector>& hullRays);

    // The scripts' coefficient setter: count floats, probe count x 27 of them, else an error and no change.
    void SetCoefficients(const float* data, int count);

    // The weights of p in tetrahedron index (the parameter of an outer cell's triangle, or the side
    // test's value when p lies behind its hull face).
    void GetTetrahedronWeights(int index, const Vector3f& p, float weights[4], float& parameter) const;
    // The tetrahedron reached from start (0 when out of range) in at most one step per tetrahedron.
    int FindTetrahedron(int start, const Vector3f& p, float weights[4], float& parameter) const;

    // Checks the data read into the arrays; empties them with an error when it is inconsistent.
    bool Validate();

private:
    void Clear();

    dynamic_array<LightProbeVector> m_BakedPositions;
    dynamic_array<LightProbeCoefficients> m_BakedCoefficients;
    dynamic_array<Tetrahedron> m_Tetrahedra;
    dynamic_array<LightProbeVector> m_HullRays;
};

// The blended coefficients at position: index is the starting tetrahedron in and the one found
// out (-1 without tetrahedra); a renderer's cached index is used when index is out of range and
// updated with the result.
void GetInterpolatedLightProbe(const LightProbes& probes, const Vector3f& position, Renderer* renderer, float coefficients[27],
                               int& index, float weights[4], float& parameter);

void RegisterLightProbesClassID();
