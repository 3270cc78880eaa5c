// Fonts and text meshes from scripts: the texture-rebuild callback once per request, glyph queries,
// the colour clamp, a script-made static font.
#include "Runtime/ExportGenerated/FontBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/Filters/Misc/TextGeneratorCache.h"
#include "Runtime/Filters/Misc/TextTestSupport.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "ScriptDeviceTestSupport.h"
#include "Common/CountInText.h"

namespace
{
class ScriptTextTest : public ScriptHostTest
{
protected:
    // Runs a script method with one engine object, or with no argument at all when the object is
    // null. The name must carry the matching parameter list, as in "Rebuild(VezerEngine.Font)" or
    // "StaticFont()".
    std::string Call(const char* method, Object* argument, std::string& log)
    {
        void* args[] = {argument != nullptr ? ObjectToManagedWrapper(argument) : nullptr};
        return CallQuietly(std::string("VezerTests.TextCalls:") + method, argument != nullptr ? args : nullptr, log);
    }
};
} // namespace

TEST_F(ScriptTextTest, AGrownTextureCallsTheScriptOnceAndKeepsTheGlyphsInUse)
{
    Font* font = TextTest::MakeDynamicFont(TextTest::kDejaVuSans, 16);
    std::string log;
    EXPECT_EQ("1;True,90,40,True;True;Hello", Call("Rebuild(VezerEngine.Font)", font, log)) << log;
    // An exact count, so that a second callback for the same request fails the test.
    EXPECT_EQ(1, CountInText(log, "font texture rebuilt")) << log;
    // The callback count means something only if the texture did grow, here past 256 x 256 =
    // 65,536 texels.
    EXPECT_GT(font->m_TexWidth * font->m_TexHeight, 256u * 256u);
    ClearTextGeneratorCache();
}

TEST_F(ScriptTextTest, TextMeshPropertiesConvertAsScriptsSeeThem)
{
    Font* font = TextTest::MakeBoxFont();
    std::string log;
    EXPECT_EQ("255,0,128,0;LowerRight,Center,0.5,False;True", Call("Properties(VezerEngine.Font)", font, log)) << log;
    ClearTextGeneratorCache();
}

TEST_F(ScriptTextTest, ScriptsMakeStaticFontsFromGlyphRecords)
{
    std::string log;
    EXPECT_EQ("Made;True,7,-9,True;1,65;True,False;0", Call("StaticFont()", nullptr, log)) << log;
    // Setting the names of a static font raises nothing into the string above: the refusal is only
    // logged.
    EXPECT_NE(std::string::npos, log.find("Font.names can only be set for dynamic fonts.")) << log;
}
