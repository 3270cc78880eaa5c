// Animation clips and Animation components the data builder writes: curves made through the clip's
// own curve setter (one-component transform curves merged into the whole rotation, position or
// scale curve, material and component curves as float curves), events in time order with their
// parameters, the clip's settings and bounds; and the errors that name a bad description.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Common/ConsoleOutput.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// Each test describes its data as JSON, builds it into m_Folder and, when the build succeeds,
// loads the written files back, so the checks see what was serialized and not the builder's own
// objects. The order is Build or BuildClip, then Open, then First: Open takes its file names from
// m_Result, and First asks the persistent manager that Open sets up.
class DataBuilderAnimationTest : public DataBuilderFolderTest
{
protected:
    DataBuilderAnimationTest() : DataBuilderFolderTest("databuilder_animation_") {}

    static void SetUpTestSuite() { InitializeEngineForDataBuilder(); }
    void TearDown() override
    {
        // The table is shared by the whole process, so it is emptied here to keep one test's
        // entries from reaching the next.
        GetBuiltinResourceTable().Clear();
        DataBuilderFolderTest::TearDown();
    }

    // gameObjects is a complete JSON array, while assets is only the inside of one: several assets
    // are joined with commas and an empty string gives an empty list. Both texts are spliced in
    // unchecked.
    bool Build(const std::string& gameObjects, const std::string& assets)
    {
        // A fixture may build many times, as the refusal test does, so errors and file names of
        // the previous build must not remain in the result.
        m_Result = DataBuildResult();
        return BuildDataFolder(R"({ "levels": [ { "gameObjects": )" + gameObjects + R"(, "assets": [ )" + assets + " ] } ] }", m_Folder, m_Result);
    }
    // The clip is the only asset of the only level, which fixes the place its errors name:
    // levels[0].assets[0].animation. The argument is pasted in as it is, so it may also be a value
    // of the wrong kind, such as [].
    bool BuildClip(const std::string& animation) { return Build("[]", R"({ "class": "AnimationClip", "id": "c", "name": "walk", "animation": )" + animation + " }"); }

    // Needs a successful Build first, since the names to remap are the ones that build reported.
    void Open()
    {
        InitPersistentManager(2);
        // Objects are looked up by bare file names such as mainData; the remap leads each name to
        // the file in the test's own folder.
        for (const std::string& name : m_Result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
        // This name carries a library/ prefix that the file on disk lacks, so the loop's rule of
        // same name under m_Folder would not find it.
        GetPersistentManager().SetPathRemap("library/vezer default resources", m_Folder + "/vezer default resources");
    }
    // A null result is passed on; in First the dynamic_cast turns it into null again, so the entry
    // counts as no match.
    Object* Load(const std::string& file, int32_t pathId) { return DereferencePPtr(GetPersistentManager().FindLoadedObjectId(file, pathId)); }
    // Walks the object table in file order and loads entry after entry until one is a T, so the
    // objects before the match get loaded too. Returns null both when the file has no stream and
    // when it holds no T, hence the ASSERT_NE after each call.
    template<class T>
    T* First(const std::string& file)
    {
        SerializedFile* stream = GetPersistentManager().GetStreamByName(file);
        if (stream == nullptr)
            return nullptr;
        for (const ObjectTableEntry& entry : stream->GetObjectTable())
            if (auto* object = dynamic_cast<T*>(Load(file, entry.pathId)))
                return object;
        return nullptr;
    }

    // Written by Build; Open reads its file names and the tests its errors.
    DataBuildResult m_Result;
};
} // namespace

