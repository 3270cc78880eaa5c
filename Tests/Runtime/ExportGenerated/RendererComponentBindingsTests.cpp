/*
 * Runs managed test methods that build static batches, lines, trails, LOD groups and gradients,
 * and compares the text they return with fixed strings. Where text is not enough, a script returns
 * its game object and the test reads the native component behind the wrapper. Such objects are
 * noted by instance ID and destroyed in TearDown while the script host is still up. Refused values
 * are mostly reported on the console, so a test opens its capture before the call whose messages
 * it checks.
 */
#include "Runtime/Mono/ScriptHostTestSupport.h"

#include <set>
#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/LineRenderer.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Scripting/ManagedWrappers.h"

// Static batching, lines, trails, LOD groups and gradients from scripts.
namespace
{
class RendererComponentBindings : public ScriptHostTest
{
protected:
    // The signature includes the parameter types in brackets. Without arguments a null pointer is
    // passed, not the data pointer of an empty vector.
    std::string Call(const char* className, const char* signature, std::vector<void*> arguments = {})
    {
        return InvokeForString((std::string("VezerTests.") + className + ":" + signature).c_str(), arguments.empty() ? nullptr : arguments.data());
    }
    // The native object behind the returned wrapper is recorded for TearDown. A wrapper without
    // one is still returned, so the caller has to cope with it.
    MonoObject* CallForObject(const char* description)
    {
        MonoObject* wrapper = InvokeStatic(description, nullptr);
        if (Object* object = ManagedWrapperToObject(wrapper))
            m_GameObjects.push_back(object->GetInstanceID());
        return wrapper;
    }
    void TearDown() override
    {
        // IDs are kept and not pointers, because a script may destroy its object first. An ID that
        // no longer leads to a game object is skipped.
        for (int id : m_GameObjects)
            if (auto* gameObject = DynamicObjectCast<GameObject>(FindObjectByInstanceID(id)))
                DestroyGameObjectHierarchy(*gameObject);
        ScriptHostTest::TearDown();
    }
    std::vector<int> m_GameObjects;
};

// Empty parts are kept and the text after the last separator is added too: "a||b" gives "a", ""
// and "b". Text without a separator gives one part, so the result has at least one element.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start))
    {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}
} // namespace

TEST_F(RendererComponentBindings, ThreeLargeObjectsMakeOneBatchOfTwoAndLeaveTheThirdAlone)
{
    ConsoleOutput console;
    const std::string result = Call("StaticBatchingCalls", "ThreeLargeObjects()");
    console.Text();
    const std::vector<std::string> parts = Split(result, '|');
    // The four parts are indexed below, so a result of another shape stops the test here and is
    // printed whole.
    ASSERT_EQ(parts.size(), 4u) << result;
    // The sort is not stable: any two of the three share the batch.
    const std::set<std::string> pairs = {"A,B", "A,C", "B,C"};
    EXPECT_EQ(pairs.count(parts[0]), 1u) << parts[0];
    EXPECT_EQ(parts[1], "Combined Mesh (Root) 60000 2 False 0");
    EXPECT_EQ(parts[2], "False");
    EXPECT_EQ(parts[3], parts[0]);  // a second combine batches nothing again
    EXPECT_TRUE(console.Contains("Not allowed to access vertices on mesh 'Combined Mesh (Root)'")) << console.Text();
}

TEST_F(RendererComponentBindings, ExtraMaterialsAreDroppedWithAWarningAndABatchOfOneIsNotBuilt)
{
    ConsoleOutput console;
    const std::string result = Call("StaticBatchingCalls", "MaterialCounts()");
    console.Text();
    EXPECT_EQ(result, "2 3 Combined Mesh (root: scene) Narrow,Wide False");
    // The mesh has two submeshes for three materials, so one is dropped. The script goes on, and
    // the console is where this shows.
    EXPECT_TRUE(console.Contains("Static batching keeps 2 of the 3 materials of 'Wide': its mesh has only 2 submeshes.")) << console.Text();
}

TEST_F(RendererComponentBindings, LineValuesAreStoredWithTheLineMessages)
{
    ConsoleOutput console;
    MonoObject* wrapper = CallForObject("VezerTests.LineAndLODCalls:Line()");
    console.Text();
    // The cast to GameObject is unchecked and relies on Line() returning a game object.
    auto* line = GetComponent<LineRenderer>(*static_cast<GameObject*>(ManagedWrapperToObject(wrapper)));
    ASSERT_NE(line, nullptr);
    const LineParameters& parameters = line->GetParameters();
    EXPECT_EQ(parameters.startWidth, 0.5f);
    EXPECT_EQ(parameters.endWidth, 2.0f);
    EXPECT_EQ(parameters.m_StartColor, ColorRGBA32(255, 0, 128, 255));
    EXPECT_EQ(parameters.m_EndColor, ColorRGBA32(0, 64, 255, 0));
    ASSERT_EQ(line->GetPositions().size(), 3u);
    EXPECT_EQ(line->GetPositions()[1], Vector3f(0, 0, 0));
    EXPECT_EQ(line->GetPositions()[2], Vector3f(4, 5, 6));
    EXPECT_FALSE(line->GetUseWorldSpace());
    // Both refused calls leave a message and no exception, so the stored values above are checked
    // together with the console.
    EXPECT_TRUE(console.Contains("LineRenderer.SetVertexCount: Vertex count can't be set to negative value!"));
    EXPECT_TRUE(console.Contains("LineRenderer.SetPosition index out of bounds!"));
}

