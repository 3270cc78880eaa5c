/*
 * Builds one camera-dependent quad of four vertices per particle for the billboard, stretched,
 * horizontal and vertical modes. BuildParticleRenderConstants first works out what all particles
 * of a draw share: matrices, size limit, sheet tiles, quad axes and normal terms.
 * GenerateParticleQuads then takes these with the draw values and lays out the corners in view
 * space, while normals are turned back through the inverse view. The output needs room for four
 * vertices per particle in the range, and the returned pointer is where the next range continues.
 */
#include "Runtime/Particles/ParticleSystem/ParticleQuadGeometry.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Particles/ParticleSystem/ParticleDrawValues.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystem/ParticleSystemUtils.h"

namespace
{
constexpr float kDegreesToRadiansForNormals = 0.0174533f;
constexpr float kQuarterTurn = 0.785398f;
constexpr float kBillboardCornerScale = 0.70710677f;

// Vectors too short to normalise become zero instead of being divided by a tiny length.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > kParticleShortVector ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}

struct SheetCoordinates
{
    float uL, uR, vB, vT;
};

// Rows count down from the top of the texture, where v is 1. On a sheet of 4 x 2 tiles, frame 5 is
// row 1, column 1: u runs from 0.25 to 0.5 and v from 0 to 0.5. tilesX must be at least 1, which
// BuildParticleRenderConstants ensures.
SheetCoordinates FrameCoordinates(const ParticleRenderConstants& c, uint32_t frame)
{
    const uint32_t tilesX = uint32_t(c.tilesX);
    const uint32_t row = frame / tilesX;
    const uint32_t col = frame - row * tilesX;
    SheetCoordinates s;
    s.uL = float(col) * c.tileWidth;
    s.uR = s.uL + c.tileWidth;
    s.vB = (1.0f - c.tileHeight) - float(row) * c.tileHeight;
    s.vT = s.vB + c.tileHeight;
    return s;
}

void WriteVertex(ParticleQuadVertex& v, const Vector3f& position, const Vector3f& normal, ColorRGBA32 color, float u, float vv,
                 float u2, float v2, float blend)
{
    v.position = position;
    v.normal = normal;
    v.color = color;
    v.uv = Vector2f(u, vv);
    // The tangent slot carries the next frame's UV and the blend weight, not a direction.
    v.tangent[0] = u2;
    v.tangent[1] = v2;
    v.tangent[2] = blend;
    v.tangent[3] = 0.0f;
}
} // namespace

void BuildParticleRenderConstants(ParticleRenderConstants& out, const ParticleQuadSettings& settings, const Matrix4x4f& view,
                                  const Matrix4x4f& simulation, float nearPlaneWidth, bool orthographic, float nearClip,
                                  const Vector3f& cameraVelocity, int tilesX, int tilesY, bool hasSheet)
{
    out.viewMatrix = view;
    out.modelView = view * simulation;
    Matrix4x4f::InvertAffine(view, out.inverseView);
    // The size limit is later read as z * sizeFactor + sizeBias. View-space z is negative in front
    // of the camera, so the negative factor gives a limit that grows with distance: a near plane
    // width of 1, a maximum of 0.5 and a near clip of 0.5 give -1, hence 10 at z = -10. An
    // orthographic view has the same limit at any depth.
    if (orthographic)
        out.sizeFactor = 0.0f, out.sizeBias = nearPlaneWidth * settings.maxParticleSize;
    else
        out.sizeFactor = -(nearPlaneWidth * settings.maxParticleSize) / nearClip, out.sizeBias = 0.0f;
    out.cameraVelocity = view.MultiplyVector3(cameraVelocity);
    out.tilesX = std::max(tilesX, 1);
    out.tilesY = std::max(tilesY, 1);
    out.tileCount = float(out.tilesX) * float(out.tilesY);
    out.tileWidth = 1.0f / float(out.tilesX);
    out.tileHeight = 1.0f / float(out.tilesY);
    out.hasSheet = hasSheet;

    Vector3f r(-1.0f, 0.0f, 0.0f), u(0.0f, 0.0f, 1.0f);
    if (settings.renderMode == kParticleRenderVertical)
    {
        // r has no Y part and u is world Y, so the quad stays upright however the camera pitches.
        // If the X and Z parts of v both vanish, r becomes zero.
        const Vector3f v = view.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
        r = NormalizedOrZero(Vector3f(v.z, 0.0f, -v.x));
        u = Vector3f(0.0f, 1.0f, 0.0f);
    }
    out.axisR = view.MultiplyVector3(r);
    out.axisU = view.MultiplyVector3(u);

    // normalDirection blends by angle: 0 gives cos 1 and sin 0, so normals follow the corners; 1
    // gives about cos 0 and sin 1, so all corners share the flat normal.
    const float a = settings.normalDirection * 90.0f * kDegreesToRadiansForNormals;
    // Billboard corner directions have length sqrt(2), and this factor brings them back to unit
    // length.
    const float k = settings.renderMode == kParticleRenderBillboard ? kBillboardCornerScale : 1.0f;
    out.cornerNormalFactor = std::cos(a) * k;
    Vector3f n(0.0f, 0.0f, 1.0f);
    if (settings.renderMode == kParticleRenderHorizontal || settings.renderMode == kParticleRenderVertical)
        n = view.MultiplyVector3(NormalizedOrZero(Cross(out.axisR, out.axisU)));
    out.flatNormal = out.inverseView.MultiplyVector3(n * std::sin(a));
}

