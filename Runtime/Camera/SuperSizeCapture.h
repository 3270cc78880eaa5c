#pragma once

// A screenshot larger than the screen, as tiles of the same size: before the tiles the on-screen
// cameras' projections are remembered, each tile renders every camera with its projection moved by
// a sub-pixel step, and the end puts the projections back.

#include "Runtime/Math/Matrix4x4.h"

#include <vector>

class SuperSizeCapture
{
public:
    void Begin();
    // Tile (u, v) of superSize x superSize: the cameras shifted by ((u + 0.5) / superSize - 0.5,
    // (v + 0.5) / superSize - 0.5) pixels, then the frame's camera passes.
    void RenderTile(int u, int v, int superSize);
    void End();

    // The projection moved by (dx, dy) pixels of a viewport width x height.
    static Matrix4x4f ShiftProjection(const Matrix4x4f& projection, float dx, float dy, float width, float height);

private:
    struct Saved
    {
        int camera;
        bool implicit;
        Matrix4x4f projection;
    };
    std::vector<Saved> m_Saved;
};