TEST_F(RendererComponentBindings, TrailValuesAreStoredUnchecked)
{
    // The -3 comes back as it was given: the trail stores a negative value without clamping it.
    EXPECT_EQ(Call("LineAndLODCalls", "Trail()"), "-3 0.25 4 True|NullReferenceException|");
}

TEST_F(RendererComponentBindings, LODLevelsAreClampedRefusedOutOfOrderAndBoundTheirRenderers)
{
    // The same group is used by both script calls and by the native checks, so the order of these
    // steps matters.
    MonoObject* wrapper = CallForObject("VezerTests.LineAndLODCalls:NewGroup()");
    ConsoleOutput console;
    const std::string result = Call("LineAndLODCalls", "Groups(VezerEngine.GameObject)", {wrapper});
    console.Text();
    EXPECT_EQ(result, "3 (0.0, 0.0, 0.0) 1|8|2|2|2 (4.0, 0.0, 0.0) 2|2 (1.0, 1.0, 1.0) 9 False|2 (4.0, 0.0, 0.0) 2");
    EXPECT_TRUE(console.Contains("SetLODs: Attempting to set more then the maximum number of LODS (8) clamping"));
    EXPECT_TRUE(console.Contains("SetLODs: Attempting to set LOD where the screen relative size is greater then or equal to a higher detail LOD level."));
    EXPECT_TRUE(console.Contains("SetLODs: Attempting to force a LOD outside the number available LODs"));

    auto* group = GetComponent<LODGroup>(*static_cast<GameObject*>(ManagedWrapperToObject(wrapper)));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->GetLODs().size(), 2u);
    // Exact comparison works here because the height is stored unchanged as a float.
    EXPECT_EQ(group->GetLODs()[0].screenRelativeHeight, 0.6f);
    // A slot without a live renderer stays in the list with instance ID 0, so the length is 3
    // although one renderer is left.
    ASSERT_EQ(group->GetLODs()[0].renderers.size(), 3u);
    EXPECT_NE(group->GetLODs()[0].renderers[0].renderer.GetInstanceID(), 0);
    EXPECT_EQ(group->GetLODs()[0].renderers[1].renderer.GetInstanceID(), 0);  // destroyed
    EXPECT_EQ(group->GetLODs()[0].renderers[2].renderer.GetInstanceID(), 0);
    EXPECT_TRUE(group->GetLODs()[1].renderers.empty());

    // This call empties the group, so it has to come after the native checks of its levels.
    EXPECT_EQ(Call("LineAndLODCalls", "Emptied(VezerEngine.GameObject)", {wrapper}), "0 (0.0, 0.0, 0.0) 1|NullReferenceException|");
}

TEST_F(RendererComponentBindings, GradientsSampleInIntegerStepsAndRefuseBadKeyArrays)
{
    ConsoleOutput console;
    // Fractions are dropped when colours are mixed. Halfway between black and white is 127.5 and
    // gives 127. In the fourth group the sample 191 0 159 191 fits a quarter of the way from 255 0
    // 128 to 0 0 255, with alpha falling from 255 to 0: red and alpha are 191.25 and blue is 128 +
    // 127 * 0.25 = 159.75.
    const std::string result = Call("GradientCalls", "Values()");
    console.Text();
    // Colour keys read back always have alpha 1 (255).
    EXPECT_EQ(result,
              "255 255 255 255,255 255 255 255,255 255 255 255@0;255 255 255 255@1;/255@0;255@1;|"
              "127 127 127 255 True 0 0 0 255@0;255 255 255 255@1;/255@0;255@1;|"
              "229 229 229 64 0 0 0 255@0;255 255 255 255@1;/64@0;64@1;|"
              "255 0 128 255@0;0 0 255 255@1;/255@0;0@1; True 191 0 159 191|"
              "255 0 128 255@0;0 0 255 255@1;/255@0;0@1;|"
              "51 102 153 255@0;51 102 153 255@1;/255@0;0@1;");
    EXPECT_TRUE(console.Contains("Max number of color keys is 8 (given 9)"));
    // The exact count matters: one refusal too few or too many fails, which a plain search for the
    // message would miss.
    EXPECT_EQ(console.Count("SetKeys: Invalid input AlphaKey array"), 2);
}
