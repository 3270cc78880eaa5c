// The matrix stack: its depth limits and that a pop returns what the matching push saved.
#include "Common/ConsoleOutput.h"
#include "Runtime/GfxDevice/MatrixStack.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
Matrix4x4f Filled(float value)
{
    Matrix4x4f matrix;
    for (float& element : matrix.m_Data)
        element = value;
    return matrix;
}

// Compares bytes, so 0.0 and -0.0 would count as different.
bool Same(const Matrix4x4f& a, const Matrix4x4f& b)
{
    return std::memcmp(a.m_Data, b.m_Data, sizeof(a.m_Data)) == 0;
}

Matrix4x4f Identity()
{
    Matrix4x4f matrix;
    matrix.SetIdentity();
    return matrix;
}
} // namespace

TEST(MatrixStack, PopReturnsThePushedMatricesInReverseOrder)
{
    MatrixStack stack;
    stack.Push(Filled(1));
    stack.Push(Filled(2));
    // A new stack already holds one entry, so two pushes make three. Push stores its matrix in the
    // slot that a later Pop uncovers, which is why one Pop shows the 2 and not the 1.
    EXPECT_EQ(3, stack.GetDepth());
    stack.Pop();
    EXPECT_TRUE(Same(Filled(2), stack.Top()));
    stack.Pop();
    EXPECT_TRUE(Same(Filled(1), stack.Top()));
}

TEST(MatrixStack, FifteenPushesFitAndTheSixteenthIsRefused)
{
    MatrixStack stack;
    {
        // This capture ends with its block, so the single message counted below can only come from
        // the sixteenth push.
        ConsoleOutput output;
        for (int i = 0; i < 15; ++i)
            stack.Push(Filled(float(i)));
        EXPECT_FALSE(output.Contains("Matrix stack full depth reached"));
    }
    ConsoleOutput output;
    stack.Push(Filled(99));
    EXPECT_EQ(1, output.Count("Matrix stack full depth reached"));
    EXPECT_EQ(MatrixStack::kMaxDepth, stack.GetDepth());
    stack.Pop();
    EXPECT_TRUE(Same(Filled(14), stack.Top())) << "the refused push overwrote a slot";
}

TEST(MatrixStack, PopOnAFreshStackIsRefusedAndKeepsTheIdentity)
{
    MatrixStack stack;
    ConsoleOutput output;
    stack.Pop();
    EXPECT_TRUE(output.Contains("Matrix stack empty"));
    EXPECT_EQ(1, stack.GetDepth());
    EXPECT_TRUE(Same(Identity(), stack.Top()));

    // The push replaces the identity in the bottom slot, so Init has to write it again as well as
    // set the depth back to one.
    stack.Push(Filled(3));
    stack.Init();
    EXPECT_EQ(1, stack.GetDepth());
    EXPECT_TRUE(Same(Identity(), stack.Top()));
}
