// Lights, projectors and lens flares from scripts: the setters' clamps and follow-up, the shadow
// values until the next check, cookies by class and shape, the legacy members, the pixel light
// count shared with the quality settings, the lights found by type and layer, a projector's
// material by class, and dead components.
#include "Runtime/ExportGenerated/LightBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "ScriptDeviceTestSupport.h"

namespace
{
class ScriptLightTest : public ScriptHostTest
{
protected:
    // Quality settings of their own, for the pixel light count.
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        m_SavedQuality = GetManagerInSlot(kQualitySettingsSlot);
        m_Quality = static_cast<QualitySettings*>(CreateObjectOfClass(kClassQualitySettings, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInSlot(kQualitySettingsSlot, m_Quality);
    }
    void TearDown() override
    {
        SetManagerInSlot(kQualitySettingsSlot, m_SavedQuality);
        DestroyObjectNow(m_Quality);
        ScriptHostTest::TearDown();
    }
    static std::string Call(const char* method, std::string& log)
    {
        return CallQuietly(std::string("VezerTests.LightCalls:") + method, nullptr, log);
    }

    Object* m_SavedQuality = nullptr;
    QualitySettings* m_Quality = nullptr;
};
} // namespace

TEST_F(ScriptLightTest, SettersClampAndShadowValuesWaitForTheConsistencyCheck)
{
    std::string log;
    EXPECT_EQ(Call("Settings()", log),
              "8,0,0,179,1;20,0,9,10,1,5,0.25;0.5,Soft,ForceVertex,True,16;0,0,True;True,True,True;3,3;"
              "NullReferenceException|,NullReferenceException|")
        << log;
    EXPECT_NE(log.find("Spotlight cookies must be square (width and height must be equal)"), std::string::npos) << log;
}

TEST_F(ScriptLightTest, LightsAreFoundByTypeAndLayerAmongTheActiveOnes)
{
    std::string log;
    EXPECT_EQ(Call("Found()", log), "A ;B ;;1") << log;
}

TEST_F(ScriptLightTest, ProjectorsAndLensFlaresKeepTheirValuesAndOnlyMaterialsAsMaterial)
{
    std::string log;
    EXPECT_EQ(Call("Effects()", log), "0.5,50,45,2,True,3,32;True,True;2.5,0.25,True,True;NullReferenceException|,NullReferenceException|")
        << log;
}
