/*
 * Loads, checks and samples the probe set. Data enters through Transfer or SetData, and both end
 * in Validate, which empties inconsistent arrays; that is why the lookup code indexes corners and
 * neighbours without testing them again. GetInterpolatedLightProbe picks a starting cell,
 * FindTetrahedron walks from neighbour to neighbour using the signs of the weights from
 * GetTetrahedronWeights, and the corner coefficients are then blended with the final weights.
 * Outer cells need the cubic or quadratic solver and the planar barycentric helper, while inner
 * cells need just a matrix product.
 */
#include "Runtime/Camera/LightProbes.h"

#include "Runtime/Camera/Renderer.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
Vector3f ToVector(const LightProbeVector& v) { return Vector3f(v.x, v.y, v.z); }

// The real root of t^3 + a2 t^2 + a1 t + a0.
double SolveCubic(double a2, double a1, double a0)
{
    // Substituting t = s - a2 / 3 removes the squared term and leaves s^3 + 3qs + 2r = 0; the sign
    // of d then tells how many real roots there are.
    const double a = a2 / 3.0;
    const double q = a1 / 3.0 - a * a;
    const double r = a * a * a - a * a1 / 2.0 + a0 / 2.0;
    const double d = q * q * q + r * r;
    // Three distinct real roots: the cosine form yields the largest. For t^3 - 6t^2 + 11t - 6
    // (roots 1, 2, 3), a = -2, q = -1/3 and r = 0, so the result is 2 * 0.577 * cos(30 degrees) +
    // 2 = 3.
    if (d < 0.0)
    {
        // Rounding can carry the argument just past 1.
        const double argument = std::clamp(-r / std::sqrt(-q * q * q), -1.0, 1.0);
        return 2.0 * std::sqrt(-q) * std::cos(std::acos(argument) / 3.0) - a;
    }
    // One real root by Cardano's formula: the two cube roots multiply to -q, so the second is
    // obtained as -q / v.
    const double u = std::sqrt(d) - r;
    const double v = std::cbrt(u);
    return -a - q / v + v;
}

double SolveQuadratic(double a, double b, double c)
{
    // A leading coefficient near zero would blow up the division, so such input is solved as the
    // linear equation bt + c = 0. Otherwise the root with the positive square root is taken: for
    // 1, -3, 2 that is (1 + 3) / 2 = 2.
    if (std::fabs(a) >= 0.00001)
    {
        const double discriminant = b * b - 4.0 * a * c;
        return discriminant >= 0.0 ? (std::sqrt(discriminant) - b) * 0.5 / a : b;
    }
    return std::fabs(b) > 0.00001 ? -c / b : b;
}

// Barycentric (u, v) of p in triangle a b c, in the plane that drops the normal's largest axis.
void Barycentric(const Vector3f& p, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& u, float& v)
{
    // Dropping the axis where the normal is largest keeps the projected triangle as wide as
    // possible, so det stays well away from zero unless the triangle itself is degenerate.
    const Vector3f n = Cross(b - a, c - a);
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    int i = 1, j = 2;  // drop x
    if (ay > ax && ay >= az)
        i = 0, j = 2;  // drop y
    else if (az > ax && az > ay)
        i = 0, j = 1;  // drop z
    // Indexing from x relies on Vector3f storing x, y and z as consecutive floats.
    const float* P = &p.x;
    const float* A = &a.x;
    const float* B = &b.x;
    const float* C = &c.x;
    const float e1i = A[i] - C[i], e1j = A[j] - C[j];
    const float e2i = B[i] - C[i], e2j = B[j] - C[j];
    const float pi = P[i] - C[i], pj = P[j] - C[j];
    const float det = e1i * e2j - e2i * e1j;
    // A triangle without area gives u = v = 0, which makes the caller put the full weight on
    // corner c.
    if (det == 0.0f)
    {
        u = v = 0.0f;
        return;
    }
    // u belongs to a, v to b, and c gets the rest. With a (0,0), b (1,0), c (0,1) and p
    // (0.25,0.25) in the plane, det is 1, u is 0.5 and v is 0.25, leaving 0.25 for c.
    u = (pi * e2j - e2i * pj) / det;
    v = (e1i * pj - pi * e1j) / det;
}
} // namespace

template<class TransferFunction>
void LightProbeVector::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(z, "z");
}

template<class TransferFunction>
void LightProbeCoefficients::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[27] = {"sh[0]",  "sh[1]",  "sh[2]",  "sh[3]",  "sh[4]",  "sh[5]",  "sh[6]",  "sh[7]",  "sh[8]",
                                           "sh[9]",  "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
                                           "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
    for (int i = 0; i < 27; ++i)
        transfer.Transfer(sh[i], kNames[i]);
}

