// Render and lightmap settings and skyboxes from scripts, over managers of their own: fog, ambient
// light, strengths and the sky material read back; lightmaps as LightmapData objects, a null element
// refused before anything changes, the mode, the baked colour space that stays, and dead skyboxes.
#include "Runtime/ExportGenerated/RenderSettingsBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ScriptSettingsTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_SavedRender = GetManagerInSlot(kRenderSettingsSlot);
        m_SavedLightmaps = GetManagerInSlot(kLightmapSettingsSlot);
        m_Render = static_cast<RenderSettings*>(CreateObjectOfClass(kClassRenderSettings, 0, kMemBaseObject, kCreateObjectDefault));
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
    EXPECT_EQ(m_Render->GetFogMode(), 1);
    EXPECT_FLOAT_EQ(m_Render->GetLinearFogEnd(), 30.0f);
}

TEST_F(ScriptSettingsTest, LightmapsAreReplacedWholeOrNotAtAll)
{
    std::string log;
    EXPECT_EQ(Call("Lightmaps()", log), "2,True,True,True,True;NullReferenceException|(null),2;0;2,True,True") << log;
    EXPECT_EQ(m_Lightmaps->GetLightmapsMode(), 2);
}