// One clip and one component go through a build and a load together. The clip lands in
// sharedassets0.assets and the component in mainData, so the component's references have to work
// across two files.
TEST_F(DataBuilderAnimationTest, ClipsTakeCurvesEventsAndSettingsAndTheComponentItsClips)
{
    // The input is uneven on purpose of the checks below: the x and z position curves have
    // different key times, the later event is listed first, and one event refers to the label of
    // the clip that contains it.
    const char* const assets = R"(
      { "class": "AnimationClip", "id": "walk", "name": "walk", "animation": {
        "sampleRate": 30, "wrapMode": 2, "compressed": false,
        "curves": [
          { "path": "Arm", "class": "Transform", "property": "m_LocalRotation.w", "keys": [[0, 1, 0, 0], [1, 0.7071068, 0, 0]] },
          { "path": "Arm", "class": "Transform", "property": "m_LocalRotation.y", "keys": [[0, 0, 0, 0], [1, 0.7071068, 0, 0]] },
          { "path": "", "class": "Transform", "property": "m_LocalPosition.x", "keys": [[0, 0, 2, 2], [0.5, 1, 2, 2], [1, 2, 2, 2]] },
          { "path": "", "class": "Transform", "property": "m_LocalPosition.z", "keys": [[0, 3, 0, 0], [1, 3, 0, 0]], "postInfinity": 1 },
          { "path": "Body", "class": "Material", "property": "_Color.r", "keys": [[0, 1, 0, 0], [2, 0, 0, 0]] },
          { "path": "Lamp", "class": "Light", "property": "m_Intensity", "keys": [[0, 0.5, 0, 0], [1, 1, 0, 0]], "preInfinity": 0 } ],
        "events": [
          { "time": 0.75, "functionName": "Land", "data": "right", "floatParameter": 1.5, "intParameter": 3, "messageOptions": 1 },
          { "time": 0.25, "functionName": "Step", "data": "left", "objectReferenceParameter": "walk" } ],
        "bounds": { "center": [0, 1, 0], "extent": [1, 1, 0.5] } } })";
    // The clip is named twice, as the default animation and in the list, and both labels must lead
    // to the same loaded object.
    const char* const gameObjects = R"([ { "name": "Walker", "components": [ { "class": "Transform" },
        { "class": "Animation", "fields": { "m_Animation": "walk", "m_Animations": ["walk"], "m_WrapMode": 2,
                                            "m_CullingType": 2, "m_PlayAutomatically": false } } ] } ])";
    ASSERT_TRUE(Build(gameObjects, assets)) << testing::PrintToString(m_Result.errors);
    Open();
    auto* clip = First<AnimationClip>("sharedassets0.assets");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetSampleRate(), 30.0f);
    EXPECT_EQ(clip->GetWrapMode(), kWrapLoop);
    EXPECT_EQ(clip->GetBounds().m_Extent, Vector3f(1, 1, 0.5f));
    // The two rotation components and the two position components each merged into one curve.
    ASSERT_EQ(clip->GetRotationCurves().size(), 1u);
    EXPECT_EQ(clip->GetRotationCurves()[0].path, "Arm");
    // At time 1 the keys give y = w = 0.7071068. The squares add up to 1, so the quaternion is
    // already of unit length and normalizing it would not move the values out of the tolerance.
    const Quaternionf end = clip->GetRotationCurves()[0].curve.EvaluateCurveClamp(1.0f);
    EXPECT_NEAR(end.y, 0.7071068f, 1e-6f);
    EXPECT_NEAR(end.w, 0.7071068f, 1e-6f);
    ASSERT_EQ(clip->GetPositionCurves().size(), 1u);
    // x has a key at 0.5 with the value 1. z has none there: its keys at 0 and 1 are both 3 with
    // zero slopes, so the merged curve must still give 3 in between.
    const Vector3f middle = clip->GetPositionCurves()[0].curve.EvaluateCurveClamp(0.5f);
    EXPECT_NEAR(middle.x, 1.0f, 1e-6f);
    EXPECT_NEAR(middle.z, 3.0f, 1e-6f);
    // The merged curve has one key for each distinct time. x brings 0, 0.5 and 1 and z brings 0
    // and 1, which makes 3 keys and not 5.
    EXPECT_EQ(clip->GetPositionCurves()[0].curve.GetKeyCount(), 3);
    // The float curves keep the order of the description, material before light, and the indexes
    // below depend on it.
    ASSERT_EQ(clip->GetFloatCurves().size(), 2u);
    EXPECT_EQ(clip->GetFloatCurves()[0].classID, kClassMaterial);
    EXPECT_EQ(clip->GetFloatCurves()[0].attribute, "_Color.r");
    EXPECT_EQ(clip->GetFloatCurves()[0].path, "Body");
    EXPECT_EQ(clip->GetFloatCurves()[1].classID, kClassLight);
    // The description's preInfinity 0 means ping-pong, the same numbering that the postInfinity
    // error in the refusal test spells out.
    EXPECT_EQ(clip->GetFloatCurves()[1].curve.GetPreInfinity(), kInfinityPingPong);
    // Events sorted by time, with their parameters.
    ASSERT_EQ(clip->GetEvents().size(), 2u);
    // Land at 0.75 is described before Step at 0.25, so finding Step at index 0 shows that the
    // events were sorted.
    EXPECT_EQ(clip->GetEvents()[0].functionName, "Step");
    // The label "walk" inside the clip's own event resolves to the clip itself, so an object may
    // refer to itself.
    EXPECT_EQ(clip->GetEvents()[0].objectReferenceParameter.GetInstanceID(), clip->GetInstanceID());
    const AnimationEvent& land = clip->GetEvents()[1];
    EXPECT_EQ(land.data, "right");
    EXPECT_EQ(land.floatParameter, 1.5f);
    EXPECT_EQ(land.intParameter, 3);
    EXPECT_EQ(land.messageOptions, 1);

    auto* animation = First<Animation>("mainData");
    ASSERT_NE(animation, nullptr);
    // Comparing pointers is enough: the reference must yield the object First already loaded, not
    // a second copy.
    EXPECT_EQ(animation->GetClip(), clip);
    ASSERT_EQ(animation->GetClips().size(), 1u);
    EXPECT_EQ(animation->GetClips()[0].GetInstanceID(), clip->GetInstanceID());
    EXPECT_EQ(animation->GetCullingType(), Animation::kCulling_BasedOnClipBounds);
    // The component's description gives no bounds, so this centre can only come from the clip's
    // "bounds".
    EXPECT_EQ(animation->GetClipBounds().m_Center, Vector3f(0, 1, 0));
    EXPECT_FALSE(animation->GetPlayAutomatically());
}

