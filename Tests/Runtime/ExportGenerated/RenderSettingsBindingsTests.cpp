// Render and lightmap settings and skyboxes from scripts, over managers of their own: fog, ambient
// light, strengths and the sky material read back; lightmaps as LightmapData objects, a null element
// refused before anything changes, the mode, the baked colour space that stays, and dead skyboxes;
// light probes, occlusion areas and portals, and vertex lights set up by a script.
#include "Runtime/ExportGenerated/RenderSettingsBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
// The fixture puts fresh render and lightmap settings into the process-wide manager slots for the
// length of a test, so scripts change these and not the ones found there.
class ScriptSettingsTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_SavedRender = GetManagerInSlot(kRenderSettingsSlot);
        m_SavedLightmaps = GetManagerInSlot(kLightmapSettingsSlot);
        m_Render = static_cast<RenderSettings*>(CreateObjectOfClass(kClassRenderSettings, 0, kMemBaseObject, kCreateObjectDefault));
        // Both objects are reset before they enter their slots, so no lookup through a slot meets
        // one without its defaults.
        m_Render->Reset();
        m_Lightmaps = static_cast<LightmapSettings*>(CreateObjectOfClass(kClassLightmapSettings, 0, kMemBaseObject, kCreateObjectDefault));
        m_Lightmaps->Reset();
        SetManagerInSlot(kRenderSettingsSlot, m_Render);
        SetManagerInSlot(kLightmapSettingsSlot, m_Lightmaps);
    }
    void TearDown() override
    {
        // The scene's fog state outlives the settings object: it goes back to none.
        m_Render->SetUseFog(false);
        // The slots get their former managers back before the test's own are destroyed; the other
        // order would leave them pointing at dead objects for a while.
        SetManagerInSlot(kRenderSettingsSlot, m_SavedRender);
        SetManagerInSlot(kLightmapSettingsSlot, m_SavedLightmaps);
        DestroyObjectNow(m_Render);
        DestroyObjectNow(m_Lightmaps);
        ScriptHostTest::TearDown();
    }
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.SettingsCalls:") + method, nullptr, log);
    }

    Object* m_SavedRender = nullptr;
    Object* m_SavedLightmaps = nullptr;
    RenderSettings* m_Render = nullptr;
    LightmapSettings* m_Lightmaps = nullptr;
};
} // namespace

TEST_F(ScriptSettingsTest, FogAmbientStrengthsAndSkiesReadBack)
{
    std::string log;
    EXPECT_EQ(Call("Render()", log), "True,Linear,0.75,0.125,2,30,0.25,0.75,0.5;True,True;True,NullReferenceException|") << log;
    // Reading the manager natively shows that the script's values reached it and were not just
    // echoed: mode 1 is what the script prints as "Linear", and 30 is the fog end.
    EXPECT_EQ(m_Render->GetFogMode(), 1);
    EXPECT_FLOAT_EQ(m_Render->GetLinearFogEnd(), 30.0f);
}

TEST_F(ScriptSettingsTest, LightmapsAreReplacedWholeOrNotAtAll)
{
    std::string log;
    // The count is still 2 after the exception, so the refused array replaced nothing.
    EXPECT_EQ(Call("Lightmaps()", log), "2,True,True,True,True;NullReferenceException|(null),2;0;2,True,True") << log;
    EXPECT_EQ(m_Lightmaps->GetLightmapsMode(), 2);
}

TEST_F(ScriptSettingsTest, LightProbesCopyOutAndRefuseArraysOfTheWrongLength)
{
    auto* probes = static_cast<LightProbes*>(CreateObjectOfClass(kClassLightProbes, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_NE(probes, nullptr);
    probes->Reset();
    dynamic_array<LightProbeVector> positions;
    dynamic_array<LightProbeVector> rays;
    // Two probes lie at x = 0 and x = 1.5. Positions, coefficients and rays all have two elements,
    // one per probe.
    positions.push_back(LightProbeVector{0.0f, 0.0f, 0.0f});
    positions.push_back(LightProbeVector{1.5f, 0.0f, 0.0f});
    rays.push_back(LightProbeVector{0.0f, 1.0f, 0.0f});
    rays.push_back(LightProbeVector{0.0f, 1.0f, 0.0f});
    dynamic_array<LightProbeCoefficients> coefficients;
    coefficients.resize_initialized(2);
    // A probe has 9*3 = 27 coefficients, so two probes give the 54 that the script reports. The
    // first probe is all zero and the second rises by 0.5 per index, so reading from the wrong
    // probe or index changes the result.
    for (int i = 0; i < 27; ++i)
    {
        coefficients[0].sh[i] = 0.0f;
        coefficients[1].sh[i] = float(i) * 0.5f;
    }
    // The tetrahedra are left empty, and the data must be accepted for the rest of the test to
    // mean anything.
    ASSERT_TRUE(probes->SetData(positions, coefficients, dynamic_array<Tetrahedron>(), rays));
    // Scripts reach the probes through the lightmap settings, so they are attached before the
    // call.
    m_Lightmaps->SetLightProbes(probes);
    std::string log;
    EXPECT_EQ(Call("Probes()", log),
              "2,2,1.5,54,0.5;ArgumentException|Coefficients array must have probeCount*9*3 elements,0.5;7;"
              "ArgumentException|Coefficients array must have 9*3 elements,0")
        << log;
    // Coefficient 1 of the second probe starts as 1 * 0.5 = 0.5 and still reads 0.5 after the
    // array of the wrong length is refused. The 7 written later has to arrive in the native
    // object.
    EXPECT_FLOAT_EQ(probes->GetCoefficients()[1].sh[1], 7.0f);
    // The settings let go of the probes before these are destroyed, so no reference to a dead
    // object remains.
    m_Lightmaps->SetLightProbes(nullptr);
    DestroyObjectNow(probes);
}

TEST_F(ScriptSettingsTest, OcclusionAreasAndPortalsFromScripts)
{
    std::string log;
    EXPECT_EQ(Call("Occlusion()", log), "2,6;True,False;NullReferenceException|,NullReferenceException|") << log;
}

// Vertex lights are checked in the state of the ES 1.1 device, so these tests use that fixture and
// not the settings one.
class ScriptVertexLightsTest : public ScriptES11Test
{
protected:
    bool LightOn(GLenum light) const
    {
        GLint on = 0;
        m_GL.GetIntegerv(light, &on);
        return on != 0;
    }
    // The call takes the address of a boolean, in the runtime's own type. Both the value and the
    // array are static so that they outlive this function; the next call overwrites them, so a
    // result must be used before another is requested.
    static void** Off(bool off)
    {
        static MonoBoolean value;
        static void* args[] = {&value};
        value = off ? 1 : 0;
        return args;
    }
};

TEST_F(ScriptVertexLightsTest, NullElementsTakeNoDeviceLightAndANullArrayTurnsThemOff)
{
    std::string log;
    // Light 0 is on and light 1 is off afterwards: a null element does not use up a device light.
    EXPECT_EQ(CallQuietly("VezerTests.SettingsCalls:VertexLights(bool)", Off(false), log), "on") << log;
    EXPECT_TRUE(LightOn(GL_LIGHT0));
    EXPECT_FALSE(LightOn(GL_LIGHT1));
    // This call starts from the lit state left by the first one. Run alone, it could not show that
    // a null array turns a light off.
    EXPECT_EQ(CallQuietly("VezerTests.SettingsCalls:VertexLights(bool)", Off(true), log), "off") << log;
    EXPECT_FALSE(LightOn(GL_LIGHT0));
}
