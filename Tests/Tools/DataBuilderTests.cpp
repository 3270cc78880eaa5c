/*
 * Builds JSON descriptions into folders of serialized data files, then reads the results back
 * through the persistent manager or, for refused input, checks the error text and what is left on
 * disk. Two small object classes defined here, registered by a global test environment, give the
 * descriptions many kinds of field to set. The fixture carries the state between steps: Build
 * fills m_Result, OpenBuiltFolder maps the file names listed there to paths, and Load fetches an
 * object by file and local identifier, so they run in that order. Folder snapshots serve the tests
 * about failed and repeated builds. Two tests go through the shell instead, running the builder
 * program and the art generator's check.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Runtime/Animation/AnimationCurve.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Shaders/ComputeShader.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/LightmapSettings.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/SceneSettings.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/TimeManager.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// Each value is used twice, as the id given to RegisterObjectClass and as the result of
// GetClassID, and the two must agree. They share one registry with the engine's own classes, so
// neither number may already be taken there.
enum
{
    kClassBuilderTestComponent = 211,
    kClassBuilderTestAsset = 212,
};

// A plain structure nested in the component below, both as a single field and as array elements.
// It has no Reset of its own, and its zero initial values are what the tests expect in a new array
// element wherever the description is silent.
struct BuilderPoint
{
    DECLARE_SERIALIZE(BuilderPoint)
    float x = 0;
    float y = 0;
    int32_t tag = 0;
};

// The order of these calls is also the order of the array form in a description: [1, 2, 7] means x
// = 1, y = 2, tag = 7. Reordering them would change what the short form in kLevels means.
template<class TransferFunction>
void BuilderPoint::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
    transfer.Transfer(tag, "tag");
}

// A component with a field of every kind the builder sets.
class BuilderTestComponent : public Component
{
public:
    static constexpr int kClassID = kClassBuilderTestComponent;
    BuilderTestComponent(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int GetClassID() const override { return kClassID; }
    // The values differ from the member initializers on purpose of the checks: an undescribed
    // m_Speed must load as 7, and a result of 0 would mean that the defaults did not come from
    // Reset. For m_Home, a description of { "y": 9 } over these values gives x = 5, y = 9, tag =
    // 1.
    void Reset() override
    {
        m_Home.x = 5;
        m_Home.y = 6;
        m_Home.tag = 1;
        m_Speed = 7;
    }
    DECLARE_OBJECT_SERIALIZE()

    bool m_Flag = false;
    uint8_t m_Byte = 0;
    int16_t m_Short = 0;
    // Unsigned with the full 32 bits in use: the tests store 4000000000, which is above the signed
    // maximum of 2147483647, and expect -1 to be refused.
    uint32_t m_Mask = 0;
    double m_Precise = 0;
    float m_Speed = 0;
    std::string m_Title;
    std::vector<int> m_Numbers;
    std::vector<std::string> m_Words;
    BuilderPoint m_Home;
    std::vector<BuilderPoint> m_Points;
    // A description gives the map as a list of pairs, each either as ["x", 1] or as { "first":
    // "y", "second": 2 }.
    std::map<std::string, int> m_Scores;
    // The pointed-to type decides what a game object's label means. Here the label "child"
    // resolves to that object's Transform, while in a PPtr<Object> field the label "root" resolves
    // to the game object itself.
    PPtr<Transform> m_Target;
    // Like m_Target, but for a component class that a game object may lack: naming an object
    // without a BuilderTestComponent is an error.
    PPtr<BuilderTestComponent> m_Peer;
    PPtr<Object> m_Asset;
    std::vector<PPtr<Object>> m_Assets;
};

// The strings are the field names that descriptions use and that error messages repeat, so
// renaming one means changing the JSON and the expected errors in the tests as well.
template<class TransferFunction>
void BuilderTestComponent::Transfer(TransferFunction& transfer)
{
    // The base class's fields go first, so that they precede the ones added here both in writing
    // and in reading.
    Component::Transfer(transfer);
    transfer.Transfer(m_Flag, "m_Flag");
    transfer.Transfer(m_Byte, "m_Byte");
    transfer.Transfer(m_Short, "m_Short");
    // The three fields before this are narrower than 32 bits. Aligning here puts the wider fields
    // that follow on a boundary; the call is part of the layout, so it has to stay at the same
    // place for reading and writing.
    transfer.Align();
    transfer.Transfer(m_Mask, "m_Mask");
    transfer.Transfer(m_Precise, "m_Precise");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Title, "m_Title");
    transfer.Transfer(m_Numbers, "m_Numbers");
    transfer.Transfer(m_Words, "m_Words");
    transfer.Transfer(m_Home, "m_Home");
    transfer.Transfer(m_Points, "m_Points");
    transfer.Transfer(m_Scores, "m_Scores");
    transfer.Transfer(m_Target, "m_Target");
    transfer.Transfer(m_Peer, "m_Peer");
    transfer.Transfer(m_Asset, "m_Asset");
    transfer.Transfer(m_Assets, "m_Assets");
}

// An object that is not a component, so a description lists it under a level's assets or under
// resources and never in a game object's components. Its m_Other reference is what lets the tests
// tie files together in both directions.
class BuilderTestAsset : public NamedObject
{
public:
    static constexpr int kClassID = kClassBuilderTestAsset;
    BuilderTestAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()

    int32_t m_Value = 0;
    PPtr<Object> m_Other;
    // A curve has a structure of its own with a list of keyframes inside, which makes it the test
    // subject for the compact notation of CurveFieldsTakeTheCompactFormWithKeysSortedByTime.
    AnimationCurve m_Falloff;
};

template<class TransferFunction>
void BuilderTestAsset::Transfer(TransferFunction& transfer)
{
    // The name is reached through GetName and SetName, so it passes through a local string. When
    // writing, the local already holds the current name; when reading, it is overwritten by the
    // transfer and must then be handed back, or the loaded object would keep its old name.
    std::string name = GetName();
    transfer.Transfer(name, "m_Name");
    if (transfer.IsReading())
        SetName(name.c_str());
    transfer.Transfer(m_Value, "m_Value");
    transfer.Transfer(m_Other, "m_Other");
    transfer.Transfer(m_Falloff, "m_Falloff");
}
} // namespace

// The unnamed namespace is closed before this point so that the macros expand at global scope.
// Both class names can still be used here, because names in an unnamed namespace are visible in
// the scope around it.
IMPLEMENT_OBJECT_SERIALIZE(BuilderTestComponent)
IMPLEMENT_OBJECT_SERIALIZE(BuilderTestAsset)

namespace
{
class DataBuilderEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The engine comes up before the two test classes are added to its registry. The
        // environment runs once ahead of the first test, so individual tests can rely on the
        // classes being known.
        InitializeEngineForDataBuilder();
        // The parent class given here matters to the builder's checks: a class derived from
        // kClassComponent is accepted in a components list, while BuilderTestAsset, registered
        // under kClassNamedObject, is refused there as "not a component".
        RegisterObjectClass(kClassBuilderTestComponent, kClassComponent, "BuilderTestComponent", int(sizeof(BuilderTestComponent)),
                            &ProduceObject<BuilderTestComponent>, false);
        RegisterObjectClass(kClassBuilderTestAsset, kClassNamedObject, "BuilderTestAsset", int(sizeof(BuilderTestAsset)), &ProduceObject<BuilderTestAsset>, false);
        // Comes last so that both test classes are already registered when the class registration
        // is processed.
        RunClassRegistration();
    }
};

// Registration happens while the program's globals are initialized, which is before the tests are
// run. GoogleTest takes ownership of the environment and deletes it, so nothing here may delete
// it; the variable exists only to have an initializer to run.
[[maybe_unused]] testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new DataBuilderEnvironment);

// Each test builds into a folder of its own; what a persistent manager loaded from it goes at the end.
class DataBuilderTest : public DataBuilderFolderTest
{
protected:
    DataBuilderTest() : DataBuilderFolderTest("databuilder_") {}
    bool Build(const std::string& description)
    {
        // Starts from an empty result so that errors and file names of an earlier build in the
        // same test do not remain. Several tests build repeatedly and then compare the whole error
        // list or expect an empty file list.
        m_Result = DataBuildResult();
        return BuildDataFolder(description, m_Folder, m_Result);
    }

    // A persistent manager that finds the built files under their names.
    void OpenBuiltFolder()
    {
        // Needs a successful Build first: the remaps come from m_Result.files, which a refused
        // build leaves empty. References between the files use the bare names, for instance
        // "level0", and each such name is mapped to the file of that name inside m_Folder.
        InitPersistentManager(2);
        for (const std::string& name : m_Result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
    }

    // Gives null when the identifier holds an object of another class, because of the
    // dynamic_cast. Some tests depend on this and walk through a range of identifiers, picking out
    // the objects of the class they want.
    template<class T>
    T* Load(const char* file, int32_t pathId)
    {
        return dynamic_cast<T*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId(file, pathId)));
    }

    // Output of the latest Build: the files written, in order, and the errors. OpenBuiltFolder and
    // the checks read it, so it must not be replaced between a build and its checks.
    DataBuildResult m_Result;
};

// Two levels with references in several directions. The first level goes into mainData with its
// assets in sharedassets0.assets, the second into level0 with sharedassets1.assets. The asset
// "shared" names "later", which is described only in the second level, and "later" names "shared"
// back, so labels have to be resolved over the whole description and not in reading order.
const char* const kLevels = R"({
  "managers": { "TimeManager": { "Fixed Timestep": 0.05 } },
  "levels": [
    {
      "name": "Scenes/First.scene",
      "gameObjects": [
        {
          "id": "root", "name": "Root", "fields": { "m_Layer": 3 },
          "components": [
            { "class": "Transform", "fields": { "m_LocalPosition": [1, 2, 3] } },
            { "class": "BuilderTestComponent", "id": "rootComponent", "fields": {
                "m_Flag": true, "m_Byte": 200, "m_Short": -3, "m_Mask": 4000000000, "m_Precise": 0.125, "m_Title": "hello",
                "m_Numbers": [1, 2, 3], "m_Words": ["a", "bcd"], "m_Home": { "y": 9 }, "m_Points": [[1, 2, 7], { "y": 4 }],
                "m_Scores": [["x", 1], { "first": "y", "second": 2 }],
                "m_Target": "child", "m_Peer": "rootComponent", "m_Asset": "shared", "m_Assets": ["shared", null, "root"] } }
          ],
          "children": [
            { "id": "child", "name": "Child", "components": [ { "class": "Transform", "fields": { "m_LocalScale": [2, 2, 2] } } ] }
          ]
        }
      ],
      "assets": [ { "class": "BuilderTestAsset", "id": "shared", "name": "Shared", "fields": { "m_Value": 9, "m_Other": "later" } } ]
    },
    {
      "name": "Scenes/Second.scene",
      "gameObjects": [ { "name": "Solo" } ],
      "assets": [ { "class": "BuilderTestAsset", "id": "later", "name": "Later", "fields": { "m_Other": "shared" } } ]
    }
  ]
})";
// One level whose first game object has children nested to the given depth (itself counted).
std::string NestedGameObjects(int depth)
{
    // These opening brackets put the first game object inside four levels of JSON nesting, and
    // each game object adds two more, its own object and its children array. A depth of 1000 thus
    // gives 4 + 2 * 1000 = 2004 levels, below the parser's limit of 2064.
    std::string text = R"({ "levels": [ { "gameObjects": [ )";
    for (int i = 0; i < depth; ++i)
        text += R"({ "name": "G)" + std::to_string(i) + R"(", "children": [ )";
    // Closes one children array and one game object for each that was opened. The innermost
    // children array stays empty, so a depth of 1 gives a single game object with no children.
    for (int i = 0; i < depth; ++i)
        text += "] }";
    return text + " ] } ] }";
}
} // namespace

// Reads back nearly everything kLevels describes: managers, hierarchy, each kind of field, values
// left at their defaults, and references inside one file and between files.
TEST_F(DataBuilderTest, WritesLevelsAndSharedAssetsThatThePersistentManagerLoads)
{
    ASSERT_TRUE(Build(kLevels)) << testing::PrintToString(m_Result.errors);
    // The order is part of the expectation: each level file is followed by its shared assets, and
    // the two built-in resource files come last.
    EXPECT_EQ(m_Result.files, (std::vector<std::string>{"mainData", "sharedassets0.assets", "level0", "sharedassets1.assets",
                                                        "Resources/vezer_builtin_extra", "vezer default resources"}));
    OpenBuiltFolder();

    // The global managers at slot + 1.
    auto* time = Load<TimeManager>("mainData", kTimeManagerSlot + 1);
    ASSERT_NE(time, nullptr);
    EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), 0.05f);
    // The description says nothing of BuildSettings. The builder fills in its list of levels from
    // the levels' names, in their order.
    auto* build = Load<BuildSettings>("mainData", kBuildSettingsSlot + 1);
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->levels, (std::vector<std::string>{"Scenes/First.scene", "Scenes/Second.scene"}));

    // The first level after them: the root, its components, its child.
    auto* root = Load<GameObject>("mainData", 18);
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetName(), "Root");
    EXPECT_EQ(root->GetLayer(), 3u);
    // Checked before GetComponentAtIndex(1) below, which needs the second component to exist.
    // Index 0 is the Transform and index 1 the test component, in the order described.
    ASSERT_EQ(root->GetComponentCount(), 2);
    Transform* rootTransform = GetTransformOf(*root);
    ASSERT_NE(rootTransform, nullptr);
    EXPECT_EQ(rootTransform->GetLocalPosition(), Vector3f(1, 2, 3));
    ASSERT_EQ(rootTransform->GetChildrenCount(), 1);
    Transform* childTransform = rootTransform->GetChild(0);
    EXPECT_EQ(childTransform->GetParent(), rootTransform);
    EXPECT_STREQ(childTransform->GetGameObject().GetName(), "Child");
    EXPECT_EQ(childTransform->GetLocalScale(), Vector3f(2, 2, 2));

    // A static cast, so the class is confirmed by the GetClassID check two lines on; the fields
    // are read only after that.
    auto* component = static_cast<BuilderTestComponent*>(root->GetComponentAtIndex(1));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetClassID(), kClassBuilderTestComponent);
    EXPECT_TRUE(component->m_Flag);
    // 200 lies above 127, so the byte has to be kept as unsigned, while m_Short on the next line
    // checks that a negative value keeps its sign.
    EXPECT_EQ(component->m_Byte, 200);
    EXPECT_EQ(component->m_Short, -3);
    EXPECT_EQ(component->m_Mask, 4000000000u);
    EXPECT_EQ(component->m_Precise, 0.125);
    EXPECT_EQ(component->m_Speed, 7); // not described: the class's default
    EXPECT_EQ(component->m_Title, "hello");
    EXPECT_EQ(component->m_Numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(component->m_Words, (std::vector<std::string>{"a", "bcd"}));
    EXPECT_EQ(component->m_Home.x, 5); // the fields a structure's value does not name keep theirs
    EXPECT_EQ(component->m_Home.y, 9);
    EXPECT_EQ(component->m_Home.tag, 1);
    ASSERT_EQ(component->m_Points.size(), 2u);
    // The first point was given as the array [1, 2, 7], whose third value goes to the third field,
    // tag. The second point was given as an object that names only y.
    EXPECT_EQ(component->m_Points[0].tag, 7);
    EXPECT_EQ(component->m_Points[1].x, 0); // new elements: zero where not described
    EXPECT_EQ(component->m_Points[1].y, 4);
    EXPECT_EQ(component->m_Scores, (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
    EXPECT_EQ(component->m_Target.Get(), childTransform); // a game object's label stands for its Transform here
    EXPECT_EQ(component->m_Peer.Get(), component);

    // References into the shared-assets files, and between them.
    auto* shared = dynamic_cast<BuilderTestAsset*>(component->m_Asset.Get());
    ASSERT_NE(shared, nullptr);
    EXPECT_STREQ(shared->GetName(), "Shared");
    EXPECT_EQ(shared->m_Value, 9);
    ASSERT_EQ(component->m_Assets.size(), 3u);
    // Instance identifiers are compared instead of pointers, which also covers the null entry: the
    // JSON null in the middle of the list keeps its place in the array and has identifier 0.
    EXPECT_EQ(component->m_Assets[0].GetInstanceID(), shared->GetInstanceID());
    EXPECT_EQ(component->m_Assets[1].GetInstanceID(), 0);
    EXPECT_EQ(component->m_Assets[2].GetInstanceID(), root->GetInstanceID());
    auto* later = dynamic_cast<BuilderTestAsset*>(shared->m_Other.Get());
    ASSERT_NE(later, nullptr);
    EXPECT_STREQ(later->GetName(), "Later");
    EXPECT_EQ(later->m_Other.GetInstanceID(), shared->GetInstanceID());
    // The object reached by following references must be the very one stored at this identifier.
    // Identifier 1 of a shared-assets file is taken by its PreloadData, so the first described
    // asset is at 2.
    EXPECT_EQ(later, Load<BuilderTestAsset>("sharedassets1.assets", 2));

    // The second level's own file.
    auto* solo = Load<GameObject>("level0", 1);
    ASSERT_NE(solo, nullptr);
    EXPECT_STREQ(solo->GetName(), "Solo");
    // The description gives "Solo" no components at all; a game object still receives a Transform.
    EXPECT_NE(GetTransformOf(*solo), nullptr);
}

// Covers component classes whose fields are nested structures, described only in part, and joints
// that name the other body by the label of its game object.
TEST_F(DataBuilderTest, WritesJointsControllersAndWheelsWithTheirConnectedBodies)
{
    const char* const description = R"({ "levels": [ { "gameObjects": [
        { "id": "frame", "components": [ { "class": "Rigidbody", "fields": { "m_IsKinematic": true } } ] },
        { "id": "door", "components": [
            { "class": "Rigidbody" },
            { "class": "HingeJoint", "fields": { "m_ConnectedBody": "frame", "m_Axis": [0, 1, 0], "m_UseLimits": true,
                                                 "m_Limits": { "min": -30, "max": 60 }, "m_BreakForce": 500 } },
            { "class": "CharacterJoint", "fields": { "m_ConnectedBody": "frame", "m_Swing1Limit": { "limit": 25, "spring": 2 } } },
            { "class": "ConfigurableJoint", "fields": { "m_XMotion": 0, "m_SlerpDrive": { "mode": 1, "positionSpring": 10 }, "m_SwapBodies": true } } ] },
        { "id": "player", "components": [ { "class": "CharacterController", "fields": { "m_Height": 1.8, "m_StepOffset": 0.4, "m_Center": [0, 0.9, 0] } } ] },
        { "id": "cart", "components": [ { "class": "Rigidbody" } ], "children": [
            { "id": "wheel", "components": [ { "class": "WheelCollider", "fields": { "m_Radius": 0.3, "m_SuspensionSpring": { "spring": 3000 },
                                                                                     "m_ForwardFriction": { "extremumValue": 6000 } } } ] } ] }
    ] } ] })";
    ASSERT_TRUE(Build(description)) << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    GameObject* frame = nullptr;
    GameObject* door = nullptr;
    // The game objects here have labels but no names, so they are told apart by their order in the
    // file. The frame, its Transform and its Rigidbody take identifiers 18 to 20, which puts the
    // door at 21, well inside the bound of 40; the loop stops as soon as it is found.
    for (int32_t id = 1; id < 40 && door == nullptr; ++id)
        if (auto* gameObject = Load<GameObject>("mainData", id))
        {
            if (frame == nullptr)
                frame = gameObject;
            else
                door = gameObject;
        }
    ASSERT_NE(door, nullptr);
    // The door carries three different joints, so each is fetched by its exact class. That also
    // makes the static cast valid, once the result has been checked for null.
    auto* hinge = static_cast<HingeJoint*>(GetComponentExact(*door, kClassHingeJoint));
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->GetConnectedBody().Get(), GetComponent<Rigidbody>(*frame)) << "the connected body by the game object's label";
    EXPECT_EQ(hinge->GetAxis(), Vector3f(0, 1, 0));
    EXPECT_TRUE(hinge->GetUseLimits());
    // The limits were given as an object with min and max only; the structure's other fields are
    // not mentioned and do not have to be.
    EXPECT_EQ(hinge->GetLimits().max, 60.0f);
    EXPECT_EQ(hinge->GetBreakForce(), 500.0f);
    auto* character = static_cast<CharacterJoint*>(GetComponentExact(*door, kClassCharacterJoint));
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->GetSwing1Limit().limit, 25.0f);
    EXPECT_EQ(character->GetSwing1Limit().spring, 2.0f);
    auto* configurable = static_cast<ConfigurableJoint*>(GetComponentExact(*door, kClassConfigurableJoint));
    ASSERT_NE(configurable, nullptr);
    EXPECT_EQ(configurable->GetMotion(ConfigurableJoint::kX), 0);
    EXPECT_EQ(configurable->GetMotion(ConfigurableJoint::kY), 2) << "not described: the reset value";
    EXPECT_EQ(configurable->GetDrive(ConfigurableJoint::kSlerpDrive).positionSpring, 10.0f);
    EXPECT_TRUE(configurable->GetSwapBodies());

    CharacterController* controller = nullptr;
    WheelCollider* wheel = nullptr;
    // Finds the two components by class, wherever they lie. With six objects for the door from 21
    // on, three for the player, three for the cart and three for the wheel, the last of them is at
    // 35, so 60 leaves room. The loop has no early exit, since both must be found.
    for (int32_t id = 1; id < 60; ++id)
    {
        if (auto* found = Load<CharacterController>("mainData", id))
            controller = found;
        if (auto* found = Load<WheelCollider>("mainData", id))
            wheel = found;
    }
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetHeight(), 1.8f);
    EXPECT_EQ(controller->GetStepOffset(), 0.4f);
    EXPECT_EQ(controller->GetCenter(), Vector3f(0, 0.9f, 0));
    EXPECT_EQ(controller->GetRadius(), 0.5f) << "not described: the post-reset value";
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetRadius(), 0.3f);
    EXPECT_EQ(wheel->GetSuspensionSpring().spring, 3000.0f);
    EXPECT_EQ(wheel->GetForwardFriction().extremumValue, 6000.0f);
    // Only extremumValue was described in this friction curve. The asymptote keeps the value a
    // fresh wheel has, which shows that a partly described structure is merged into the defaults.
    EXPECT_EQ(wheel->GetForwardFriction().asymptoteValue, 10000.0f);
    EXPECT_TRUE(wheel->GetEnabled());
}

// The compact form writes each key as an array of time, value, incoming slope and outgoing slope,
// under "keys" in place of the serialized field name.
TEST_F(DataBuilderTest, CurveFieldsTakeTheCompactFormWithKeysSortedByTime)
{
    auto withCurve = [](const std::string& curve) {
        return R"({ "levels": [ { "gameObjects": [], "assets": [ { "class": "BuilderTestAsset", "id": "a", "fields": { "m_Falloff": )" +
               curve + " } } ] } ] }";
    };
    // Two numbers are too few for a key. The error speaks in terms of the serialized structure:
    // the path ends in m_Curve although the description says "keys", and the type named is
    // Keyframe.
    ASSERT_FALSE(Build(withCurve(R"({ "keys": [[0, 1]] })")));
    ASSERT_EQ(m_Result.errors.size(), 1u) << testing::PrintToString(m_Result.errors);
    EXPECT_NE(m_Result.errors[0].find("levels[0].assets[0].fields.m_Falloff.m_Curve"), std::string::npos) << m_Result.errors[0];
    EXPECT_NE(m_Result.errors[0].find("'Keyframe'"), std::string::npos) << m_Result.errors[0];

    // The keys are given in falling order of time, 1 before 0, so the checks below can tell
    // whether they were sorted.
    ASSERT_TRUE(Build(withCurve(R"({ "keys": [[1, 0, -1, -1], [0, 1, 0, -1]], "postInfinity": 1 })"))) << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    auto* asset = Load<BuilderTestAsset>("sharedassets0.assets", 2);
    ASSERT_NE(asset, nullptr);
    AnimationCurve& curve = asset->m_Falloff;
    ASSERT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.GetKey(0).time, 0.0f);
    // After sorting, key 1 is the one described first, [1, 0, -1, -1], and its third number is the
    // incoming slope.
    EXPECT_EQ(curve.GetKey(1).inSlope, -1.0f);
    // preInfinity was left out and has to be the clamp default, whereas postInfinity 1 was given
    // and means repeat.
    EXPECT_EQ(curve.GetPreInfinity(), kInfinityClamp);
    EXPECT_EQ(curve.GetPostInfinity(), kInfinityRepeat);
    EXPECT_FLOAT_EQ(curve.EvaluateCurve(0.5f), 0.5f);
}

// A table of faulty descriptions, each with the start of the message it must cause. A message
// opens with the path of the faulty value, such as
// levels[0].gameObjects[0].components[0].fields.m_Byte, followed by the reason.
TEST_F(DataBuilderTest, RefusesBadDescriptionsNamingThePlaceAndWritesNothing)
{
    // Each description is a small level whose first game object holds what is tested.
    auto level = [](const std::string& gameObjects, const std::string& assets = "[]") {
        return R"({ "levels": [ { "gameObjects": )" + gameObjects + R"(, "assets": )" + assets + " } ] }";
    };
    // Wraps one component in a game object labelled "a", so its errors are reported under kPrefix.
    // Cases that need more objects or components use level directly and spell out their paths.
    auto withComponent = [&](const std::string& component) { return level(R"([ { "id": "a", "components": [ )" + component + " ] } ]"); };
    const std::string kPrefix = "levels[0].gameObjects[0].components[0]";
    struct Case
    {
        std::string description;
        // Only the beginning of the message. Several cases stop early, leaving out the value the
        // player would use or the exact column, so text added at the end of a message does not
        // break them.
        std::string error;
    };
    // Some numbers follow from the input. A plane with 199 by 199 subdivisions has 200 * 200 =
    // 40000 vertices, and tearing room of the same size again makes 80000, above 65535. 1001
    // nested game objects need 2006 levels of JSON, under the limit of 2064, so the game object
    // limit answers; 50000 exceed the parser's limit first. In the row of brackets, the 2065th is
    // the first one too many.
    const Case cases[] = {
        {"{ \"levels\": [ ", "description: not valid JSON"},
        {R"({ "levels": [], "levels": [] })", "description.levels: the key 'levels' is given twice"},
        {level(R"([ { "name": "a" }, { "name": "b", "components": [], "name": "c" } ])"), "levels[0].gameObjects[1].name: the key 'name' is given twice"},
        {withComponent(R"({ "class": "Transform", "fields": { "m_LocalPosition": { "x": 1, "x": 2 } } })"),
         kPrefix + ".fields.m_LocalPosition.x: the key 'x' is given twice"},
        {R"({ "scenes": [] })", "description.scenes: unknown key (expected managers, levels, resources, bundles)"},
        {R"({ "managers": { "GameObject": {} } })", "managers.GameObject: 'GameObject' is not a global manager of this program"},
        {R"({ "managers": { "TimeManager": { "Fixed Step": 1 } } })", "managers.TimeManager.Fixed Step: 'TimeManager' has no field 'Fixed Step'"},
        {withComponent(R"({ "class": "Nope" })"), kPrefix + ".class: unknown class 'Nope'"},
        {withComponent(R"({ "class": "Behaviour" })"), kPrefix + ".class: objects of class 'Behaviour' cannot be made"},
        {withComponent(R"({ "class": "BuilderTestAsset" })"), kPrefix + ".class: 'BuilderTestAsset' is not a component"},
        {withComponent(R"({ "class": "Transform", "fields": { "m_Nope": 1 } })"), kPrefix + ".fields.m_Nope: 'Transform' has no field 'm_Nope'"},
        {withComponent(R"({ "class": "Transform", "fields": { "m_LocalPosition": { "w": 1 } } })"),
         kPrefix + ".fields.m_LocalPosition.w: 'Vector3f' has no field 'w'"},
        {withComponent(R"({ "class": "Transform", "fields": { "m_LocalPosition": [1, 2] } })"),
         kPrefix + ".fields.m_LocalPosition: expected an object of the fields of 'Vector3f' or an array of its 3 values"},
        {withComponent(R"({ "class": "BuilderTestComponent", "fields": { "m_Flag": 3 } })"), kPrefix + ".fields.m_Flag: expected true or false, not 3"},
        {withComponent(R"({ "class": "BuilderTestComponent", "fields": { "m_Byte": 300 } })"), kPrefix + ".fields.m_Byte: 300 does not fit in UInt8"},
        {withComponent(R"({ "class": "BuilderTestComponent", "fields": { "m_Mask": -1 } })"), kPrefix + ".fields.m_Mask: -1 does not fit in UInt32"},
        {withComponent(R"({ "class": "BuilderTestComponent", "fields": { "m_Short": 1.5 } })"), kPrefix + ".fields.m_Short: expected an integer, not 1.5"},
        {withComponent(R"({ "class": "BuilderTestComponent", "fields": { "m_Words": ["a", 2] } })"), kPrefix + ".fields.m_Words[1]: expected a string, not 2"},
        {withComponent(R"({ "class": "BuilderTestComponent", "fields": { "m_Target": "ghost" } })"),
         kPrefix + ".fields.m_Target: no object has the label 'ghost'"},
        // Built-in resources the engine's table lists without the builder writing them, or does not list.
        {withComponent(R"({ "class": "BuilderTestComponent", "fields": { "m_Asset": "#builtin:DeveloperConsole" } })"),
         kPrefix + ".fields.m_Asset: the built-in resource 'DeveloperConsole' (MonoScript, local identifier 11998) is not written into \"vezer default resources\""},
        {withComponent(R"({ "class": "MeshFilter", "fields": { "m_Mesh": "#builtin:Arial.ttf" } })"),
         kPrefix + ".fields.m_Mesh: the built-in resource 'Arial.ttf' is a Material, Font, Texture2D, not a Mesh"},
        {withComponent(R"({ "class": "MeshFilter", "fields": { "m_Mesh": "#builtin:Torus.fbx" } })"), kPrefix + ".fields.m_Mesh: 'Torus.fbx' is no built-in resource"},
        {level(R"([ { "x": 1 } ])"), "levels[0].gameObjects[0].x: unknown key (expected class, id, name, fields, components, children)"},
        // The keys of the description kinds, in the order their tables are listed.
        {level("[]", R"([ { "class": "BuilderTestAsset", "x": 1 } ])"),
         "levels[0].assets[0].x: unknown key (expected class, id, name, fields, image, scriptFile, mesh, font, audio, animation, muscle, avatar, controller, navMesh, substance, procedural, terrain)"},
        {withComponent(R"({ "class": "Transform", "x": 1 })"), kPrefix + ".x: unknown key (expected class, id, fields, atlas, bitmapFont, sharedAtlas, navMeshLink)"},
        // Procedural materials: an input or a graph the package lacks is named.
        {level("[]", R"([ { "class": "SubstanceArchive", "id": "p", "substance": { "graphs": [ { "name": "g", "inputs": [ { "identifier": 1, "name": "c", "type": 3 } ],
                                                                    "outputs": [ { "identifier": 9, "generator": 0, "inputs": [1] } ] } ] } },
                          { "class": "ProceduralMaterial", "procedural": { "package": "p", "graph": "g", "inputs": { "nope": 1 } } } ])"),
         "levels[0].assets[1].procedural.inputs.nope: the graph 'g' has no such input"},
        {level("[]", R"([ { "class": "SubstanceArchive", "id": "p", "substance": { "graphs": [ { "name": "g" } ] } },
                          { "class": "ProceduralMaterial", "procedural": { "package": "p", "graph": "h" } } ])"),
         "levels[0].assets[1].procedural.graph: the package has no graph 'h'"},
        {level("[]", R"([ { "class": "SubstanceArchive", "substance": { "graphs": [ { "name": "g", "outputs": [ { "identifier": 9, "generator": 0, "inputs": [5] } ] } ] } } ])"),
         "levels[0].assets[0].substance.graphs[0].outputs[0]: expected an identifier, a generator (0 to 3) and up to four identifiers of the graph's inputs"},
        {level("[]", R"([ { "class": "BuilderTestAsset", "procedural": {} } ])"),
         "levels[0].assets[0].procedural: only a ProceduralMaterial takes a procedural description"},
        {level(R"([ { "id": "a", "components": [ { "class": "BuilderTestComponent", "fields": { "m_Peer": "b" } } ] }, { "id": "b" } ])"),
         kPrefix + ".fields.m_Peer: the game object 'b' has no BuilderTestComponent"},
        {level(R"([ { "components": [ { "class": "BuilderTestComponent", "fields": { "m_Target": "s" } } ] } ])", R"([ { "class": "BuilderTestAsset", "id": "s" } ])"),
         kPrefix + ".fields.m_Target: 's' is a BuilderTestAsset, not a Transform"},
        {level(R"([ { "id": "a" }, { "id": "a" } ])"), "levels[0].gameObjects[1].id: the label 'a' is already used at levels[0].gameObjects[0]"},
        {level(R"([ { "components": [ { "class": "Transform" }, { "class": "Transform" } ] } ])"),
         "levels[0].gameObjects[0].components[1].class: a game object has one Transform"},
        {level("[]", R"([ { "class": "Transform" } ])"), "levels[0].assets[0].class: 'Transform' is a component: list it in a game object's components"},
        {level("[]", R"([ { "class": "TimeManager" } ])"), "levels[0].assets[0].class: 'TimeManager' is a global manager: describe it under managers"},
        {R"({ "resources": [ { "class": "BuilderTestAsset" } ] })", "resources[0].path: a resource needs its path, a non-empty string"},
        // Values the player's consistency check would change on load.
        {R"({ "managers": { "TimeManager": { "Fixed Timestep": 0 } } })",
         "managers.TimeManager.Fixed Timestep: 0 is out of range: the player would change it to 0.0001 when it loads it"},
        {R"({ "managers": { "TimeManager": { "Fixed Timestep": -1 } } })", "managers.TimeManager.Fixed Timestep: -1 is out of range"},
        {R"({ "managers": { "TimeManager": { "Fixed Timestep": 11 } } })", "managers.TimeManager.Fixed Timestep: 11 is out of range: the player would change it to 10"},
        {R"({ "managers": { "TimeManager": { "Fixed Timestep": 0.5 } } })",
         "managers.TimeManager.Maximum Allowed Timestep: 0.333333 is out of range: the player would change it to 0.5 when it loads it (the value was not "
         "described"},
        {R"({ "managers": { "PlayerSettings": { "m_RenderingPath": 3 } } })", "managers.PlayerSettings.m_RenderingPath: 3 is out of range"},
        {R"({ "managers": { "TimeManager": { "m_TimeScale": 101 } } })", "managers.TimeManager.m_TimeScale: 101 is out of range: the player would change it to 1 when it loads it"},
        {R"({ "managers": { "TimeManager": { "m_TimeScale": -0.5 } } })", "managers.TimeManager.m_TimeScale: -0.5 is out of range"},
        {R"({ "managers": { "PhysicsManager": { "m_SolverIterationCount": 0 } } })",
         "managers.PhysicsManager.m_SolverIterationCount: 0 is out of range: the solver iteration count is from 1 to 100"},
        {R"({ "managers": { "PhysicsManager": { "m_SolverIterationCount": 101 } } })", "managers.PhysicsManager.m_SolverIterationCount: 101 is out of range"},
        {R"({ "managers": { "PhysicsManager": { "m_LayerCollisionMatrix": [ 1, 2, 3 ] } } })",
         "managers.PhysicsManager.m_LayerCollisionMatrix: holds 3 words: the layer collision matrix has one word for each of the 32 layers"},
        {withComponent(R"({ "class": "Rigidbody", "fields": { "m_Mass": 0 } })"), kPrefix + ".fields.m_Mass: 0 is not a mass: a rigidbody's mass is above 0"},
        {withComponent(R"({ "class": "CharacterJoint", "fields": { "m_Swing1Limit": { "limit": 200 } } })"),
         kPrefix + ".fields.m_Swing1Limit.limit: 200 is out of range: the player would change it to 180 when it loads it"},
        {level(R"([ { "components": [ { "class": "InteractiveCloth", "fields": { "m_Mesh": "big", "m_TearFactor": 1 } } ] } ])",
               R"([ { "class": "Mesh", "id": "big", "name": "Big", "mesh": { "shape": { "kind": "plane", "subdivisions": [199, 199] } } } ])"),
         kPrefix + ".fields.m_Mesh: 'Big' gives 80000 vertices with room for tearing: a cloth takes at most 65535"},
        {level(R"([ { "components": [ { "class": "SkinnedMeshRenderer", "fields": { "m_Mesh": "small" } },
                                     { "class": "SkinnedCloth", "fields": { "m_Coefficients": [ { "maxDistance": 1 }, { "maxDistance": 1 } ] } } ] } ])",
               R"([ { "class": "Mesh", "id": "small", "name": "Small", "mesh": { "shape": { "kind": "plane", "subdivisions": [1, 1] } } } ])"),
         "levels[0].gameObjects[0].components[1].fields.m_Coefficients: holds 2 coefficients: the cloth of 'Small' has 4 vertices, one coefficient each"},
        {level(R"([ { "id": "a", "components": [ { "class": "Rigidbody" }, { "class": "HingeJoint", "fields": { "m_ConnectedBody": "a" } } ] } ])"),
         "levels[0].gameObjects[0].components[1].fields.m_ConnectedBody: names the joint's own rigidbody: the player would connect the joint to the world "
         "instead when it loads it"},
        {withComponent(R"({ "class": "Rigidbody", "fields": { "m_Mass": -2 } })"), kPrefix + ".fields.m_Mass: -2 is not a mass"},
        {R"({ "managers": { "QualitySettings": { "m_CurrentQuality": 0, "m_QualitySettings": [ { "name": "One", "shadows": 5 } ] } } })",
         "managers.QualitySettings.m_QualitySettings[0].shadows: 5 is out of range: the player would change it to 2"},
        // What the player cannot use.
        {withComponent(R"({ "class": "Component" })"), kPrefix + ".class: objects of class 'Component' cannot be made: it is only the base"},
        {R"({ "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "../../../etc/passwd"] } } })",
         "managers.MonoManager.m_AssemblyNames[2]: '../../../etc/passwd' is not a plain file name"},
        {R"({ "managers": { "MonoManager": { "m_AssemblyNames": ["..", "", "Game.dll"] } } })", "managers.MonoManager.m_AssemblyNames[0]: '..' is not a plain file name"},
        // Nesting: game objects beyond the stated depth, and JSON too deep to parse safely.
        {NestedGameObjects(1001), "levels[0].gameObjects[0]: its children are nested more than 1000 game objects deep"},
        {NestedGameObjects(50000), "description: the JSON nests arrays and objects more than 2064 deep (at line 1, column "},
        {std::string(100000, '[') + std::string(100000, ']'), "description: the JSON nests arrays and objects more than 2064 deep (at line 1, column 2065)"},
    };
    for (const Case& c : cases)
    {
        // A refusal is not fatal to the test: the remaining checks and cases still run, and the
        // description is printed to tell which one was accepted.
        EXPECT_FALSE(Build(c.description)) << c.description;
        bool found = false;
        // A build may report more than one error, so it is enough that one of them begins with the
        // expected text. A message shorter than that text does not match.
        for (const std::string& error : m_Result.errors)
            found = found || error.compare(0, c.error.size(), c.error) == 0;
        EXPECT_TRUE(found) << "expected: " << c.error << "\ngot: " << testing::PrintToString(m_Result.errors);
        std::set<std::string> written;
        // Looks at the folder after each case, so a file left by one refused description is
        // reported with that description and not with a later one.
        ListFolder(m_Folder, written);
        EXPECT_TRUE(written.empty()) << c.description;
        EXPECT_TRUE(m_Result.files.empty());
    }
    // Every object the failed builds made is gone again.
    EXPECT_EQ(FindAllObjectsOfClass(kClassObject, nullptr, false), 0);
}

// The builder program in a working folder of its own, with relative paths: the output folder's
// parent is the working folder (or a folder to make in it); a description with a repeated key is
// refused with the file and the key, and nothing is written.
TEST_F(DataBuilderTest, TheProgramTakesRelativePathsAndRefusesRepeatedKeysWithTheFile)
{
    // The folder is created here because the shell changes into it and the descriptions are
    // written into it before the program runs.
    ASSERT_TRUE(MakeDirectories(m_Folder));
    const std::string good = R"({ "levels": [ { "gameObjects": [ { "name": "A" } ] } ] })";
    const std::string twice = R"({ "levels": [ { "gameObjects": [ { "name": "A", "name": "B" } ] } ] })";
    ASSERT_TRUE(WriteBytesToFile(good.data(), good.size(), JoinPath(m_Folder, "good.json")));
    ASSERT_TRUE(WriteBytesToFile(twice.data(), twice.size(), JoinPath(m_Folder, "twice.json")));
    // The command changes directory within its own shell, so the test process keeps its working
    // folder. Paths are in single quotes, and the error stream is merged into the output, which
    // makes the messages available for comparison.
    auto run = [&](const std::string& arguments, std::string& output) {
        return RunShellCommand("cd '" + m_Folder + "' && '" + JoinPath(VEZER_BUILD_DIR, "VezerDataBuilder") + "' " + arguments + " 2>&1", output);
    };
    std::string output;
    EXPECT_EQ(run("good.json out", output), 0) << output;
    EXPECT_TRUE(IsRegularFile(JoinPath(m_Folder, "out/mainData"))) << output;
    // Here neither "new" nor "new/out" exists yet, so the program has to make the parent folder
    // too.
    EXPECT_EQ(run("good.json new/out", output), 0) << output;
    EXPECT_TRUE(IsRegularFile(JoinPath(m_Folder, "new/out/mainData"))) << output;
    EXPECT_EQ(run("twice.json refused", output), 1) << output;
    // The whole output is compared, not just its beginning: one line, with the description's file
    // name ahead of the path inside it.
    EXPECT_EQ(output, "error: twice.json: levels[0].gameObjects[0].name: the key 'name' is given twice\n");
    EXPECT_FALSE(IsDirectory(JoinPath(m_Folder, "refused")));
}

// Builds the description kept in the source tree, so a change to the demo's objects, their names
// or their meshes may call for a change in the numbers and names below.
TEST_F(DataBuilderTest, BuildsTheDemoDescription)
{
    ASSERT_TRUE(BuildDataFolderFromFile(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/demo/Demo.json", m_Folder, m_Result))
        << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    SerializedFile* mainData = GetPersistentManager().GetStreamByName("mainData");
    ASSERT_NE(mainData, nullptr);
    int gameObjects = 0;
    // Counts through the object table of the file, which gives class and identifier without
    // loading the objects; the comparison adds 1 or 0.
    for (const ObjectTableEntry& entry : mainData->GetObjectTable())
        gameObjects += entry.classId == kClassGameObject;
    EXPECT_GE(gameObjects, 3);
    // Every global manager this program has is at local identifier slot + 1, of its slot's class:
    // the five the start preloads (player, input, build, graphics and quality settings) among them.
    int managers = 0;
    for (int slot = 0; slot < kFirstLevelManagerSlot; ++slot)
    {
        // Slots whose class this program does not know, or knows without being able to make
        // objects of it, are passed over. The others are counted, and the check on that count
        // below keeps the loop from succeeding by skipping nearly everything.
        const int classID = ClassIDOfNameCString(ManagerSlotClassName(slot));
        if (classID < 0 || GetClassRecord(classID) == nullptr || GetClassRecord(classID)->factory == nullptr)
            continue;
        EXPECT_EQ(classID, mainData->GetClassID(slot + 1)) << ManagerSlotClassName(slot);
        ++managers;
    }
    for (const int slot : {kPlayerSettingsSlot, kInputManagerSlot, kBuildSettingsSlot, kGraphicsSettingsSlot, kQualitySettingsSlot})
        EXPECT_TRUE(mainData->IsAvailable(slot + 1)) << ManagerSlotClassName(slot);
    EXPECT_GE(managers, 11);
    // The global managers occupy the identifiers up to 17, so the first object of the first level
    // is at 18.
    auto* camera = Load<GameObject>("mainData", 18);
    ASSERT_NE(camera, nullptr);
    EXPECT_STREQ(camera->GetName(), "Main Camera");

    // The world's meshes: primitives of the engine's resource file (the monitor's quad and the
    // mover's sphere among them), a rock from an OBJ file and a crystal described vertex by vertex
    // and stored compressed.
    GetPersistentManager().SetPathRemap("library/vezer default resources", m_Folder + "/vezer default resources");
    // Keyed by the name of the game object and not of the mesh, as several objects may share one
    // primitive. A filter whose mesh did not load is entered as null, which the set of names below
    // leaves out, so the missing object shows up in the failure message.
    std::map<std::string, Mesh*> meshes;
    for (const ObjectTableEntry& entry : mainData->GetObjectTable())
        if (entry.classId == kClassMeshFilter)
            if (auto* filter = Load<MeshFilter>("mainData", entry.pathId); filter != nullptr && filter->GetGameObjectPtr() != nullptr)
                meshes[filter->GetGameObjectPtr()->GetName()] = filter->GetSharedMesh();
    EXPECT_EQ((std::set<std::string>{"Body", "Crystal", "Glass Capsule", "Ground", "Metal Sphere", "Monitor", "Mover", "Rock", "Stone Cube"}),
              [&] {
                  std::set<std::string> names;
                  for (const auto& [name, mesh] : meshes)
                      if (mesh != nullptr)
                          names.insert(name);
                  return names;
              }());
    // Indexing the map with a name it lacks adds a null entry, so these null checks cover a
    // missing object as well as a missing mesh.
    ASSERT_NE(nullptr, meshes["Ground"]);
    EXPECT_STREQ("Plane", meshes["Ground"]->GetName());
    ASSERT_NE(nullptr, meshes["Rock"]);
    EXPECT_EQ(6u, MeshGetVertexCount(*meshes["Rock"]));
    ASSERT_NE(nullptr, meshes["Crystal"]);
    EXPECT_EQ(2, meshes["Crystal"]->m_MeshCompression);
    EXPECT_EQ(8u, MeshGetVertexCount(*meshes["Crystal"]));

    // The physics of the world: the ground's mesh collider on its plane, the rock's convex one, the
    // comet's constant force.
    std::map<std::string, MeshCollider*> meshColliders;
    ConstantForce* push = nullptr;
    for (const ObjectTableEntry& entry : mainData->GetObjectTable())
    {
        if (entry.classId == kClassMeshCollider)
            if (auto* collider = Load<MeshCollider>("mainData", entry.pathId); collider != nullptr && collider->GetGameObjectPtr() != nullptr)
                meshColliders[collider->GetGameObjectPtr()->GetName()] = collider;
        if (entry.classId == kClassConstantForce)
            push = Load<ConstantForce>("mainData", entry.pathId);
    }
    // The exact count comes first, because the lookups by "Ground" and "Rock" that follow are
    // dereferenced without a further null check.
    ASSERT_EQ(2u, meshColliders.size());
    // Compares addresses: the collider and the filter must resolve to one and the same loaded
    // mesh, not to two copies of it.
    EXPECT_EQ(meshes["Ground"], static_cast<Mesh*>(meshColliders["Ground"]->GetSharedMesh()));
    EXPECT_FALSE(meshColliders["Ground"]->GetConvex());
    EXPECT_EQ(meshes["Rock"], static_cast<Mesh*>(meshColliders["Rock"]->GetSharedMesh()));
    EXPECT_TRUE(meshColliders["Rock"]->GetConvex());
    ASSERT_NE(nullptr, push);
    EXPECT_EQ(Vector3f(12.0f, 0.0f, 0.0f), push->m_Force);

    // The ground's grass (32 x 32) has its whole mip chain: far off it is sampled from the small
    // levels instead of aliasing.
    SerializedFile* shared = GetPersistentManager().GetStreamByName("sharedassets0.assets");
    ASSERT_NE(shared, nullptr);
    Texture2D* grass = nullptr;
    for (const ObjectTableEntry& entry : shared->GetObjectTable())
        if (entry.classId == kClassTexture2D)
            if (auto* texture = Load<Texture2D>("sharedassets0.assets", entry.pathId); texture != nullptr && std::strcmp(texture->GetName(), "Grass") == 0)
                grass = texture;
    ASSERT_NE(nullptr, grass);
    EXPECT_TRUE(grass->HasMipMap());
    // Halving from 32 down to 1 passes through 32, 16, 8, 4, 2 and 1, which makes six levels.
    EXPECT_EQ(6, grass->CountTextureMipmaps());
}

// Checks where the managers of a level are stored, that they exist even if the description leaves
// them out, and that a global manager is refused in their place.
TEST_F(DataBuilderTest, WritesEachLevelsManagersAfterItsObjectsAndLights)
{
    const char* const description = R"({
      "levels": [
        {
          "managers": { "RenderSettings": { "m_Fog": true, "m_FogMode": 2, "m_FogDensity": 0.05, "m_AmbientLight": [0.1, 0.2, 0.3, 1] } },
          "gameObjects": [
            { "name": "Sun", "components": [ { "class": "Light", "fields": { "m_Type": 1, "m_Intensity": 0.5, "m_Shadows": { "m_Type": 1 } } } ] }
          ]
        },
        { "gameObjects": [ { "name": "Solo" } ] }
      ]
    })";
    ASSERT_TRUE(Build(description)) << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    // The game object, its transform and light, then the level managers in slot order.
    auto* sun = Load<GameObject>("mainData", 18);
    ASSERT_NE(sun, nullptr);
    auto* light = GetComponent<Light>(*sun);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetType(), kLightDirectional);
    EXPECT_EQ(light->GetIntensity(), 0.5f);
    EXPECT_EQ(light->GetShadows(), 1);
    EXPECT_EQ(light->GetRange(), 10.0f) << "not described: the default";
    // The Sun, its Transform and its Light take 18 to 20, so the level managers fill 21 to 24.
    // Adding a component to the description would shift these identifiers.
    EXPECT_NE(Load<SceneSettings>("mainData", 21), nullptr);
    auto* render = Load<RenderSettings>("mainData", 22);
    ASSERT_NE(render, nullptr);
    EXPECT_TRUE(render->GetUseFog());
    EXPECT_EQ(render->GetFogMode(), 2);
    EXPECT_FLOAT_EQ(render->GetFogDensity(), 0.05f);
    EXPECT_FLOAT_EQ(render->GetAmbientLight().b, 0.3f);
    EXPECT_NE(Load<HaloManager>("mainData", 23), nullptr) << "written though not described";
    auto* lightmaps = Load<LightmapSettings>("mainData", 24);
    ASSERT_NE(lightmaps, nullptr);
    EXPECT_EQ(lightmaps->GetLightmapsMode(), kDualLightmapsMode);
    // In level0 the count starts at 1: the game object, its Transform, the scene settings at 3 and
    // the render settings at 4. The second level describes no managers, so this object holds
    // defaults.
    EXPECT_NE(Load<RenderSettings>("level0", 4), nullptr) << "every level has its own";

    const char* const wrong = R"({ "levels": [ { "managers": { "TimeManager": {} } } ] })";
    EXPECT_FALSE(Build(wrong));
    EXPECT_EQ(m_Result.errors, (std::vector<std::string>{"levels[0].managers.TimeManager: 'TimeManager' is not a level manager of this program"}));
}

// Fields renamed since older data was written are still read under their old names; a field given
// under both names is refused.
TEST_F(DataBuilderTest, ReadsRenamedFieldsUnderTheirOldNames)
{
    // Two rounds check that the old names are still understood when the same process builds again,
    // and not only the first time.
    for (int build = 0; build < 2; ++build)
    {
        // The second build runs after the first one's persistent manager is gone.
        const char* const description = R"({
          "levels": [ {
            "managers": { "RenderSettings": { "m_Ambient": [0.1, 0.2, 0.3, 1] } },
            "gameObjects": [
              { "name": "Area", "components": [ { "class": "OcclusionArea", "fields": { "m_Resolution": 7 } } ] },
              { "name": "Cookie", "components": [ { "class": "Projector", "fields": { "m_IsOrthoGraphic": true, "m_OrthoGraphicSize": 3.5 } } ] }
            ]
          } ]
        })";
        ASSERT_TRUE(Build(description)) << build << testing::PrintToString(m_Result.errors);
        OpenBuiltFolder();
        // Two game objects with a Transform and a component each take 18 to 23. The scene settings
        // follow at 24 and the render settings at 25.
        auto* render = Load<RenderSettings>("mainData", 25);
        ASSERT_NE(render, nullptr) << build;
        EXPECT_FLOAT_EQ(render->GetAmbientLight().b, 0.3f) << build;
        // Each game object, its transform, its component.
        auto* area = Load<OcclusionArea>("mainData", 20);
        auto* projector = Load<Projector>("mainData", 23);
        ASSERT_NE(area, nullptr) << build;
        ASSERT_NE(projector, nullptr) << build;
        EXPECT_EQ(area->GetTargetResolution(), 7) << build;
        EXPECT_TRUE(projector->GetOrthographic()) << build;
        EXPECT_FLOAT_EQ(projector->GetOrthographicSize(), 3.5f) << build;
        // Ends the round the way the test framework would, so the next one can open a persistent
        // manager afresh. The SetUp after the second round leaves the fixture ready for the last
        // build below and for the framework's own TearDown.
        TearDown();
        SetUp();
    }

    // The two names lead to the same field with different colours, so neither could be preferred
    // without dropping a described value. The error is reported at the current name.
    const char* const both = R"({ "levels": [ { "managers": { "RenderSettings": { "m_Ambient": [0, 0, 0, 1], "m_AmbientLight": [1, 1, 1, 1] } } } ] })";
    EXPECT_FALSE(Build(both));
    EXPECT_EQ(m_Result.errors, (std::vector<std::string>{
                                   "levels[0].managers.RenderSettings.m_AmbientLight: 'm_AmbientLight' is given both under its name and under an old name"}));
}

// A level's field may point at a resource (resources.assets), and a resource at a level's asset.
TEST_F(DataBuilderTest, LevelAndResourceFieldsPointAcrossTheFiles)
{
    const char* const description = R"({
      "levels": [ {
        "gameObjects": [ { "components": [ { "class": "BuilderTestComponent", "fields": { "m_Asset": "resource", "m_Assets": ["prefab"] } } ] } ],
        "assets": [ { "class": "BuilderTestAsset", "id": "shared", "name": "Shared", "fields": { "m_Other": "resource" } } ]
      } ],
      "resources": [ { "class": "BuilderTestAsset", "id": "resource", "path": "things/one", "name": "One", "fields": { "m_Value": 4, "m_Other": "shared" } },
                     { "class": "GameObject", "id": "prefab", "path": "things/prefab", "name": "Prefab" } ]
    })";
    ASSERT_TRUE(Build(description)) << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    auto* gameObject = Load<GameObject>("mainData", 18);
    ASSERT_NE(gameObject, nullptr);
    // The component is at index 1 although the description lists it alone, because the Transform
    // that a game object receives takes index 0.
    auto* component = static_cast<BuilderTestComponent*>(gameObject->GetComponentAtIndex(1));
    ASSERT_NE(component, nullptr);
    auto* resource = dynamic_cast<BuilderTestAsset*>(component->m_Asset.Get());
    ASSERT_NE(resource, nullptr) << "the level's field reads the resource";
    EXPECT_STREQ(resource->GetName(), "One");
    EXPECT_EQ(resource->m_Value, 4);
    auto* shared = dynamic_cast<BuilderTestAsset*>(resource->m_Other.Get());
    ASSERT_NE(shared, nullptr) << "the resource's field reads the level's asset";
    EXPECT_STREQ(shared->GetName(), "Shared");
    // Arriving at the same address by way of the loop shows that the resource was loaded once and
    // not a second time.
    EXPECT_EQ(shared->m_Other.Get(), resource);
    ASSERT_EQ(component->m_Assets.size(), 1u);
    auto* prefab = dynamic_cast<GameObject*>(component->m_Assets[0].Get());
    ASSERT_NE(prefab, nullptr) << "the level's field reads the resource prefab";
    EXPECT_STREQ(prefab->GetName(), "Prefab");
}

// Of the four assets described, two qualify. "Unnamed" is a game object without a label, and
// "notAPrefab" has a label but is no game object.
TEST_F(DataBuilderTest, TheNetworkManagerNamesEveryLabelledPrefabByAnIdentityOfItsLabel)
{
    const char* const description = R"({
      "managers": { "NetworkManager": { "m_DebugLevel": 1 } },
      "levels": [
        { "assets": [ { "class": "GameObject", "id": "ship", "name": "Ship" }, { "class": "GameObject", "name": "Unnamed" },
                      { "class": "BuilderTestAsset", "id": "notAPrefab" } ] },
        { "assets": [ { "class": "GameObject", "id": "shop", "name": "Shop" } ] }
      ]
    })";
    ASSERT_TRUE(Build(description)) << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    auto* manager = Load<NetworkManager>("mainData", kNetworkManagerSlot + 1);
    ASSERT_NE(manager, nullptr);
    // Turns the manager's table round, from identity to prefab into prefab name to identity, so
    // entries can be looked up without knowing the identities in advance. Its size equals the
    // number of entries only because the prefabs have different names.
    std::map<std::string, NetworkAssetGUID> named;
    for (const auto& [guid, prefab] : manager->GetAssetToPrefab())
    {
        ASSERT_NE(prefab.Get(), nullptr) << "every entry loads its prefab";
        named[prefab->GetName()] = guid;
    }
    EXPECT_EQ(named.size(), 2u) << "labelled game objects only";
    ASSERT_TRUE(named.count("Ship") == 1 && named.count("Shop") == 1);
    // The labels "ship" and "shop" differ in a single letter and sit in different levels; their
    // identities still have to differ.
    EXPECT_FALSE(named["Ship"] == named["Shop"]);
}

// The counterpart of the refused depth of 1001: exactly 1000 must build, and the file must contain
// every game object, with none cut off at the bottom.
TEST_F(DataBuilderTest, BuildsAHierarchyAsDeepAsTheStatedLimit)
{
    ASSERT_TRUE(Build(NestedGameObjects(1000))) << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    SerializedFile* mainData = GetPersistentManager().GetStreamByName("mainData");
    ASSERT_NE(mainData, nullptr);
    int gameObjects = 0;
    for (const ObjectTableEntry& entry : mainData->GetObjectTable())
        gameObjects += entry.classId == kClassGameObject;
    EXPECT_EQ(gameObjects, 1000);
}

namespace
{
// Every entry under a folder, links not followed: "<relative path>" -> its bytes, "folder" or
// "link to <target>".
void Snapshot(const std::string& folder, const std::string& relative, std::map<std::string, std::string>& out)
{
    // The relative path is empty for the top folder. A folder that cannot be opened adds no
    // entries, so a missing folder yields an empty snapshot.
    DIR* entries = opendir(JoinPath(folder, relative).c_str());
    if (entries == nullptr)
        return;
    while (const dirent* entry = readdir(entries))
    {
        // Copied out of the directory entry, whose storage belongs to the open stream and may be
        // reused by a later readdir.
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = relative.empty() ? name : relative + "/" + name;
        const std::string full = JoinPath(folder, path);
        struct stat status;
        // lstat describes the link itself, not its target. With stat, a link to a folder would be
        // entered and its contents recorded as if they were inside.
        lstat(full.c_str(), &status);
        if (S_ISLNK(status.st_mode))
        {
            char target[4096];
            // readlink does not terminate what it writes, so the string is built from the returned
            // length. The result is -1 on failure, which is raised to 0 and gives an empty target.
            const ssize_t length = readlink(full.c_str(), target, sizeof(target));
            out[path] = "link to " + std::string(target, size_t(std::max<ssize_t>(length, 0)));
        }
        else if (S_ISDIR(status.st_mode))
        {
            out[path] = "folder";
            // The folder is recorded before its contents, so an empty one appears in the snapshot
            // too. Symbolic links were sorted out above, which keeps the recursion from running in
            // circles.
            Snapshot(folder, path, out);
        }
        else
        {
            // Only regular files are read. Opening a FIFO for reading would wait for a writer, and
            // one of the tests puts a FIFO in the folder, so such entries are recorded by this
            // word alone.
            std::string bytes = "special";
            if (S_ISREG(status.st_mode))
                ReadTextFile(bytes, full);
            out[path] = bytes;
        }
    }
    closedir(entries);
}

std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> out;
    Snapshot(folder, "", out);
    return out;
}

// The hidden folders a build makes beside its target while it writes.
std::vector<std::string> StagingFoldersBeside(const std::string& folder)
{
    std::vector<std::string> found;
    // For a target folder named "out" the prefix is ".out.building-". Whatever follows it is not
    // examined, so leftovers of any build for this target are found, but none of a neighbouring
    // folder's.
    const std::string prefix = "." + LastPathComponent(folder) + ".building-";
    DIR* entries = opendir(ParentPath(folder).c_str());
    if (entries == nullptr)
        return found;
    while (const dirent* entry = readdir(entries))
        if (std::string(entry->d_name).compare(0, prefix.size(), prefix) == 0)
            found.push_back(entry->d_name);
    closedir(entries);
    return found;
}

// The smallest useful description: it has no second level, so a rebuild with it leaves the level0
// and sharedassets1.assets of kLevels without a purpose.
const char* const kOneLevel = R"({ "levels": [ { "gameObjects": [ { "name": "Solo" } ] } ] })";
} // namespace

// A second build with fewer levels over the first one's folder must remove the data files that are
// no longer described and leave foreign entries alone.
TEST_F(DataBuilderTest, ReplacesTheDataFilesAsAWholeAndKeepsWhatItDidNotWrite)
{
    ASSERT_TRUE(Build(kLevels)) << testing::PrintToString(m_Result.errors);
    // Beside the data files: a "Managed" link to a folder outside, a file of the user's, and a level
    // file no longer described.
    const std::string outside = m_Folder + "_outside";
    MakeDirectories(outside);
    ASSERT_TRUE(WriteBytesToFile("dll", 3, JoinPath(outside, "x.dll")));
    // The link leads out of the data folder. Should a build follow it while replacing or removing
    // things, the snapshot of the outside folder would show it.
    ASSERT_EQ(symlink(outside.c_str(), JoinPath(m_Folder, "Managed").c_str()), 0);
    ASSERT_TRUE(WriteBytesToFile("keep", 4, JoinPath(m_Folder, "notes.txt")));
    ASSERT_TRUE(WriteBytesToFile("stale", 5, JoinPath(m_Folder, "level7")));

    ASSERT_TRUE(Build(kOneLevel)) << testing::PrintToString(m_Result.errors);
    EXPECT_EQ(m_Result.files, (std::vector<std::string>{"mainData", "sharedassets0.assets", "Resources/vezer_builtin_extra",
                                                        "vezer default resources"}));
    std::map<std::string, std::string> after = Snapshot(m_Folder);
    std::set<std::string> names;
    for (const auto& [path, content] : after)
        names.insert(path);
    // Missing from this list are level0 and sharedassets1.assets from the first build, and level7,
    // which the test itself wrote: it goes because its name is that of a level file. The file
    // notes.txt and the link stay.
    EXPECT_EQ(names, (std::set<std::string>{"Managed", "Resources", "Resources/vezer_builtin_extra", "mainData", "notes.txt",
                                            "sharedassets0.assets", "vezer default resources"}));
    EXPECT_EQ(after["Managed"], "link to " + outside);
    EXPECT_EQ(after["notes.txt"], "keep");
    EXPECT_EQ(Snapshot(outside), (std::map<std::string, std::string>{{"x.dll", "dll"}}));
    EXPECT_TRUE(StagingFoldersBeside(m_Folder).empty());
    DeletePathRecursively(outside);
}

// Each round makes a good folder, prepares one obstacle, and expects the next build to fail with a
// single error and without having changed a byte.
TEST_F(DataBuilderTest, AFailedBuildLeavesTheOldFolderByteIdentical)
{
    const std::string outside = m_Folder + "_outside";
    const std::string outsideFile = JoinPath(outside, "precious");
    // Level files beside a resource large enough to pass a file-size limit the others stay under.
    const std::string description = R"({ "levels": [ { "gameObjects": [ { "name": "A" } ] }, { "gameObjects": [ { "name": "B" } ] } ],
        "resources": [ { "class": "BuilderTestAsset", "path": "big", "name": ")" + std::string(200000, 'x') + R"(" } ] })";
    // Lies between the size of the ordinary data files and that of resources.assets, which is over
    // 200000 bytes because of the long name in it. The expected error names that file, so a
    // builder whose other files grew past this limit would fail the test at a different one.
    constexpr rlim_t kFileSizeLimit = 100000;
    struct Case
    {
        const char* what;
        // Run after the good build of its round, so it can replace a file that is really there.
        // The lambdas hold m_Folder and outsideFile by reference and are called while both exist.
        std::function<void()> setUp;
        std::string error;
        bool limitFileSize;
    };
    // The first three obstacles put something other than a regular file where data belongs. Each
    // removes the existing data file first, since a folder, FIFO or link cannot be created under a
    // name in use.
    const Case cases[] = {
        {"a folder where a level file goes", [&] {
             DeletePathRecursively(JoinPath(m_Folder, "level0"));
             MakeDirectories(JoinPath(m_Folder, "level0"));
         }, m_Folder + "/level0: a folder where a data file goes",
         false},
        {"a FIFO where a shared-assets file goes",
         [&] {
             DeletePathRecursively(JoinPath(m_Folder, "sharedassets1.assets"));
             mkfifo(JoinPath(m_Folder, "sharedassets1.assets").c_str(), 0644);
         },
         m_Folder + "/sharedassets1.assets: a FIFO where a data file goes", false},
        {"a data file that links outside",
         [&] {
             DeletePathRecursively(JoinPath(m_Folder, "mainData"));
             symlink(outsideFile.c_str(), JoinPath(m_Folder, "mainData").c_str());
         },
         m_Folder + "/mainData: a symbolic link where a data file goes", false},
        {"a write that fails", [] {}, m_Folder + "/resources.assets: the file could not be written (File too large); the data folder is left as it was", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Every round starts from nothing, so the obstacle of the previous round cannot influence
        // the build that is supposed to succeed.
        DeletePathRecursively(m_Folder);
        DeletePathRecursively(outside);
        MakeDirectories(outside);
        ASSERT_TRUE(WriteBytesToFile("precious", 8, outsideFile));
        ASSERT_TRUE(Build(kLevels)) << testing::PrintToString(m_Result.errors);
        c.setUp();
        // Taken after the obstacle is in place and before the failing build, so the obstacle
        // itself must survive unchanged too.
        const std::map<std::string, std::string> before = Snapshot(m_Folder);

        rlimit previous{};
        if (c.limitFileSize)
        {
            getrlimit(RLIMIT_FSIZE, &previous);
            rlimit limited = previous;
            // Only the soft limit is lowered. The hard limit stays as it was, so the process may
            // raise the soft one again afterwards without special rights.
            limited.rlim_cur = kFileSizeLimit;
            // A write past the limit sends SIGXFSZ, which by default ends the process. With the
            // signal ignored the write fails with "File too large" instead, and that is the error
            // the builder is expected to report.
            std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        const bool built = Build(description);
        if (c.limitFileSize)
        {
            // Restored straight after the build and ahead of the checks, as the limit applies to
            // the whole test process and would affect the files of later rounds as well.
            setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, SIG_DFL);
        }

        EXPECT_FALSE(built);
        EXPECT_TRUE(m_Result.files.empty());
        ASSERT_EQ(m_Result.errors.size(), 1u) << testing::PrintToString(m_Result.errors);
        EXPECT_EQ(m_Result.errors[0].compare(0, c.error.size(), c.error), 0) << m_Result.errors[0];
        // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents of
        // both folders.
        EXPECT_TRUE(Snapshot(m_Folder) == before);
        // Matters most for the round in which mainData is a link to this file: writing through the
        // link would have replaced its contents.
        EXPECT_EQ(Snapshot(outside), (std::map<std::string, std::string>{{"precious", "precious"}}));
        EXPECT_TRUE(StagingFoldersBeside(m_Folder).empty());
    }
    DeletePathRecursively(outside);
}

TEST_F(DataBuilderTest, RefusesADataFolderThatIsALink)
{
    const std::string real = m_Folder + "_real";
    MakeDirectories(real);
    ASSERT_TRUE(WriteBytesToFile("old", 3, JoinPath(real, "mainData")));
    // Works only while nothing exists at m_Folder, so the link is made before any build and the
    // test does not create the folder itself.
    ASSERT_EQ(symlink(real.c_str(), m_Folder.c_str()), 0);

    EXPECT_FALSE(Build(kOneLevel));
    ASSERT_EQ(m_Result.errors.size(), 1u) << testing::PrintToString(m_Result.errors);
    EXPECT_EQ(m_Result.errors[0], m_Folder + ": the data folder is a symbolic link; the builder writes no data through a link it did not make");
    // The old file behind the link keeps its contents, and no new data files appear next to it.
    EXPECT_EQ(Snapshot(real), (std::map<std::string, std::string>{{"mainData", "old"}}));
    EXPECT_TRUE(StagingFoldersBeside(m_Folder).empty());
    // Removes the link alone and leaves its target, which is then deleted under its own path.
    unlink(m_Folder.c_str());
    DeletePathRecursively(real);
}

// A compute shader asset described like any other object loads with its kernels and buffers, and
// its runtime tables are built on load.
TEST_F(DataBuilderTest, WritesAComputeShaderThatLoadsWithItsTables)
{
    const char* const description = R"({ "levels": [ { "assets": [
      { "class": "ComputeShader", "name": "Blur", "fields": {
          "kernels": [ { "name": "CSMain", "cbs": [ { "name": "Params", "bindPoint": 0 } ], "code": [170, 187, 204] } ],
          "constantBuffers": [ { "name": "Params", "byteSize": 16, "params": [ { "name": "scale", "offset": 12 } ] } ] } } ] } ] })";
    ASSERT_TRUE(Build(description)) << testing::PrintToString(m_Result.errors);
    OpenBuiltFolder();
    auto* shader = Load<ComputeShader>("sharedassets0.assets", 2); // after the PreloadData;
    ASSERT_NE(shader, nullptr);
    EXPECT_STREQ(shader->GetName(), "Blur");
    ASSERT_EQ(shader->GetKernels().size(), 1u);
    // The numbers in the description's "code" list arrive as single bytes, in the same order.
    EXPECT_EQ(shader->GetKernels()[0].code, (std::vector<uint8_t>{170, 187, 204}));
    EXPECT_EQ(ComputeShaderFindKernel(*shader, FastPropertyName("CSMain")), 0);
    ASSERT_TRUE(shader->IsRuntimeDataBuilt());
    const float scale = 3.0f;
    // The buffer "Params" has 16 bytes and "scale" lies at offset 12, so its four bytes are 12 to
    // 15, the last ones in the buffer.
    shader->SetParam(FastPropertyName("scale"), 4, &scale);
    float stored = 0.0f;
    // Reads the value from the raw block at the described offset, which shows that the table built
    // on load led SetParam to the right place. Copying the bytes avoids treating an address inside
    // the block as a float pointer.
    std::memcpy(&stored, shader->GetConstantBufferBlock().data() + 12, 4);
    EXPECT_FLOAT_EQ(stored, 3.0f);
}

// The game's checked-in sprites, sounds, language tables and their descriptions are what its art
// generator writes: a change to the generator not run again, or an output edited by hand, is
// listed by name.
TEST(GameArtGenerator, TheCheckedInFilesAreWhatItWrites)
{
    // The command string is joined from adjacent literals at compile time, so VEZER_SOURCE_DIR has
    // to be a string literal. An exit status other than 0 means a difference or a script that
    // could not run, and in either case the captured output is printed as the explanation.
    std::string output;
    EXPECT_EQ(RunShellCommand("python3 " VEZER_SOURCE_DIR "/Tools/DataBuilder/game/art/draw_art.py --check 2>&1", output), 0) << output;
}
