#pragma once

// The billboard images of a terrain's tree prototypes, each in its own horizontal strip (area) of
// one texture, the "Tree Imposter Texture", 256 texels high and at most 2048 wide. A hidden,
// disabled, orthographic "Imposter Camera" draws every prototype into its area from the current
// camera's direction, and again only when the view turns by 0.1 degree or more or the texture lost
// its surfaces. Without render textures or vertex programs there is neither texture nor camera and
// the renderer draws no billboards. Main thread, inside the tree renderer's render.

#include <limits>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

class Camera;
class RenderTexture;
class TreeDatabase;
struct TreePrototypeData;

class TreeImposter
{
public:
    static constexpr int kAreaHeight = 256;
    static constexpr int kMaxWidth = 2048;
    // A turn of at least this many radians (0.1 degree) draws the images again.
    static constexpr float kMinTurn = 0.0017453292f;

    // Areas of prototypes of the given aspect ratios (each counted at most 1): widths in proportion
    // to 256 x ratio + 1, a texel's margin either side, over the power of two nearest their sum
    // (the larger one at a tie, at most 2048); the texture width.
    static int LayOutAreas(const std::vector<float>& aspectRatios, std::vector<Rectf>& areas);
    // Whether a camera at pitch and yaw (radians) needs the images drawn again after the last
    // angles (+infinity: always); differences wrap into (-pi, pi].
    static bool NeedsRedraw(float lastPitch, float lastYaw, float pitch, float yaw);
    // From a pitch in radians: the pitch term 1 - cos(pitch) and the squash factor, smoothly from
    // 0.1 at 40 degrees up or down to 1 at 90.
    static void GetSquashParameters(float pitch, float& pitchTerm, float& squashFactor);
    // Render textures are enabled and the device runs vertex programs.
    static bool IsSupportedByDevice();

    // No database: no areas, no texture (the pure rules alone).
    TreeImposter() = default;
    // Lays out the areas of the database's prototypes and, when supported, makes the texture and
    // the camera.
    explicit TreeImposter(const TreeDatabase& database);
    ~TreeImposter();
    TreeImposter(const TreeImposter&) = delete;
    TreeImposter& operator=(const TreeImposter&) = delete;

    // Draws the images again when the camera turned or the texture lost its surfaces, then makes
    // the camera that was current before current again.
    void Update(Camera& camera);

    // Both angles +infinity: the next update draws the images again.
    void Invalidate()
    {
        m_LastPitch = std::numeric_limits<float>::infinity();
        m_LastYaw = std::numeric_limits<float>::infinity();
    }
    float GetLastPitch() const { return m_LastPitch; }
    float GetLastYaw() const { return m_LastYaw; }
    // The squash values of the stored pitch (the pitch term 0 and factor 1 before any update).
    void GetSquashParameters(float& pitchTerm, float& squashFactor) const;

    bool IsSupported() const { return m_Supported; }
    RenderTexture* GetTexture() const { return m_Texture; }
    Camera* GetCamera() const { return m_Camera; }
    const std::vector<Rectf>& GetAreas() const { return m_Areas; }
    // The prototype's area, or an empty one past the list.
    Rectf GetArea(int prototype) const;
    // The imposter camera's camera-to-world matrix at the last redraw: its columns 0, 1, 2 are the
    // billboards' right, up and front axes.
    const Matrix4x4f& GetCameraToWorld() const { return m_CameraToWorld; }

private:
    void RenderPrototype(const TreePrototypeData& prototype, const Rectf& area);

    const TreeDatabase* m_Database = nullptr;
    std::vector<Rectf> m_Areas;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    bool m_Supported = false;
    float m_LastPitch = std::numeric_limits<float>::infinity();
    float m_LastYaw = std::numeric_limits<float>::infinity();
    Matrix4x4f m_CameraToWorld = Matrix4x4f::identity();
};
