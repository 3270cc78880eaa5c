#include "Runtime/Mono/MonoTestSupport.h"

using Matrix4x4Bindings = ScriptingTest;

// Access with the checked row and column setters, products and transforms, the natives (inverse,
// transpose, identity test, TRS, projections), equality, hash and text forms.
TEST_F(Matrix4x4Bindings, ScriptTableMatches)
{
    EXPECT_EQ(InvokeForString("VezerTests.Matrix4x4Table:Mismatches()", nullptr), "");
}
