#pragma once

// A fixed-depth stack of 4x4 matrices that saves and restores device matrices. Push saves into the
// slot current before the push, so after the matching pop Top is exactly the pushed matrix.

#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

class MatrixStack
{
public:
    static constexpr int kMaxDepth = 16;

    MatrixStack() { Init(); }

    // Depth 1 with the identity in slot 0.
    void Init();
    // Below the full depth: the matrix goes into slot depth - 1 and the depth grows; at the full
    // depth an error is logged and nothing changes.
    void Push(const Matrix4x4f& matrix);
    // Above depth 1: the depth shrinks; otherwise an error is logged.
    void Pop();
    const Matrix4x4f& Top() const { return m_Matrices[m_Depth - 1]; }
    int GetDepth() const { return m_Depth; }

private:
    Matrix4x4f m_Matrices[kMaxDepth];
    int32_t m_Depth = 1;
};