// A compressed clip whose rotation starts before 0: the build tells it once and writes the clip,
// which loads with the rotation starting at 0.
TEST_F(DataBuilderAnimationTest, CompressedClipWithNegativeKeysIsToldOnceAndLoadsFromZero)
{
    // Created before the build so that the message is there to be counted afterwards.
    ConsoleOutput console;
    // Both curves start below 0, at -0.5 and -0.2, yet the message is expected once: it is told
    // for the clip, not for each curve.
    ASSERT_TRUE(BuildClip(R"({ "compressed": true, "curves": [
        { "path": "Arm", "class": "Transform", "property": "m_LocalRotation.w", "keys": [[-0.5, 1, 0, 0], [1, 1, 0, 0]] },
        { "path": "Leg", "class": "Transform", "property": "m_LocalRotation.w", "keys": [[-0.2, 1, 0, 0], [1, 1, 0, 0]] } ] })"))
        << testing::PrintToString(m_Result.errors);
    EXPECT_EQ(console.Count("Animation Clip walk contains negative time keys. This may cause your animation to look wrong, as negative "
                            "time keys are not supported in compressed animation clips!"),
              1)
        << console.Text();
    Open();
    auto* clip = First<AnimationClip>("sharedassets0.assets");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->GetCompressed());
    ASSERT_EQ(clip->GetRotationCurves().size(), 2u);
    // The whole curve is shifted and not cut off: the keys at -0.5 and 1 move by 0.5 to 0 and 1.5,
    // which keeps the 1.5 between them. The first time is compared exactly, the second within
    // 1e-5.
    EXPECT_EQ(clip->GetRotationCurves()[0].curve.GetKey(0).time, 0.0f);
    EXPECT_NEAR(clip->GetRotationCurves()[0].curve.GetKey(1).time, 1.5f, 1e-5f);
}

