// The widget toolkit's base: the fast list, the math and object helpers, widgets, the batch
// drawer, panels over frames and the update manager in real time.
#include "GameScriptTest.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

#include <string>

namespace
{
class WidgetToolkitTest : public GameScriptTest
{
protected:
    void SetUp() override
    {
        GameScriptTest::SetUp();
        if (HasFatalFailure())
            return;
        // The toolkit adds its panels, drawers and update manager at run time, as the data
        // builder's list of run-time scripts lets it in the player.
        for (const char* script : {"UIWidgetPanel", "UIBatchDrawer", "UpdateManager"})
            ASSERT_NE(GameScript(script), nullptr) << script;
        for (const char* script : {"TestQuadWidget", "DeactivationRecorder", "UpdateCallbackOwner"})
            ASSERT_NE(GameTestScript(script), nullptr) << script;
        // A shader map of the test's own, so that the drawer finds the clip and pre-pass shaders
        // the tables make by name.
        m_SavedMapper = GetManagerInSlot(kScriptMapperSlot);
        m_Mapper = static_cast<ScriptMapper*>(NewTestObject(kClassScriptMapper));
        SetManagerInSlot(kScriptMapperSlot, m_Mapper);
        for (const char* name : {"Toolkit/Test (SoftClip)", "Toolkit/PrePass"})
        {
            auto* shader = static_cast<Shader*>(NewTestObject(kClassShader));
            shader->SetScript(std::string("Shader \"") + name +
                              "\" {\nProperties { _MainTex (\"Base\", 2D) = \"white\" {} _ClipSharpness (\"Sharpness\", Vector) = (1000,1000,0,0) }\n"
                              "SubShader { Pass { Cull Off ZWrite Off Blend SrcAlpha OneMinusSrcAlpha } }\n}\n");
            m_Mapper->AddShader(*shader, shader->GetName());
            m_Shaders.push_back(shader);
        }
    }

    void TearDown() override
    {
        if (m_Mapper != nullptr)
        {
            SetManagerInSlot(kScriptMapperSlot, m_SavedMapper);
            DestroyObjectNow(m_Mapper);
            m_Mapper = nullptr;
        }
        for (Shader* shader : m_Shaders)
            DestroyObjectNow(shader);
        m_Shaders.clear();
        GameScriptTest::TearDown();
    }

    ScriptMapper* m_Mapper = nullptr;
    Object* m_SavedMapper = nullptr;
    std::vector<Shader*> m_Shaders;

    std::string At(const char* description, const char* stage) { return RunQuietly(description, {stage}); }
};
} // namespace

TEST_F(WidgetToolkitTest, FastListsGrowByDoublingKeepTheirStorageOnClearAndHandItOutTrimmed)
{
    EXPECT_EQ(Run("VezerGameTests.WidgetToolkitTables:FastLists()"), "");
}

TEST_F(WidgetToolkitTest, MathHelpersWrapPackConvertConstrainAndSpring)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:MathHelpers()"), "");
}

TEST_F(WidgetToolkitTest, ObjectHelpersParseColourCodesBuildPathsMakeWidgetsCollidersAndSounds)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:ObjectHelpers()"), "");
}

TEST_F(WidgetToolkitTest, WidgetsShiftByPivotSnapToPixelsAndRaiseTheirFlagOnlyOnChange)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:WidgetBase()"), "");
}

TEST_F(WidgetToolkitTest, OfTwoWidgetsOnOneObjectTheLaterGoesAndScaleDepthReturnsToOne)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:DuplicateWidgetsStart()"), "");
    RunFrames(2);
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:DuplicateWidgetsAfter()"), "");
}

TEST_F(WidgetToolkitTest, BatchDrawersBuildQuadIndicesRefuseBadOrLargeBatchesAndFollowClipping)
{
    EXPECT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:BatchDrawer()"), "");
}

TEST_F(WidgetToolkitTest, PanelsRefillOnlyChangedMaterialsInDepthOrderAndClipTheirWidgets)
{
    const char* at = "VezerGameTests.WidgetToolkitTables:PanelAt(string)";
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:PanelStart()"), "");
    for (const char* stage : {"built", "recoloured", "clipped", "hiddenMoved", "shown", "groupGone", "allHidden"})
    {
        RunFrames(2);
        EXPECT_EQ(At(at, stage), "") << stage;
    }
}

TEST_F(WidgetToolkitTest, TheUpdateManagerRunsCallbacksInOrderAndDestroysInRealTimeAtTimeScaleZero)
{
    const char* at = "VezerGameTests.WidgetToolkitTables:UpdateManagerAt(string)";
    ASSERT_EQ(RunQuietly("VezerGameTests.WidgetToolkitTables:UpdateManagerStart()"), "");
    RunFrames(1);
    EXPECT_EQ(At(at, "first"), "");
    RunFrames(1);
    EXPECT_EQ(At(at, "second"), "");
    RunFrames(4);
    EXPECT_EQ(At(at, "third"), "");
    RunFrames(3);
    EXPECT_EQ(At(at, "idle"), "");
}