template<class TransferFunction>
void Tetrahedron::Transfer(TransferFunction& transfer)
{
    static const char* const kIndices[4] = {"indices[0]", "indices[1]", "indices[2]", "indices[3]"};
    static const char* const kNeighbors[4] = {"neighbors[0]", "neighbors[1]", "neighbors[2]", "neighbors[3]"};
    static const char* const kMatrix[12] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13", "e20", "e21", "e22", "e23"};
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(indices[i], kIndices[i]);
    for (int i = 0; i < 4; ++i)
        transfer.Transfer(neighbors[i], kNeighbors[i]);
    // The matrix node exists just in the type tree, to group the twelve floats under one name; the
    // other transfers go straight through the elements.
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.BeginNode("matrix", "Matrix3x4f", matrix, 0);
    for (int i = 0; i < 12; ++i)
        transfer.Transfer(matrix[i], kMatrix[i]);
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.EndNode();
}

LightProbes::LightProbes(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

IMPLEMENT_OBJECT_SERIALIZE(LightProbes)

template<class TransferFunction>
void LightProbes::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    // The arrays hold plain numbers and no object references, so a remapping pass is finished
    // after the base class.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_BakedPositions, "bakedPositions", 1);
        // The large arrays may lie in the file's resource image (a count and an offset in the stream).
        if constexpr (TransferFunction::IsReading())
            transfer.GetCache().ActivateResourceImage(kResourceImage);
        transfer.Transfer(m_BakedCoefficients, "bakedCoefficients");
        if constexpr (TransferFunction::IsReading())
            transfer.GetCache().ActivateResourceImage(kResourceImage);
        transfer.Transfer(m_Tetrahedra, "tetrahedra", 1);
        // The check that follows a read has to wait for this last array, because it compares the
        // array sizes with one another.
        transfer.Transfer(m_HullRays, "hullRays", 1);
        if constexpr (TransferFunction::IsReading())
            Validate();
    }
}

template void LightProbes::Transfer(BinaryWriteTransfer& transfer);
template void LightProbes::Transfer(BinaryReadTransfer& transfer);
template void LightProbes::Transfer(PPtrRemapTransfer& transfer);
template void LightProbes::Transfer(TypeTreeTransfer& transfer);

// Emptying the four arrays together keeps their counts in agreement, so the cleared asset is
// itself valid.
void LightProbes::Clear()
{
    m_BakedPositions.clear();
    m_BakedCoefficients.clear();
    m_Tetrahedra.clear();
    m_HullRays.clear();
}

// Sizes are compared before any cell is looked at, and the scan ends at the first faulty corner
// slot. Empty data passes.
bool LightProbes::Validate()
{
    const int probes = GetProbeCount();
    const int tetrahedra = GetTetrahedronCount();
    const char* fault = nullptr;
    if (int(m_BakedCoefficients.size()) != probes)
        fault = "the coefficient count differs from the probe count";
    else if (int(m_HullRays.size()) != probes)
        fault = "the hull-ray count differs from the probe count";
    for (int t = 0; fault == nullptr && t < tetrahedra; ++t)
    {
        const Tetrahedron& cell = m_Tetrahedra[t];
        for (int i = 0; i < 4 && fault == nullptr; ++i)
        {
            const int index = cell.indices[i];
            // The fourth corner may be negative, which marks an outer cell; the first three must
            // name probes. With 5 probes, corners 0, 3, 4, -1 pass, while 0, -1, 4, 2 do not.
            if (index >= probes || (index < 0 && i < 3))
                fault = "a corner names no probe";
            if (cell.neighbors[i] < 0 || cell.neighbors[i] >= tetrahedra)
                fault = "a neighbour names no tetrahedron";
        }
    }
    if (fault == nullptr)
        return true;
    ErrorStringObject(Format("The light probes '%s' are corrupt (%s): they load empty.", GetName(), fault).c_str(), GetInstanceID());
    Clear();
    return false;
}

bool LightProbes::SetData(const dynamic_array<LightProbeVector>& positions, const dynamic_array<LightProbeCoefficients>& coefficients,
                          const dynamic_array<Tetrahedron>& tetrahedra, const dynamic_array<LightProbeVector>& hullRays)
{
    m_BakedPositions = positions;
    m_BakedCoefficients = coefficients;
    m_Tetrahedra = tetrahedra;
    m_HullRays = hullRays;
    return Validate();
}

void LightProbes::SetCoefficients(const float* data, int count)
{
    const int probes = GetProbeCount();
    // The count is in floats: 4 probes need exactly 108.
    if (data == nullptr || count != probes * 27)
    {
        ErrorString(Format("Number of coefficient sets (%i) has to be equal to current light probe count (%i).", count / 27, probes).c_str());
        return;
    }
    // Skipping initialisation is fine because the copy below overwrites every element; the flat
    // copy works since a coefficient set is 27 packed floats, 108 bytes.
    m_BakedCoefficients.resize_uninitialized(size_t(probes));
    if (probes > 0)
        std::memcpy(m_BakedCoefficients.data(), data, sizeof(float) * size_t(count));
}