// The complete text of the first error is compared, so a change of wording in the builder has to
// be repeated in this table.
TEST_F(DataBuilderAnimationTest, RefusesBadClipDescriptionsNamingThePlace)
{
    const std::string at = "levels[0].assets[0].animation";
    // Each row gives the animation value alone and the error expected for it. Places count from 0:
    // a second key at time 0 is reported as keys[1], and the text "a" in the value position of the
    // first key as keys[0][1].
    const struct
    {
        const char* animation;
        std::string error;
    } cases[] = {
        {R"([])", at + ": expected an object describing the clip"},
        {R"({ "speed": 1 })", at + ".speed: unknown key"},
        {R"({ "sampleRate": 0 })", at + ".sampleRate: expected a rate above 0"},
        {R"({ "wrapMode": 3 })", at + ".wrapMode: expected 0, 1 (once), 2 (loop), 4 (ping-pong) or 8 (clamp forever), not 3"},
        {R"({ "compressed": 1 })", at + ".compressed: expected true or false"},
        {R"({ "curves": [ { "class": "Transform", "property": "m_LocalPosition.x" } ] })",
         at + ".curves[0].keys: expected [[time, value, inSlope, outSlope], ...] with at least one key"},
        {R"({ "curves": [ { "class": "Transform", "property": "m_LocalPosition.x", "keys": [[0, 1]] } ] })",
         at + ".curves[0].keys[0]: expected [time, value, inSlope, outSlope]"},
        {R"({ "curves": [ { "class": "Transform", "property": "m_LocalPosition.x", "keys": [[0, 1, 0, 0], [0, 2, 0, 0]] } ] })",
         at + ".curves[0].keys[1]: another key of the curve is at the time 0"},
        {R"({ "curves": [ { "class": "Transform", "property": "m_LocalPosition.x", "keys": [[0, "a", 0, 0]] } ] })",
         at + ".curves[0].keys[0][1]: expected a finite number, not \"a\""},
        {R"({ "curves": [ { "class": "Transform", "property": "m_Position.x", "keys": [[0, 1, 0, 0]] } ] })",
         at + ".curves[0].property: a Transform curve animates m_LocalRotation.x/y/z/w, m_LocalPosition.x/y/z or m_LocalScale.x/y/z, not 'm_Position.x'"},
        {R"({ "curves": [ { "class": "Nope", "property": "a", "keys": [[0, 1, 0, 0]] } ] })",
         at + ".curves[0].class: expected a component class or Material, not 'Nope'"},
        {R"({ "curves": [ { "class": "Light", "keys": [[0, 1, 0, 0]] } ] })", at + ".curves[0]: the curve has no \"property\""},
        {R"({ "curves": [ { "class": "Light", "script": "c", "property": "m_Intensity", "keys": [[0, 1, 0, 0]] } ] })",
         at + ".curves[0].script: only a MonoBehaviour curve names a script"},
        {R"({ "curves": [ { "class": "Light", "property": "m_Intensity", "keys": [[0, 1, 0, 0]], "postInfinity": 5 } ] })",
         at + ".curves[0].postInfinity: expected 0 (ping-pong), 1 (repeat) or 2 (clamp), not 5"},
        {R"({ "events": [ { "functionName": "Step" } ] })", at + ".events[0]: the event has no \"time\""},
        {R"({ "events": [ { "time": 0, "functionName": "" } ] })", at + ".events[0].functionName: expected the name of the method to call"},
        {R"({ "events": [ { "time": 0, "functionName": "Step", "intParameter": 1.5 } ] })",
         at + ".events[0].intParameter: expected a 32-bit integer, not 1.5"},
        {R"({ "events": [ { "time": 0, "functionName": "Step", "objectReferenceParameter": "ghost" } ] })",
         at + ".events[0].objectReferenceParameter: no object has the label 'ghost'"},
        {R"({ "bounds": { "center": [0, 0] } })", at + ".bounds.center: expected [x, y, z]"},
    };
    for (const auto& c : cases)
    {
        // Names the JSON in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.animation);
        EXPECT_FALSE(BuildClip(c.animation));
        // Has to be fatal, because reading errors[0] of an empty list is undefined.
        ASSERT_FALSE(m_Result.errors.empty());
        EXPECT_EQ(m_Result.errors[0], c.error) << testing::PrintToString(m_Result.errors);
        // A refused build must not report files either, not even ones it might have begun.
        EXPECT_TRUE(m_Result.files.empty());
    }
    // BuildClip always writes an AnimationClip, so a wrong class needs Build itself. The
    // description is empty here, which shows that the key alone is refused on a Material.
    EXPECT_FALSE(Build("[]", R"({ "class": "Material", "id": "m", "animation": {} })"));
    ASSERT_FALSE(m_Result.errors.empty());
    EXPECT_EQ(m_Result.errors[0], "levels[0].assets[0].animation: only an AnimationClip takes an animation description");
    // "animation" and "fields" exclude each other even when both are empty.
    EXPECT_FALSE(Build("[]", R"({ "class": "AnimationClip", "id": "c", "animation": {}, "fields": {} })"));
    ASSERT_FALSE(m_Result.errors.empty());
    EXPECT_EQ(m_Result.errors[0], "levels[0].assets[0].fields: the animation description gives the clip's curves, events and settings");
}