ParticleQuadVertex* GenerateParticleQuads(ParticleQuadVertex* out, const ParticleRenderConstants& c, const ParticleQuadSettings& settings,
                                          const ParticleSystemParticles& particles, const ParticleDrawValues& values, size_t first,
                                          size_t end)
{
    const int mode = settings.renderMode;
    // A mode outside this range writes nothing and returns out unchanged.
    if (mode < kParticleRenderBillboard || mode > kParticleRenderVertical)
        return out;
    const bool sheet = c.hasSheet && values.hasSheetIndex;
    auto cornerNormal = [&](const Vector3f& d) { return c.flatNormal + c.inverseView.MultiplyVector3(d * c.cornerNormalFactor); };
    for (size_t i = first; i < end; ++i)
    {
        const Vector3f p = c.modelView.MultiplyPoint3(particles.position[i]);
        const float drawSize = values.size[i];
        const float s = std::min(drawSize, p.z * c.sizeFactor + c.sizeBias);
        const float h = s * 0.5f;

        SheetCoordinates now{0.0f, 1.0f, 0.0f, 1.0f}, next = now;
        float blend = 0.0f;
        if (sheet)
        {
            const float x = values.sheetIndex[i] * c.tileCount;
            // Converting a float of 2^32 or more to uint32_t is undefined, so x is capped at the
            // largest float below that. With 8 tiles, a sheet index of 0.3 gives x = 2.4: frame 2,
            // blended 0.4 towards frame 3.
            const uint32_t frame = x > 0.0f ? uint32_t(std::min(x, 4294967040.0f)) : 0u;
            blend = x - float(frame);
            now = FrameCoordinates(c, frame);
            next = FrameCoordinates(c, frame + 1);
        }
        const ColorRGBA32 color = values.color[i];

        Vector3f corners[4];
        Vector3f normals[4];
        if (mode == kParticleRenderStretched)
        {
            const Vector3f velocity = particles.velocity[i] + particles.animatedVelocity[i];
            // Both velocities must be in view space here; the constants already hold the camera's
            // that way.
            const Vector3f dv = c.modelView.MultiplyVector3(velocity) - c.cameraVelocity * settings.cameraVelocityScale;
            Vector3f tail = p;
            Vector3f side(1.0f, 0.0f, 0.0f);
            const float speedSquared = SqrMagnitude(dv);
            // Below this speed the tail stays at p, so the quad has no length and covers no area.
            if (speedSquared > kParticleShortVector)
            {
                // Multiplied by the speed, q gives a tail length of velocityScale * speed +
                // lengthScale * size. Speed 4, scales 0.5 and 2 and size 1 give q = 1 and a tail 4
                // units behind. The length takes the unlimited draw size; the limit affects the
                // width alone.
                const float q = settings.velocityScale + settings.lengthScale * drawSize / std::sqrt(speedSquared);
                tail = p - dv * q;
                // These are the X and Y parts of the cross product of tail and p, which is
                // perpendicular to the plane through the eye and the streak, so the width appears
                // square to the streak on screen. If the streak points straight at the eye they
                // are zero, and the quad collapses to a line.
                const Vector3f across(p.z * tail.y - p.y * tail.z, p.x * tail.z - p.z * tail.x, 0.0f);
                const float length = Magnitude(across);
                side = length > 0.0f ? across / length : Vector3f(0.0f, 0.0f, 0.0f);
            }
            corners[0] = p + side * h;
            corners[1] = tail + side * h;
            corners[2] = tail - side * h;
            corners[3] = p - side * h;
            const Vector3f term = c.inverseView.MultiplyVector3(side * c.cornerNormalFactor);
            normals[0] = normals[1] = c.flatNormal + term;
            normals[2] = normals[3] = c.flatNormal - term;
        }
        else
        {
            Vector3f d0, d1;
            if (mode == kParticleRenderBillboard)
            {
                const float cs = std::cos(particles.rotation[i]), sn = std::sin(particles.rotation[i]);
                // At rotation 0 these are (-1, 1) and (1, 1), the upper left and upper right
                // corners, so h gives a side of s.
                d0 = Vector3f(sn - cs, sn + cs, 0.0f);
                d1 = Vector3f(sn + cs, cs - sn, 0.0f);
            }
            else
            {
                // The quarter turn puts the corners on the diagonals between the two axes. With
                // unit axes the directions have length 1, so their normals need no extra scale.
                const float theta = particles.rotation[i] + kQuarterTurn;
                const float cs = std::cos(theta), sn = std::sin(theta);
                d0 = c.axisR * cs + c.axisU * sn;
                d1 = c.axisU * cs - c.axisR * sn;
            }
            // Opposite corners are negations of each other, so two directions describe the quad.
            const Vector3f d[4] = {d0, d1, d0 * -1.0f, d1 * -1.0f};
            for (int k = 0; k < 4; ++k)
            {
                corners[k] = p + d[k] * h;
                normals[k] = cornerNormal(d[k]);
            }
        }
        // The UVs follow the corner order upper left, upper right, lower right, lower left;
        // changing one order without the other would twist the image.
        WriteVertex(out[0], corners[0], normals[0], color, now.uL, now.vT, next.uL, next.vT, blend);
        WriteVertex(out[1], corners[1], normals[1], color, now.uR, now.vT, next.uR, next.vT, blend);
        WriteVertex(out[2], corners[2], normals[2], color, now.uR, now.vB, next.uR, next.vB, blend);
        WriteVertex(out[3], corners[3], normals[3], color, now.uL, now.vB, next.uL, next.vB, blend);
        out += 4;
    }
    return out;
}
