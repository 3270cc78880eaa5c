/*
 * Saves and restores matrices between depth 1 and 16. Push does not write the new top slot, so Top
 * is the saved matrix again only after the pop.
 */
#include "Runtime/GfxDevice/MatrixStack.h"

#include "Runtime/Utilities/LogAssert.h"

void MatrixStack::Init()
{
    m_Depth = 1;
    m_Matrices[0].SetIdentity();
}

void MatrixStack::Push(const Matrix4x4f& matrix)
{
    if (m_Depth >= kMaxDepth)
    {
        ErrorString("Matrix stack full depth reached");
        return;
    }
    m_Matrices[m_Depth - 1] = matrix;
    ++m_Depth;
}

void MatrixStack::Pop()
{
    if (m_Depth <= 1)
    {
        ErrorString("Matrix stack empty");
        return;
    }
    --m_Depth;
}