// The index is not range-checked, so it must name an existing tetrahedron. A negative weight means
// that p lies outside the cell, and its slot tells the walk where to go.
void LightProbes::GetTetrahedronWeights(int index, const Vector3f& p, float weights[4], float& parameter) const
{
    const Tetrahedron& cell = m_Tetrahedra[index];
    const float* m = cell.matrix;
    if (cell.indices[3] >= 0)
    {
        // Inner cell: the 3x3 part of the matrix turns the offset from the fourth corner into
        // three weights, and the fourth is what is missing to a sum of 1. The matrix's last column
        // is not used here.
        const Vector3f d = p - ToVector(m_BakedPositions[cell.indices[3]]);
        weights[0] = m[0] * d.x + m[1] * d.y + m[2] * d.z;
        weights[1] = m[4] * d.x + m[5] * d.y + m[6] * d.z;
        weights[2] = m[8] * d.x + m[9] * d.y + m[10] * d.z;
        weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
        parameter = 0.0f;
        return;
    }
    const Vector3f v0 = ToVector(m_BakedPositions[cell.indices[0]]);
    const Vector3f v1 = ToVector(m_BakedPositions[cell.indices[1]]);
    const Vector3f v2 = ToVector(m_BakedPositions[cell.indices[2]]);
    const float side = Dot(p - v0, Cross(v1 - v0, v2 - v0));
    // Behind the hull face p belongs further inside. Weights 0, 0, 0, -1 make FindTetrahedron
    // choose neighbour 3.
    if (side < 0.0f)
    {
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        parameter = side;
        return;
    }
    // The matrix rows, last column included, give the polynomial's coefficients as functions of p,
    // in double precision for the solver. A fourth corner of -1 selects the cubic, other negative
    // values the quadratic.
    const double a = double(m[0]) * p.x + double(m[1]) * p.y + double(m[2]) * p.z + m[3];
    const double b = double(m[4]) * p.x + double(m[5]) * p.y + double(m[6]) * p.z + m[7];
    const double c = double(m[8]) * p.x + double(m[9]) * p.y + double(m[10]) * p.z + m[11];
    const float t = float(cell.indices[3] == -1 ? SolveCubic(a, b, c) : SolveQuadratic(a, b, c));
    // The hull triangle is pushed out by t along its corners' rays, and p is then weighted within
    // the moved triangle. There is no fourth probe, so that weight is 0.
    const Vector3f w0 = v0 + ToVector(m_HullRays[cell.indices[0]]) * t;
    const Vector3f w1 = v1 + ToVector(m_HullRays[cell.indices[1]]) * t;
    const Vector3f w2 = v2 + ToVector(m_HullRays[cell.indices[2]]) * t;
    float u, v;
    Barycentric(p, w0, w1, w2, u, v);
    weights[0] = u;
    weights[1] = v;
    weights[2] = 1.0f - u - v;
    weights[3] = 0.0f;
    parameter = t;
}

// With no tetrahedra the loop does not run and the weights stay unwritten, so callers must handle
// an empty set first.
int LightProbes::FindTetrahedron(int start, const Vector3f& p, float weights[4], float& parameter) const
{
    const int count = GetTetrahedronCount();
    int index = start >= 0 && start < count ? start : 0;
    // The step limit guarantees an end even if the walk goes round in a circle.
    for (int step = 0; step < count; ++step)
    {
        GetTetrahedronWeights(index, p, weights, parameter);
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            break;
        int next;
        // Leaves through the slot with the smallest weight: 0.7, -0.3, 0.4, 0.2 leads to neighbour
        // 1. On a tie for the smallest the later slot wins.
        if (weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3])
            next = 0;
        else if (weights[1] < weights[2] && weights[1] < weights[3])
            next = 1;
        else if (weights[2] < weights[3])
            next = 2;
        else
            next = 3;
        index = m_Tetrahedra[index].neighbors[next];
    }
    return index;
}

void GetInterpolatedLightProbe(const LightProbes& probes, const Vector3f& position, Renderer* renderer, float coefficients[27], int& index,
                               float weights[4], float& parameter)
{
    std::fill(coefficients, coefficients + 27, 0.0f);
    const int count = probes.GetTetrahedronCount();
    if (count == 0)
    {
        index = -1;
        std::fill(weights, weights + 4, 0.0f);
        return;
    }
    int start = index;
    // An index passed in by the caller takes precedence over the renderer's hint; without either,
    // the search starts at 0.
    if ((start < 0 || start >= count) && renderer != nullptr)
        start = renderer->GetLightProbeHint();
    const int found = probes.FindTetrahedron(start, position, weights, parameter);
    if (found < 0 || found >= count)
        return;
    // Storing the hint lets the next lookup for a renderer that has moved little begin close to
    // its goal.
    if (renderer != nullptr)
        renderer->SetLightProbeHint(found);
    index = found;
    const Tetrahedron& cell = probes.GetTetrahedra()[found];
    // An outer cell's fourth index is negative and must not be used to read a probe.
    const int corners = cell.indices[3] >= 0 ? 4 : 3;
    for (int i = 0; i < corners; ++i)
    {
        const LightProbeCoefficients& source = probes.GetCoefficients()[cell.indices[i]];
        for (int k = 0; k < 27; ++k)
            coefficients[k] += weights[i] * source.sh[k];
    }
}

void RegisterLightProbesClassID()
{
    RegisterClassCallbacks(LightProbes::kClassID, [] { RegisterEngineClass<LightProbes>(); }, nullptr, nullptr, nullptr);
}
