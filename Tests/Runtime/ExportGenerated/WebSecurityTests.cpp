// Assemblies from bytes load only when signed by a pinned key; the build writes the signed test
// assemblies and their keys into TestData/SignedAssemblies.
#include <gtest/gtest.h>

#include <string>

#include "Runtime/Mono/MonoTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
std::string SignedAssembliesFolder() { return std::string(VEZER_BUILD_DIR) + "/TestData/SignedAssemblies"; }
} // namespace

// One test: the domain is the binary's, and the refusals are checked before the trusted image loads.
TEST_F(ScriptingTest, WebSecurityLoadsOnlyWhatVerifiesAgainstAPinnedKey)
{
    void* args[] = {NewManagedString(SignedAssembliesFolder().c_str())};
    EXPECT_EQ(InvokeForString("VezerTests.WebSecurityCalls:RefusedImagesStayOutOfTheDomain(string)", args), "");
    EXPECT_EQ(InvokeForString("VezerTests.WebSecurityCalls:TrustedImageLoadsAndIsListed(string)", args), "");
}

TEST_F(ScriptingTest, WebSecurityHelpers) { EXPECT_EQ(InvokeForString("VezerTests.WebSecurityCalls:Helpers()", nullptr), ""); }
