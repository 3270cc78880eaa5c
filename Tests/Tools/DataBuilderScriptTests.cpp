#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "DataBuilderTestSupport.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/RuntimeAddedScripts.h"
#include "Tools/DataBuilder/SpriteAtlasPacker.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// A script component described with its script and two of its script's fields (the demo's script).
const char* const kScripted = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["script"] } },
  "levels": [
    {
      "gameObjects": [
        { "name": "Scripted", "components": [
            { "class": "MonoBehaviour", "fields": { "m_Script": "script", "greeting": "from the description", "loggedFrames": 7 } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "script", "name": "DemoBehaviour",
          "fields": { "m_ClassName": "DemoBehaviour", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ]
})";

class DataBuilderScriptTest : public DataBuilderFolderTest
{
protected:
    DataBuilderScriptTest() : DataBuilderFolderTest("databuilder_scripts_") {}

    // Opens the built files and reads the script assembly manager back; it loads the assemblies
    // from the "Managed" of the data folder given (by default the build's).
    MonoManager* OpenBuiltFolderWithScripts(const std::string& assembliesFolder = std::string(VEZER_BUILD_DIR) + "/Data")
    {
        InitPersistentManager(2);
        for (const std::string& name : m_Result.files)
            GetPersistentManager().SetPathRemap(name, m_Folder + "/" + name);
        const std::string previous = GetCurrentDirectory();
        SetCurrentDirectory(assembliesFolder);
        auto* manager = dynamic_cast<MonoManager*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("mainData", kMonoManagerSlot + 1)));
        SetCurrentDirectory(previous);
        return manager;
    }
    MonoBehaviour* LoadBehaviour(int32_t pathId)
    {
        return dynamic_cast<MonoBehaviour*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("mainData", pathId)));
    }

    DataBuildResult m_Result;
};

// The object a script's reference field holds, null for none.
MonoObject* ReferenceField(MonoObject* instance, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), name);
    MonoObject* value = nullptr;
    if (field != nullptr)
        mono_field_get_value(instance, field, &value);
    return value;
}

std::string StringField(MonoObject* instance, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), name);
    MonoString* value = nullptr;
    if (field != nullptr)
        mono_field_get_value(instance, field, &value);
    return ManagedStringToStdString(value);
}
}

namespace
{
// The manager's scripts as "<class> in <assembly>", sorted.
std::vector<std::string> ScriptClassesOf(MonoManager& manager)
{
    std::vector<std::string> classes;
    for (int instanceID : manager.GetScripts())
        if (auto* script = dynamic_cast<MonoScript*>(DereferencePPtr(instanceID)))
            classes.push_back(script->GetScriptClassName() + " in " + script->GetAssemblyName());
    std::sort(classes.begin(), classes.end());
    return classes;
}

// The described script and every run-time script class of the game's assembly, sorted as
// "<class> in <assembly>"; the manager has the game's assembly loaded.
std::vector<std::string> GameRunTimeScripts(MonoManager& manager)
{
    std::vector<std::string> classes = {"DemoBehaviour in Assembly-CSharp.dll"};
    for (const RuntimeAddedScript& row : RuntimeAddedScripts(manager))
        if (row.assemblyName == "Assembly-CSharp.dll")
            classes.push_back(row.className + " in " + row.assemblyName);
    std::sort(classes.begin(), classes.end());
    return classes;
}
} // namespace

TEST_F(DataBuilderScriptTest, ScriptComponentsAreWrittenWithTheirScriptFieldsAndLoadBack)
{
    InitializeEngineForDataBuilder();
    ASSERT_TRUE(BuildDataFolder(kScripted, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);

    MonoManager* manager = OpenBuiltFolderWithScripts();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetAssemblyNames(), (std::vector<std::string>{"VezerEngine.dll", "", "Assembly-CSharp.dll"}));
    // The described script and those of the classes that the game's scripts add at run time.
    ASSERT_EQ(manager->GetScripts().size(), GameRunTimeScripts(*manager).size());

    // The level's game object at 18, its Transform at 19, the behaviour at 20.
    MonoBehaviour* behaviour = LoadBehaviour(20);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetScriptClassName(), "DemoBehaviour");
    ASSERT_NE(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(StringField(behaviour->GetInstance(), "greeting"), "from the description");
    MonoClassField* frames = mono_class_get_field_from_name(mono_object_get_class(behaviour->GetInstance()), "loggedFrames");
    int value = 0;
    mono_field_get_value(behaviour->GetInstance(), frames, &value);
    EXPECT_EQ(value, 7);
}

TEST_F(DataBuilderScriptTest, ClassesAddedAtRunTimeGetOneScriptEachWhenTheirAssemblyIsListed)
{
    InitializeEngineForDataBuilder();
    // The description describes the tween component's script itself: it is not doubled.
    std::string described = kScripted;
    described.replace(described.find("\"m_Scripts\": [\"script\"]"), std::strlen("\"m_Scripts\": [\"script\"]"), "\"m_Scripts\": [\"script\", \"tween\"]");
    described.replace(described.find("      ]\n    }\n  ]"), 0,
                      ",\n        { \"class\": \"MonoScript\", \"id\": \"tween\", \"name\": \"TweenEngine\",\n"
                      "          \"fields\": { \"m_ClassName\": \"TweenEngine\", \"m_Namespace\": \"\", \"m_AssemblyName\": \"Assembly-CSharp.dll\" } }\n");
    for (const std::string& description : {std::string(kScripted), described})
    {
        SCOPED_TRACE(description);
        m_Result = DataBuildResult();
        ASSERT_TRUE(BuildDataFolder(description, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
        MonoManager* manager = OpenBuiltFolderWithScripts();
        ASSERT_NE(manager, nullptr);
        const std::vector<std::string> classes = ScriptClassesOf(*manager);
        EXPECT_EQ(classes, GameRunTimeScripts(*manager));
        EXPECT_NE(std::find(classes.begin(), classes.end(), "TweenEngine in Assembly-CSharp.dll"), classes.end());
        CloseLoadedFolder();
    }

    // Without the game's assembly no class of it gets a script.
    const char* engineOnly = R"({ "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", ""] } } })";
    m_Result = DataBuildResult();
    ASSERT_TRUE(BuildDataFolder(engineOnly, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    MonoManager* manager = OpenBuiltFolderWithScripts();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->GetScripts().empty());
}

// The data builder's fixture assembly (Managed/DataBuilderFixture): classes its code adds to game
// objects, one marked [AddedAtRunTime], two not, one only through a generic method's parameter.
class DataBuilderRuntimeAdditionTest : public DataBuilderScriptTest
{
protected:
    void SetUp() override
    {
        DataBuilderScriptTest::SetUp();
        InitializeEngineForDataBuilder();
        // The process's managed runtime runs from the build's own Data/Managed, which outlives this
        // test's folder.
        ASSERT_TRUE(BuildDataFolder("{}", m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
        m_Result = DataBuildResult();
        // The folder's own "Managed" (the builder takes it for its class library): the engine's
        // assembly, the REST kit's and the fixture.
        const std::string managed = JoinPath(m_Folder, "Managed");
        ASSERT_TRUE(EnsureDirectory(managed));
        const std::string build = VEZER_BUILD_DIR;
        for (const std::string& file : {build + "/Data/Managed/mscorlib.dll", build + "/Data/Managed/VezerEngine.dll",
                                        build + "/Data/Managed/PluginRestKit.dll", build + "/TestData/Managed/DataBuilderFixture.dll"})
            ASSERT_EQ(symlink(file.c_str(), JoinPath(managed, LastPathComponent(file)).c_str()), 0) << file;
    }

    // The fixture's assembly listed (and the REST kit's, with restKit), with the MonoScripts of the
    // fixture's classes named.
    static std::string Description(bool restKit, const std::vector<std::string>& describedClasses)
    {
        std::string scripts;
        std::string assets;
        for (const std::string& name : describedClasses)
        {
            scripts += std::string(scripts.empty() ? "" : ", ") + "\"" + name + "\"";
            assets += std::string(assets.empty() ? "" : ", ") + "{ \"class\": \"MonoScript\", \"id\": \"" + name + "\", \"name\": \"" + name +
                      "\", \"fields\": { \"m_ClassName\": \"" + name + "\", \"m_Namespace\": \"\", \"m_AssemblyName\": \"DataBuilderFixture.dll\" } }";
        }
        return std::string(R"({ "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "DataBuilderFixture.dll")") +
               (restKit ? R"(, "PluginRestKit.dll")" : "") + R"(], "m_Scripts": [)" + scripts + R"(] } }, "levels": [ { "assets": [)" +
               assets + "] } ] }";
    }
};

TEST_F(DataBuilderRuntimeAdditionTest, AClassAddedAtRunTimeWithoutAScriptFailsTheBuildWithItsNameAndTheAddingMethods)
{
    EXPECT_FALSE(BuildDataFolder(Description(false, {}), m_Folder, m_Result));
    const std::string markOrDescribe = "mark the class [AddedAtRunTime] or describe its MonoScript";
    EXPECT_EQ(m_Result.errors,
              (std::vector<std::string>{
                  "scripts: UnmarkedAddition (DataBuilderFixture.dll) is added at run time by RuntimeAdditions.AddUnmarked, "
                  "RuntimeAdditions.AddUnmarkedAgain, RuntimeAdditions.AddLater but has no script: " + markOrDescribe,
                  "scripts: UnmarkedTypeOfAddition (DataBuilderFixture.dll) is added at run time by RuntimeAdditions.AddByType but has no script: " +
                      markOrDescribe,
                  "scripts: RestHostBehaviour (PluginRestKit.dll) is added at run time by RuntimeAdditions.AddFromAnotherAssembly but has no script: "
                  "its assembly is not one of the data's script assemblies (MonoManager.m_AssemblyNames), whose marked classes get scripts"}));
}

TEST_F(DataBuilderRuntimeAdditionTest, AMarkedClassGetsItsScriptAndADescribedOneNeedsNoMark)
{
    ASSERT_TRUE(BuildDataFolder(Description(true, {"UnmarkedAddition", "UnmarkedTypeOfAddition"}), m_Folder, m_Result))
        << testing::PrintToString(m_Result.errors);
    MonoManager* manager = OpenBuiltFolderWithScripts(m_Folder);
    ASSERT_NE(manager, nullptr);
    // The REST kit's two marked classes with the fixture's; the class added only through the
    // generic method's parameter gets none, and fails nothing.
    EXPECT_EQ(ScriptClassesOf(*manager),
              (std::vector<std::string>{"MarkedAddition in DataBuilderFixture.dll", "RestHostBehaviour in PluginRestKit.dll",
                                        "RestMainThreadQueue in PluginRestKit.dll", "UnmarkedAddition in DataBuilderFixture.dll",
                                        "UnmarkedTypeOfAddition in DataBuilderFixture.dll"}));
}

// A data folder named relative to the working directory, holding its own "Managed": the builder
// starts the managed runtime from that folder and loads the engine's script assembly from it after
// changing the current directory. In a process of its own, whose runtime has not started yet.
TEST_F(DataBuilderScriptTest, ARelativeOutputFolderWithItsOwnManagedLoadsTheEngineAssembly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto buildFromRelativeFolder = [this] {
        const std::string managed = JoinPath(m_Folder, "Managed");
        if (!MakeDirectories(managed))
            std::exit(2);
        const std::string build = VEZER_BUILD_DIR;
        for (const char* file : {"mscorlib.dll", "System.dll", "System.Core.dll", "VezerEngine.dll"})
            if (symlink((build + "/Data/Managed/" + file).c_str(), JoinPath(managed, file).c_str()) != 0)
                std::exit(3);
        if (chdir(ParentPath(m_Folder).c_str()) != 0)
            std::exit(4);
        InitializeEngineForDataBuilder();
        const bool built = BuildDataFolder("{}", LastPathComponent(m_Folder), m_Result);
        for (const std::string& error : m_Result.errors)
            std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, built ? "built\n" : "not built\n");
        std::exit(built ? 0 : 1);
    };
    EXPECT_EXIT(buildFromRelativeFolder(), testing::ExitedWithCode(0), "built");
}

TEST_F(DataBuilderScriptTest, FieldsTheScriptDoesNotSerializeAreReported)
{
    InitializeEngineForDataBuilder();
    std::string description = kScripted;
    description.replace(description.find("\"loggedFrames\": 7"), std::strlen("\"loggedFrames\": 7"), "\"m_Updates\": 1");
    EXPECT_FALSE(BuildDataFolder(description, m_Folder, m_Result));
    ASSERT_EQ(m_Result.errors.size(), 1u) << testing::PrintToString(m_Result.errors);
    EXPECT_EQ(m_Result.errors[0], "levels[0].gameObjects[0].components[0].fields.m_Updates: 'MonoBehaviour' has no field 'm_Updates'");
}

TEST_F(DataBuilderScriptTest, FollowUpSkillsThatComeBackToTheirChainAreRefusedWithThePrefabNames)
{
    InitializeEngineForDataBuilder();
    // A skill that follows itself; a lead into two that name each other; a chain that ends.
    const char* description = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["skill"] } },
  "levels": [
    {
      "gameObjects": [
        { "name": "Itself", "id": "itself", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "skill", "followUpSkill": "itself" } } ] },
        { "name": "Lead", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "skill", "followUpSkill": "first" } } ] },
        { "name": "First", "id": "first", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "skill", "followUpSkill": "second" } } ] },
        { "name": "Second", "id": "second", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "skill", "followUpSkill": "first" } } ] },
        { "name": "Last", "id": "last", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "skill" } } ] },
        { "name": "Before", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "skill", "followUpSkill": "last" } } ] }
      ],
      "assets": [
        { "class": "MonoScript", "id": "skill", "name": "Skill", "fields": { "m_ClassName": "Skill", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ]
})";
    EXPECT_FALSE(BuildDataFolder(description, m_Folder, m_Result));
    EXPECT_EQ(m_Result.errors,
              (std::vector<std::string>{
                  "levels[0].gameObjects[0].components[0].fields.followUpSkill: the follow-up skills come back to a skill of their own chain "
                  "('Itself' -> 'Itself'): the battle would cast them forever",
                  "levels[0].gameObjects[3].components[0].fields.followUpSkill: the follow-up skills come back to a skill of their own chain "
                  "('First' -> 'Second' -> 'First'): the battle would cast them forever"}));
}

// A script's field of a script class, given the label of a game object, holds that game object's
// script of the class, also when the game object comes later in the description; a game object
// without one is refused.
TEST_F(DataBuilderScriptTest, AScriptFieldGivenAGameObjectHoldsItsScriptOfTheFieldsClass)
{
    InitializeEngineForDataBuilder();
    const std::string description = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["skill", "character"] } },
  "levels": [
    {
      "gameObjects": [
        { "name": "Fireball", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "skill", "owner": "OWNER" } } ] },
        { "name": "Hero", "id": "hero", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "character" } } ] },
        { "name": "Plain", "id": "plain" }
      ],
      "assets": [
        { "class": "MonoScript", "id": "skill", "name": "Skill", "fields": { "m_ClassName": "Skill", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
        { "class": "MonoScript", "id": "character", "name": "Character",
          "fields": { "m_ClassName": "Character", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ]
})";
    std::string refused = description;
    refused.replace(refused.find("OWNER"), 5, "plain");
    EXPECT_FALSE(BuildDataFolder(refused, m_Folder, m_Result));
    EXPECT_EQ(m_Result.errors, (std::vector<std::string>{"levels[0].gameObjects[0].components[0].fields.owner: the game object 'plain' has no Character script"}));

    std::string good = description;
    good.replace(good.find("OWNER"), 5, "hero");
    m_Result = DataBuildResult();
    ASSERT_TRUE(BuildDataFolder(good, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    ASSERT_NE(OpenBuiltFolderWithScripts(), nullptr);
    // Each game object, its Transform, its behaviour: the skill at 20, the character at 23.
    MonoBehaviour* skill = LoadBehaviour(20);
    MonoBehaviour* character = LoadBehaviour(23);
    ASSERT_NE(skill, nullptr);
    ASSERT_NE(character, nullptr);
    ASSERT_EQ(character->GetScriptClassName(), "Character");
    ASSERT_NE(skill->GetInstance(), nullptr);
    MonoObject* wrapper = ReferenceField(skill->GetInstance(), "owner");
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ManagedWrapperInstanceID(wrapper), character->GetInstanceID());
}

// A script field of a level may point at a resource (a prefab in resources.assets).
TEST_F(DataBuilderScriptTest, AScriptFieldOfALevelReadsAResource)
{
    InitializeEngineForDataBuilder();
    const char* description = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["skill"] } },
  "levels": [
    {
      "gameObjects": [ { "name": "Lead", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "skill", "followUpSkill": "prefab" } } ] } ],
      "assets": [
        { "class": "MonoScript", "id": "skill", "name": "Skill", "fields": { "m_ClassName": "Skill", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } }
      ]
    }
  ],
  "resources": [ { "class": "GameObject", "id": "prefab", "path": "skills/next", "name": "Next",
                   "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "skill" } } ] } ]
})";
    ASSERT_TRUE(BuildDataFolder(description, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    ASSERT_NE(OpenBuiltFolderWithScripts(), nullptr);
    MonoBehaviour* lead = LoadBehaviour(20);
    ASSERT_NE(lead, nullptr);
    ASSERT_NE(lead->GetInstance(), nullptr);
    MonoObject* wrapper = ReferenceField(lead->GetInstance(), "followUpSkill");
    ASSERT_NE(wrapper, nullptr) << "the level's script field reads the resource";
    auto* prefab = dynamic_cast<GameObject*>(DereferencePPtr(ManagedWrapperInstanceID(wrapper)));
    ASSERT_NE(prefab, nullptr);
    EXPECT_STREQ(prefab->GetName(), "Next");
}

// The built-in GUI skin: a script asset of VezerEngine.GUISkin in the default resources beside its
// script, its styles slicing the skin's images, its settings those of its description. A data
// folder without scripts gets it as well and still lists no assembly.
TEST_F(DataBuilderScriptTest, TheDefaultResourcesHoldTheBuiltinSkinOverItsScript)
{
    InitializeEngineForDataBuilder();
    ASSERT_TRUE(BuildDataFolder(R"({ "levels": [ {} ] })", m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    MonoManager* plain = OpenBuiltFolderWithScripts();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->GetAssemblyNames().empty()) << "the engine's assembly was loaded for the builder alone";
    CloseLoadedFolder();

    m_Result = DataBuildResult();
    ASSERT_TRUE(BuildDataFolder(kScripted, m_Folder, m_Result)) << testing::PrintToString(m_Result.errors);
    ASSERT_NE(OpenBuiltFolderWithScripts(), nullptr);
    GetPersistentManager().SetPathRemap("library/vezer default resources", m_Folder + "/vezer default resources");
    auto* script = dynamic_cast<MonoScript*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("library/vezer default resources", 12001)));
    ASSERT_NE(script, nullptr);
    EXPECT_STREQ(script->GetName(), "GUISkin");
    EXPECT_EQ(script->GetScriptClassName(), "GUISkin");
    EXPECT_EQ(script->GetNameSpace(), "VezerEngine");
    EXPECT_EQ(script->GetAssemblyName(), "VezerEngine.dll");
    auto* skin = dynamic_cast<MonoBehaviour*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("library/vezer default resources", 11000)));
    ASSERT_NE(skin, nullptr);
    EXPECT_STREQ(skin->GetName(), "GameSkin");
    EXPECT_EQ(skin->GetScriptInstanceID(), script->GetInstanceID());
    MonoObject* instance = skin->GetInstance();
    ASSERT_NE(instance, nullptr);

    const char* const kSlots[] = {"m_Box", "m_Button", "m_Toggle", "m_Label", "m_TextField", "m_TextArea", "m_Window",
                                  "m_HorizontalSlider", "m_HorizontalSliderThumb", "m_VerticalSlider", "m_VerticalSliderThumb",
                                  "m_HorizontalScrollbar", "m_HorizontalScrollbarThumb", "m_HorizontalScrollbarLeftButton",
                                  "m_HorizontalScrollbarRightButton", "m_VerticalScrollbar", "m_VerticalScrollbarThumb",
                                  "m_VerticalScrollbarUpButton", "m_VerticalScrollbarDownButton", "m_ScrollView"};
    for (const char* slot : kSlots)
    {
        const auto* style = static_cast<const GUIStyle*>(ManagedRecordPointer(ReferenceField(instance, slot)));
        ASSERT_NE(style, nullptr) << slot;
        EXPECT_FALSE(style->name.empty()) << slot;
    }
    const auto* button = static_cast<const GUIStyle*>(ManagedRecordPointer(ReferenceField(instance, "m_Button")));
    EXPECT_EQ(button->name, "button");
    EXPECT_EQ(button->border.left, 6);
    EXPECT_EQ(button->alignment, 4);
    const char* const kButtonImages[] = {"button", "button hover", "button active", nullptr, "button on", "button on hover", "button active", nullptr};
    for (int i = 0; i < GUIStyle::kStateCount; ++i)
    {
        Object* background = DereferencePPtr(button->states[i].background);
        EXPECT_STREQ(background != nullptr ? background->GetName() : nullptr, kButtonImages[i]) << "state " << i;
    }
    // Found by their keys, in any letter case, and enumerated: the twenty fixed styles alone.
    MonoMethod* findStyle = mono_class_get_method_from_name(mono_object_get_class(instance), "FindStyle", 1);
    ASSERT_NE(findStyle, nullptr);
    const char* const kKeys[] = {"box", "BUTTON", "toggle", "label", "textfield", "textarea", "window", "horizontalslider",
                                 "horizontalsliderthumb", "verticalslider", "verticalsliderthumb", "horizontalscrollbar",
                                 "horizontalscrollbarthumb", "horizontalscrollbarleftbutton", "horizontalscrollbarrightbutton",
                                 "verticalscrollbar", "verticalscrollbarthumb", "verticalscrollbarupbutton", "verticalscrollbardownbutton",
                                 "ScrollView"};
    for (size_t i = 0; i < 20; ++i)
    {
        void* arguments[] = {mono_string_new(mono_domain_get(), kKeys[i])};
        MonoObject* exception = nullptr;
        MonoObject* found = mono_runtime_invoke(findStyle, instance, arguments, &exception);
        EXPECT_EQ(exception, nullptr) << kKeys[i];
        EXPECT_EQ(found, ReferenceField(instance, kSlots[i])) << kKeys[i];
    }
    MonoMethod* enumerate = mono_class_get_method_from_name(mono_object_get_class(instance), "GetEnumerator", 0);
    ASSERT_NE(enumerate, nullptr);
    MonoObject* exception = nullptr;
    MonoObject* enumerator = mono_runtime_invoke(enumerate, instance, nullptr, &exception);
    ASSERT_NE(enumerator, nullptr);
    MonoMethod* moveNext = mono_class_get_method_from_name(mono_object_get_class(enumerator), "MoveNext", 0);
    ASSERT_NE(moveNext, nullptr);
    int styles = 0;
    // The dictionary's enumerator is a value type: its methods take the unboxed value.
    void* target = mono_class_is_valuetype(mono_object_get_class(enumerator)) ? mono_object_unbox(enumerator) : enumerator;
    while (MonoObject* more = mono_runtime_invoke(moveNext, target, nullptr, &exception))
    {
        if (!*static_cast<bool*>(mono_object_unbox(more)))
            break;
        ++styles;
    }
    EXPECT_EQ(styles, 20);

    MonoObject* settings = ReferenceField(instance, "m_Settings");
    ASSERT_NE(settings, nullptr);
    MonoClassField* flash = mono_class_get_field_from_name(mono_object_get_class(settings), "m_CursorFlashSpeed");
    float speed = 0;
    mono_field_get_value(settings, flash, &speed);
    EXPECT_EQ(speed, -1.0f);
}

namespace
{
// A PNG of width x height pixels of one colour, its top-left pixel of another, written to path.
bool WriteMarkedPng(const std::string& path, int width, int height, ColorRGBA32 colour, ColorRGBA32 corner)
{
    std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height), colour);
    pixels[size_t(height - 1) * size_t(width)] = corner;  // rows bottom first
    ImageReference image;
    InitImageReference(image, width, height, width * 4, kTexFormatRGBA32, reinterpret_cast<uint8_t*>(pixels.data()));
    return EncodeImageToPNGFile(image, path);
}

// The records of a sprite atlas's table, "name outer(x y w h) inner(x y w h)" each.
std::vector<std::string> SpriteTable(MonoObject* atlas)
{
    std::vector<std::string> records;
    MonoObject* list = nullptr;
    mono_field_get_value(atlas, mono_class_get_field_from_name(mono_object_get_class(atlas), "sprites"), &list);
    if (list == nullptr)
        return records;
    MonoArray* items = nullptr;
    int count = 0;
    mono_field_get_value(list, mono_class_get_field_from_name(mono_object_get_class(list), "_items"), &items);
    mono_field_get_value(list, mono_class_get_field_from_name(mono_object_get_class(list), "_size"), &count);
    for (int i = 0; i < count; ++i)
    {
        MonoObject* entry = mono_array_get(items, MonoObject*, i);
        MonoClass* klass = mono_object_get_class(entry);
        std::string record = StringField(entry, "name");
        // The outer rectangle lies in the field behind the record's outer property.
        for (const char* rect : {"m_Outer", "inner"})
        {
            float values[4] = {};
            mono_field_get_value(entry, mono_class_get_field_from_name(klass, rect), values);
            record += Format(" %g %g %g %g", values[0], values[1], values[2], values[3]);
        }
        float padding = 0;
        for (const char* side : {"paddingLeft", "paddingRight", "paddingTop", "paddingBottom"})
        {
            float value = 0;
            mono_field_get_value(entry, mono_class_get_field_from_name(klass, side), &value);
            padding += value;
        }
        records.push_back(record + (padding == 0 ? "" : " padded"));
    }
    return records;
}
} // namespace

// Sprite PNGs packed into one clamped RGBA atlas without mipmaps, tallest first with a pixel
// between neighbours, each sprite's top-left texel where its record's outer rectangle begins (from
// the texture's top-left corner), the inner rectangle inside the borders; the atlas's material
// draws the texture. Asked for, the atlas has its mip chain, each level averaged from the one
// above by coverage, its sprites spaced for it. Bad sprites and a "mipmaps" that is no truth value fail the build naming where they are.
TEST_F(DataBuilderScriptTest, AnAtlasPacksItsSpritePngsAndFillsItsMaterialAndSpriteTable)
{
    InitializeEngineForDataBuilder();
    const std::string sources = m_Folder + "_sprites";
    ASSERT_TRUE(EnsureDirectory(sources));
    const ColorRGBA32 red = {255, 0, 0, 255}, green = {0, 255, 0, 128}, blue = {0, 0, 255, 255}, white = {255, 255, 255, 255};
    ASSERT_TRUE(WriteMarkedPng(sources + "/wide.png", 6, 4, red, white));
    ASSERT_TRUE(WriteMarkedPng(sources + "/frame.png", 10, 10, green, white));
    ASSERT_TRUE(WriteMarkedPng(sources + "/tall.png", 3, 12, blue, white));
    ASSERT_TRUE(WriteBytesToFile("no picture", 10, sources + "/broken.png"));
    const std::string description = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["sheet"] } },
  "levels": [ {
    "gameObjects": [ { "name": "Atlas", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "sheet", "pixelSize": 2 },
        "atlas": { "shader": "#shader:Toolkit/Colored", "sprites": [ SPRITES ] } } ] } ],
    "assets": [ { "class": "MonoScript", "id": "sheet", "name": "UISpriteSheet",
                  "fields": { "m_ClassName": "UISpriteSheet", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
                { "class": "Shader", "scriptFile": ")" VEZER_SOURCE_DIR R"(/Tools/DataBuilder/toolkit/ToolkitColored.shader" } ]
  } ]
})";
    auto with = [&](const std::string& sprites) {
        std::string text = description;
        return text.replace(text.find("SPRITES"), 7, sprites);
    };
    const std::string good = R"({ "file": "wide.png" }, { "file": "frame.png", "name": "Frame", "border": [3, 2, 4, 1] }, { "file": "tall.png" })";
    ASSERT_TRUE(BuildDataFolder(with(good), m_Folder, m_Result, sources)) << testing::PrintToString(m_Result.errors);
    ASSERT_NE(OpenBuiltFolderWithScripts(), nullptr);
    // The game object at 18, its Transform at 19, the atlas at 20, its texture and material after.
    MonoBehaviour* atlas = LoadBehaviour(20);
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->GetInstance(), nullptr);
    EXPECT_EQ(SpriteTable(atlas->GetInstance()),
              (std::vector<std::string>{"wide 15 0 6 4 15 0 6 4", "Frame 4 0 10 10 7 2 3 7", "tall 0 0 3 12 0 0 3 12"}));
    MonoObject* materialWrapper = ReferenceField(atlas->GetInstance(), "spriteMaterial");
    auto* material = dynamic_cast<Material*>(ManagedWrapperToObject(materialWrapper));
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "Atlas");
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_STREQ(material->GetShader()->GetName(), "Toolkit/Colored");
    auto* texture = dynamic_cast<Texture2D*>(material->GetTexture(FastPropertyName("_MainTex")));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetDataWidth(), 32);
    EXPECT_EQ(texture->GetDataHeight(), 16);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGBA32);
    EXPECT_FALSE(texture->HasMipMap());
    EXPECT_EQ(texture->GetSettings().m_WrapMode, kTexWrapClamp);
    std::vector<ColorRGBA32> pixels(32 * 16);
    ASSERT_TRUE(GetPixels32(*texture, 0, pixels.data()));
    // Rows bottom first: the texel x pixels right and y down from the top-left corner.
    const auto at = [&](int x, int y) { return pixels[size_t(15 - y) * 32 + size_t(x)]; };
    const auto same = [](ColorRGBA32 a, ColorRGBA32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    EXPECT_TRUE(same(at(0, 0), white) && same(at(1, 0), blue) && same(at(2, 11), blue));
    EXPECT_TRUE(same(at(4, 0), white) && same(at(13, 9), green));
    EXPECT_TRUE(same(at(15, 0), white) && same(at(20, 3), red));
    // The gaps between sprites stay clear.
    EXPECT_EQ(at(3, 0).a, 0);
    EXPECT_EQ(at(14, 0).a, 0);
    EXPECT_EQ(at(4, 10).a, 0);
    EXPECT_EQ(at(31, 15).a, 0);
    CloseLoadedFolder();

    const auto withMipmaps = [&](const std::string& value) {
        std::string text = with(good);
        return text.replace(text.find(R"("sprites": [)"), 12, R"("mipmaps": )" + value + R"(, "sprites": [)");
    };
    m_Result = DataBuildResult();
    ASSERT_TRUE(BuildDataFolder(withMipmaps("true"), m_Folder, m_Result, sources)) << testing::PrintToString(m_Result.errors);
    ASSERT_NE(OpenBuiltFolderWithScripts(), nullptr);
    atlas = LoadBehaviour(20);
    ASSERT_NE(atlas, nullptr);
    // Each sprite starts on a multiple of four pixels, four or more past the one before.
    EXPECT_EQ(SpriteTable(atlas->GetInstance()),
              (std::vector<std::string>{"wide 24 0 6 4 24 0 6 4", "Frame 8 0 10 10 11 2 3 7", "tall 0 0 3 12 0 0 3 12"}));
    material = dynamic_cast<Material*>(ManagedWrapperToObject(ReferenceField(atlas->GetInstance(), "spriteMaterial")));
    ASSERT_NE(material, nullptr);
    texture = dynamic_cast<Texture2D*>(material->GetTexture(FastPropertyName("_MainTex")));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->HasMipMap());
    EXPECT_EQ(texture->CountMipmaps(), 6);  // 32 x 16 down to 1 x 1
    std::vector<ColorRGBA32> half(16 * 8);
    ASSERT_TRUE(GetPixels32(*texture, 1, half.data()));
    const auto halfAt = [&](int x, int y) { return half[size_t(7 - y) * 16 + size_t(x)]; };
    // Inside a sprite a texel of level 1 is its four pixels' colour; the blue sprite's white
    // corner is a quarter of the texel over it. Over the blue sprite's last column and the clear
    // gap the texel keeps the sprite's colour at half coverage, not darkened by the gap.
    EXPECT_TRUE(same(halfAt(13, 1), red) && same(halfAt(0, 1), blue));
    EXPECT_TRUE(same(halfAt(0, 0), (ColorRGBA32{64, 64, 255, 255})));
    EXPECT_TRUE(same(halfAt(1, 0), (ColorRGBA32{0, 0, 255, 128})));
    CloseLoadedFolder();

    struct Case
    {
        std::string sprites;
        std::string error;
    };
    const std::string where = "levels[0].gameObjects[0].components[0].atlas";
    const Case cases[] = {
        {R"({ "file": "missing.png" })", where + ".sprites[0].file: '" + sources + "/missing.png' could not be read"},
        {R"({ "file": "broken.png" })", where + ".sprites[0].file: '" + sources + "/broken.png' is not a PNG image"},
        {R"({ "file": "wide.png" }, { "file": "tall.png", "name": "wide" })",
         where + ".sprites[1].name: the sprite name 'wide' of '" + sources + "/tall.png' is already the name of '" + sources + "/wide.png'"},
        {R"({ "file": "wide.png", "border": [4, 0, 4, 0] })", where + ".sprites[0].border: expected four whole pixel counts"},
        {R"({ "file": "wide.png", "size": 3 })", where + ".sprites[0].size: is no key of a sprite"},
    };
    for (const Case& c : cases)
    {
        m_Result = DataBuildResult();
        EXPECT_FALSE(BuildDataFolder(with(c.sprites), m_Folder + "_bad", m_Result, sources)) << c.sprites;
        bool found = false;
        for (const std::string& error : m_Result.errors)
            found = found || error.compare(0, c.error.size(), c.error) == 0;
        EXPECT_TRUE(found) << "expected: " << c.error << "\ngot: " << testing::PrintToString(m_Result.errors);
    }
    std::string decided = with(good);
    decided.replace(decided.find("\"pixelSize\": 2"), 14, "\"units\": 1");
    m_Result = DataBuildResult();
    EXPECT_FALSE(BuildDataFolder(decided, m_Folder + "_bad", m_Result, sources));
    EXPECT_EQ(m_Result.errors, (std::vector<std::string>{"levels[0].gameObjects[0].components[0].fields.units: the atlas description decides this field"}));
    m_Result = DataBuildResult();
    EXPECT_FALSE(BuildDataFolder(withMipmaps("1"), m_Folder + "_bad", m_Result, sources));
    EXPECT_EQ(m_Result.errors, (std::vector<std::string>{where + ".mipmaps: expected true or false"}));
    DeletePathRecursively(sources);
    DeletePathRecursively(m_Folder + "_bad");
}

// An atlas over another atlas's texture: the same material, the records of the sprites it names
// (in its order, with the packed rectangles), its own pixel size. A label no atlas has, a sprite
// the shared atlas lacks and a field the description decides are refused with where they are.
TEST_F(DataBuilderScriptTest, ASharedAtlasTakesTheNamedRecordsAndTheMaterialOfTheAtlasItShares)
{
    InitializeEngineForDataBuilder();
    const std::string sources = m_Folder + "_sprites";
    ASSERT_TRUE(EnsureDirectory(sources));
    const ColorRGBA32 red = {255, 0, 0, 255}, blue = {0, 0, 255, 255}, white = {255, 255, 255, 255};
    ASSERT_TRUE(WriteMarkedPng(sources + "/wide.png", 6, 4, red, white));
    ASSERT_TRUE(WriteMarkedPng(sources + "/tall.png", 3, 12, blue, white));
    const std::string description = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["sheet"] } },
  "levels": [ {
    "gameObjects": [
      { "name": "Atlas", "id": "atlas", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "sheet" },
          "atlas": { "shader": "#shader:Toolkit/Colored", "sprites": [ { "file": "wide.png" }, { "file": "tall.png" } ] } } ] },
      { "name": "Figures", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "sheet", FIELDS },
          "sharedAtlas": { "atlas": "LABEL", "sprites": [ SPRITES ] } } ] } ],
    "assets": [ { "class": "MonoScript", "id": "sheet", "name": "UISpriteSheet",
                  "fields": { "m_ClassName": "UISpriteSheet", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
                { "class": "Shader", "scriptFile": ")" VEZER_SOURCE_DIR R"(/Tools/DataBuilder/toolkit/ToolkitColored.shader" } ]
  } ]
})";
    auto with = [&](const std::string& fields, const std::string& label, const std::string& sprites) {
        std::string text = description;
        text.replace(text.find("FIELDS"), 6, fields);
        text.replace(text.find("LABEL"), 5, label);
        return text.replace(text.find("SPRITES"), 7, sprites);
    };
    ASSERT_TRUE(BuildDataFolder(with(R"("pixelSize": 0.5)", "atlas", R"("tall", "wide")"), m_Folder, m_Result, sources))
        << testing::PrintToString(m_Result.errors);
    ASSERT_NE(OpenBuiltFolderWithScripts(), nullptr);
    // The atlas's game object at 18, its Transform at 19, the atlas at 20, its texture and
    // material at 21 and 22; the shared atlas's game object, Transform and behaviour after.
    MonoBehaviour* atlas = LoadBehaviour(20);
    MonoBehaviour* figures = LoadBehaviour(25);
    ASSERT_TRUE(atlas != nullptr && figures != nullptr);
    ASSERT_TRUE(atlas->GetInstance() != nullptr && figures->GetInstance() != nullptr);
    const std::vector<std::string> own = SpriteTable(atlas->GetInstance());
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].substr(0, 5), "wide ");
    EXPECT_EQ(SpriteTable(figures->GetInstance()), (std::vector<std::string>{own[1], own[0]}));
    EXPECT_NE(ManagedWrapperToObject(ReferenceField(atlas->GetInstance(), "spriteMaterial")), nullptr);
    EXPECT_EQ(ManagedWrapperToObject(ReferenceField(figures->GetInstance(), "spriteMaterial")),
              ManagedWrapperToObject(ReferenceField(atlas->GetInstance(), "spriteMaterial")));
    float pixelSize = 0;
    mono_field_get_value(figures->GetInstance(), mono_class_get_field_from_name(mono_object_get_class(figures->GetInstance()), "pixelSize"), &pixelSize);
    EXPECT_EQ(pixelSize, 0.5f);
    CloseLoadedFolder();

    struct Case
    {
        std::string fields, label, sprites, error;
    };
    const std::string where = "levels[0].gameObjects[1].components[0]";
    const Case cases[] = {
        {R"("pixelSize": 0.5)", "nowhere", R"("tall")", where + ".sharedAtlas.atlas: no atlas described in the data is labelled 'nowhere'"},
        {R"("pixelSize": 0.5)", "atlas", R"("tall", "round")", where + ".sharedAtlas.sprites[1]: the atlas 'atlas' has no sprite 'round'"},
        {R"("units": 1)", "atlas", R"("tall")", where + ".fields.units: the shared atlas description decides this field"},
    };
    for (const Case& c : cases)
    {
        m_Result = DataBuildResult();
        EXPECT_FALSE(BuildDataFolder(with(c.fields, c.label, c.sprites), m_Folder + "_bad", m_Result, sources)) << c.error;
        EXPECT_EQ(m_Result.errors, (std::vector<std::string>{c.error}));
    }
    DeletePathRecursively(sources);
    DeletePathRecursively(m_Folder + "_bad");
}

// Content the player would run without is refused with its place in the description: a script
// asset naming a class its assembly lacks, and a sprite naming a sprite its atlas does not hold
// (an atlas's own sprites and fonts are known; an atlas described elsewhere is not checked).
TEST_F(DataBuilderScriptTest, AMissingScriptClassOrAtlasSpriteIsRefusedWithWhereItIsNamed)
{
    InitializeEngineForDataBuilder();
    const std::string sources = m_Folder + "_sprites";
    ASSERT_TRUE(EnsureDirectory(sources));
    ASSERT_TRUE(WriteMarkedPng(sources + "/gem.png", 4, 4, {255, 0, 0, 255}, {255, 255, 255, 255}));
    const std::string description = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"] } },
  "levels": [ {
    "gameObjects": [
      { "name": "Atlas", "id": "atlas", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "sheet" },
          "atlas": { "shader": "#shader:Toolkit/Colored", "sprites": [ { "file": "gem.png" } ] } } ] },
      { "name": "Gem", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "sprite", "atlas": "atlas", "spriteName": "SPRITE" } } ] },
      { "name": "Screen", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "screen" } } ] } ],
    "assets": [ { "class": "MonoScript", "id": "sheet", "name": "UISpriteSheet",
                  "fields": { "m_ClassName": "UISpriteSheet", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
                { "class": "MonoScript", "id": "sprite", "name": "UISprite",
                  "fields": { "m_ClassName": "UISprite", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
                { "class": "MonoScript", "id": "screen", "name": "SCREEN",
                  "fields": { "m_ClassName": "SCREEN", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
                { "class": "Shader", "scriptFile": ")" VEZER_SOURCE_DIR R"(/Tools/DataBuilder/toolkit/ToolkitColored.shader" } ]
  } ]
})";
    auto with = [&](const std::string& sprite, const std::string& screen) {
        std::string text = description;
        text.replace(text.find("SPRITE"), 6, sprite);
        for (size_t at = text.find("SCREEN"); at != std::string::npos; at = text.find("SCREEN"))
            text.replace(at, 6, screen);
        return text;
    };
    ASSERT_TRUE(BuildDataFolder(with("gem", "MainMenuScreen"), m_Folder, m_Result, sources)) << testing::PrintToString(m_Result.errors);
    m_Result = DataBuildResult();
    EXPECT_FALSE(BuildDataFolder(with("jewel", "MainMenuScren"), m_Folder + "_bad", m_Result, sources));
    EXPECT_EQ(m_Result.errors, (std::vector<std::string>{
                                   "levels[0].assets[2].fields.m_ClassName: no script class 'MainMenuScren' in 'Assembly-CSharp.dll'",
                                   "levels[0].gameObjects[1].components[0].fields.spriteName: the atlas 'atlas' has no sprite 'jewel'"}));
    DeletePathRecursively(sources);
    DeletePathRecursively(m_Folder + "_bad");
}

// The game's description builds, its levels under the names the screens load (the intro first,
// which the ending and the settings load by number), and it is what its generator writes.
TEST_F(DataBuilderScriptTest, TheGameBuildsItsFourLevelsUnderTheNamesTheScreensLoad)
{
    InitializeEngineForDataBuilder();
    ASSERT_TRUE(BuildDataFolderFromFile(std::string(VEZER_SOURCE_DIR) + "/Tools/DataBuilder/game/Game.json", m_Folder, m_Result))
        << testing::PrintToString(m_Result.errors);
    ASSERT_NE(OpenBuiltFolderWithScripts(), nullptr);
    auto* build = dynamic_cast<BuildSettings*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("mainData", kBuildSettingsSlot + 1)));
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->levels, (std::vector<std::string>{"Intro", "Account", "Game", "Ending"}));
    // The effects the game's code loads by name (a hit, a critical hit, a level, a hire, a flight's
    // die, a sale, a floating text) are among the resources.
    auto* resources = dynamic_cast<ResourceManager*>(DereferencePPtr(GetPersistentManager().FindLoadedObjectId("mainData", kResourceManagerSlot + 1)));
    ASSERT_NE(resources, nullptr);
    for (const char* effect : {"Hit", "Critical", "LevelUp", "Recruit", "Dice", "SaleEffect", "FloatingText"})
    {
        const ResourceManager::range found = resources->FindRange(std::string("Effects/") + effect);
        EXPECT_NE(found.first, found.second) << effect;
    }

    std::string output;
    EXPECT_EQ(RunShellCommand("python3 " VEZER_SOURCE_DIR "/Tools/DataBuilder/game/make_game.py --check 2>&1", output), 0) << output;
}

namespace
{
// Names the game's code looks up whose content belongs to features not built yet, as
// "<kind> '<name>'" (data/GameLookupCheck/): the windows of the game's menu that have no content,
// the defeat's notice and the retreat's follow-up window, the profile's level display, the goodies'
// markers, the travel map's companion, the chat's hint, the text backdrop, the inventory's sale
// listener, the title window. A name the content gains must leave this list.
const char* const kAwaitingTheirFeature[] = {
    "object 'ChatHint'",  "object 'Credits'",    "object 'DeathNotice'",    "object 'GameOverWindow'",
    "object 'GoodieMarkers'",  "object 'Goodies'",   "object 'Help'",       "object 'LevelUpDisplay'", "object 'SaleListener'",
    "object 'Shop'",           "object 'Skills'",    "object 'TextBackdrop'", "object 'TitleWindow'",  "object 'TravelMapPanel'",
};
} // namespace

// Every name the game's code looks up at run time is in the game's content: the scene object
// registry's objects, resources and levels by name, sprites of the atlas (also those built from a
// content field, as an item's icon or a class's badge) and language texts. The names are read from
// the compiled game assembly by data/GameLookupCheck/ (it follows each look-up back through the
// methods that hand it their arguments), so a new look-up is checked as it is written. A name the
// content lacks fails with the code that asks for it, unless its feature is still to come.
TEST(GameContentCheck, EveryNameTheGameLooksUpIsInItsContent)
{
    const std::string folder = testing::TempDir() + "gamelookups_" + std::to_string(getpid());
    ASSERT_TRUE(EnsureDirectory(folder));
    const std::string checker = folder + "/GameLookupCheck.exe";
    std::string output;
    const std::string managed = std::string(VEZER_BUILD_DIR) + "/Data/Managed";
    ASSERT_EQ(RunShellCommand("mcs -nologo -out:'" + checker + "' -lib:'" + managed + "' -r:Assembly-CSharp.dll -r:VezerEngine.dll '" VEZER_SOURCE_DIR
                              "/Tests/Tools/data/GameLookupCheck/'*.cs 2>&1", output), 0) << output;
    ASSERT_EQ(RunShellCommand("MONO_PATH='" + managed + "' mono '" + checker + "' '" VEZER_SOURCE_DIR "/Tools/DataBuilder/game/Game.json' 2>&1", output), 0)
        << output;
    DeletePathRecursively(folder);
    std::vector<std::string> missing;  // "<kind> '<name>'"
    std::map<std::string, std::string> askedBy;  // its lines, naming the code that asks
    int checked = 0;
    for (size_t at = 0, end; at < output.size(); at = end + 1)
    {
        end = output.find('\n', at);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(at, end - at);
        if (std::sscanf(line.c_str(), "checked %d names", &checked) == 1)
            continue;
        const size_t quote = line.find('\'', line.find('\'') + 1);
        if (quote == std::string::npos)
            continue;
        const std::string name = line.substr(0, quote + 1);
        if (std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
        askedBy[name] += line + "\n";
    }
    // The scan finds the game's look-ups (a few hundred); none would mean it read nothing.
    EXPECT_GT(checked, 200) << output;
    for (const std::string& name : missing)
        EXPECT_NE(std::find(std::begin(kAwaitingTheirFeature), std::end(kAwaitingTheirFeature), name), std::end(kAwaitingTheirFeature))
            << "the game's content has no " << name << "\n" << askedBy[name];
    for (const char* awaited : kAwaitingTheirFeature)
        EXPECT_NE(std::find(missing.begin(), missing.end(), awaited), missing.end())
            << "the content now has " << awaited << ": take it off the list of names awaiting their feature";
}

// A sprite larger than an atlas's largest side, and sprites too many for one, are refused with the
// file; a sprite that fits exactly packs.
TEST(SpriteAtlasPacking, OversizedSpritesAndOverfullAtlasesAreRefusedNamingTheFile)
{
    auto image = [](const char* name, int width, int height) {
        AtlasImage made;
        made.name = made.source = name;
        made.width = width;
        made.height = height;
        return made;
    };
    int width = 0, height = 0;
    std::vector<AtlasPlacement> placements;
    std::string error;
    EXPECT_TRUE(PackAtlasImages({image("a.png", 64, 64)}, 64, false, width, height, placements, error)) << error;
    EXPECT_EQ(width * 100 + height, 64 * 100 + 64);
    EXPECT_FALSE(PackAtlasImages({image("big.png", 65, 2)}, 64, false, width, height, placements, error));
    EXPECT_EQ(error, "'big.png' is 65 x 2: an atlas is at most 64 pixels a side");
    EXPECT_FALSE(PackAtlasImages({image("a.png", 40, 40), image("b.png", 40, 40)}, 64, false, width, height, placements, error));
    EXPECT_EQ(error, "the sprites do not fit together into one atlas of 64 x 64");
    // Two 31-pixel sprites side by side with their gap fill 63 of 64.
    EXPECT_TRUE(PackAtlasImages({image("a.png", 31, 20), image("b.png", 31, 20)}, 64, false, width, height, placements, error)) << error;
    EXPECT_EQ(width * 100 + height, 64 * 100 + 32);
    EXPECT_EQ(placements[1].x, 32);
    // For a mip chain the second starts on a multiple of four, four clear pixels or more past the
    // first: 31 + 4 rounds up to 36, and the pair no longer fits in 64.
    EXPECT_TRUE(PackAtlasImages({image("a.png", 31, 20), image("b.png", 25, 20)}, 64, true, width, height, placements, error)) << error;
    EXPECT_EQ(placements[1].x, 36);
    EXPECT_FALSE(PackAtlasImages({image("a.png", 31, 64), image("b.png", 31, 64)}, 64, true, width, height, placements, error));
}

// An atlas renders its fonts as sprites; a bitmap font component naming the atlas and the font's
// sprite gets its glyph table and the atlas, whichever of the two comes first in the description.
TEST_F(DataBuilderScriptTest, AnAtlasRendersItsFontsAsSpritesAndTheirFontsGetTheGlyphTables)
{
    InitializeEngineForDataBuilder();
    const std::string sources = m_Folder + "_fonts";
    ASSERT_TRUE(EnsureDirectory(sources));
    ASSERT_TRUE(WriteMarkedPng(sources + "/gem.png", 6, 6, {255, 0, 0, 255}, {255, 255, 255, 255}));
    const std::string description = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["sheet", "font"] } },
  "levels": [ {
    "gameObjects": [
      { "name": "Font", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "font" FONTFIELDS },
          "bitmapFont": { "atlas": "ATLAS", "sprite": "SPRITE" } } ] },
      { "name": "Atlas", "id": "atlas", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "sheet" },
          "atlas": { "shader": "#shader:Toolkit/Colored", "sprites": [ { "file": "gem.png" } ],
                     "fonts": [ { "name": "FONTNAME", "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 12, "characters": "ab" } ] } } ] } ],
    "assets": [ { "class": "MonoScript", "id": "sheet", "name": "UISpriteSheet",
                  "fields": { "m_ClassName": "UISpriteSheet", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
                { "class": "MonoScript", "id": "font", "name": "UITextFont",
                  "fields": { "m_ClassName": "UITextFont", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
                { "class": "Shader", "scriptFile": ")" VEZER_SOURCE_DIR R"(/Tools/DataBuilder/toolkit/ToolkitColored.shader" } ]
  } ]
})";
    auto with = [&](const char* atlas, const char* sprite, const char* fontName, const char* fontFields) {
        std::string text = description;
        for (auto [key, value] : {std::pair<const char*, const char*>{"ATLAS", atlas}, {"SPRITE", sprite}, {"FONTNAME", fontName}, {"FONTFIELDS", fontFields}})
            text.replace(text.find(key), std::strlen(key), value);
        return text;
    };
    ASSERT_TRUE(BuildDataFolder(with("atlas", "Sans12", "Sans12", ""), m_Folder, m_Result, sources)) << testing::PrintToString(m_Result.errors);
    ASSERT_NE(OpenBuiltFolderWithScripts(), nullptr);
    // The font's game object at 18, its Transform at 19, the font at 20; the atlas's at 21 to 23.
    MonoBehaviour* font = LoadBehaviour(20);
    MonoBehaviour* atlas = LoadBehaviour(23);
    ASSERT_TRUE(font != nullptr && font->GetInstance() != nullptr && atlas != nullptr && atlas->GetInstance() != nullptr);
    MonoObject* data = ReferenceField(font->GetInstance(), "fontData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(StringField(data, "spriteName"), "Sans12");
    auto intField = [](MonoObject* instance, const char* name) {
        int value = 0;
        mono_field_get_value(instance, mono_class_get_field_from_name(mono_object_get_class(instance), name), &value);
        return value;
    };
    MonoObject* exception = nullptr;
    MonoObject* count = mono_runtime_invoke(mono_class_get_method_from_name(mono_object_get_class(data), "GlyphCount", 0), data, nullptr, &exception);
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(*static_cast<int*>(mono_object_unbox(count)), 2);
    EXPECT_GT(intField(data, "size"), 12);
    // The font's image is the atlas's sprite of its name and size.
    const std::string record = "Sans12 ";
    bool found = false;
    for (const std::string& sprite : SpriteTable(atlas->GetInstance()))
        if (sprite.compare(0, record.size(), record) == 0)
        {
            float x, y, w, h;
            ASSERT_EQ(std::sscanf(sprite.c_str() + record.size(), "%g %g %g %g", &x, &y, &w, &h), 4) << sprite;
            found = int(w) == intField(data, "textureWidth") && int(h) == intField(data, "textureHeight");
        }
    EXPECT_TRUE(found) << testing::PrintToString(SpriteTable(atlas->GetInstance()));
    EXPECT_EQ(ManagedWrapperToObject(ReferenceField(font->GetInstance(), "atlas")), atlas);
    CloseLoadedFolder();

    struct Case
    {
        std::string description;
        std::string error;
    };
    const std::string font0 = "levels[0].gameObjects[0].components[0]";
    const Case cases[] = {
        {with("nowhere", "Sans12", "Sans12", ""), font0 + ".bitmapFont.atlas: no object is labelled 'nowhere'"},
        {with("atlas", "Serif", "Sans12", ""), font0 + ".bitmapFont.sprite: the atlas 'atlas' renders no font 'Serif'"},
        {with("atlas", "gem", "gem", ""), "levels[0].gameObjects[1].components[0].atlas.fonts[0].name: the atlas already has a sprite named 'gem'"},
        {with("atlas", "Sans12", "Sans12", R"(, "fontData": { "size": 3 })"), font0 + ".fields.fontData: the bitmap font description decides this field"},
    };
    for (const Case& c : cases)
    {
        m_Result = DataBuildResult();
        EXPECT_FALSE(BuildDataFolder(c.description, m_Folder + "_bad", m_Result, sources));
        // (A refused atlas also leaves its font without a table: a second error.)
        ASSERT_FALSE(m_Result.errors.empty());
        EXPECT_EQ(m_Result.errors[0], c.error);
    }
    DeletePathRecursively(sources);
    DeletePathRecursively(m_Folder + "_bad");
}

// Bad widget content fails the build naming the entry: a sprite name or a flipbook's frame prefix
// that the widget's atlas lacks, a label's text or a language table's entry with a character its
// bitmap font has no glyph for, and a font asked for a character its face cannot draw.
TEST_F(DataBuilderScriptTest, AMissingSpriteOrGlyphFailsTheBuildNamingTheEntry)
{
    InitializeEngineForDataBuilder();
    const std::string sources = m_Folder + "_content";
    ASSERT_TRUE(EnsureDirectory(sources));
    ASSERT_TRUE(WriteMarkedPng(sources + "/gem.png", 6, 6, {255, 0, 0, 255}, {255, 255, 255, 255}));
    ASSERT_TRUE(WriteMarkedPng(sources + "/walk0.png", 4, 4, {255, 255, 0, 255}, {255, 255, 255, 255}));
    const std::string description = R"({
  "managers": { "MonoManager": { "m_AssemblyNames": ["VezerEngine.dll", "", "Assembly-CSharp.dll"], "m_Scripts": ["sheet", "font", "sprite", "button", "flipbook", "label"] } },
  "levels": [ {
    "gameObjects": [
      { "name": "Font", "id": "glyphs", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "font" },
          "bitmapFont": { "atlas": "atlas", "sprite": "Sans12" } } ] },
      { "name": "Atlas", "id": "atlas", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "sheet" },
          "atlas": { "shader": "#shader:Toolkit/Colored", "sprites": [ { "file": "gem.png" }, { "file": "walk0.png" } ],
                     "fonts": [ { "name": "Sans12", "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "size": 12, "characters": "CHARACTERS" } ] } } ] },
      { "name": "Button", "components": [
          { "class": "MonoBehaviour", "fields": { "m_Script": "sprite", "atlas": "atlas", "spriteName": "SPRITE" } },
          { "class": "MonoBehaviour", "fields": { "m_Script": "button", "normalSpriteName": "gem", "pressedSpriteName": "PRESSED" } },
          { "class": "MonoBehaviour", "fields": { "m_Script": "flipbook", "namePrefix": "PREFIX" } } ] },
      { "name": "Label", "components": [ { "class": "MonoBehaviour", "fields": { "m_Script": "label", "font": "glyphs", "text": "LABEL" } } ] } ],
    "assets": [
      { "class": "MonoScript", "id": "sheet", "name": "UISpriteSheet", "fields": { "m_ClassName": "UISpriteSheet", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "MonoScript", "id": "font", "name": "UITextFont", "fields": { "m_ClassName": "UITextFont", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "MonoScript", "id": "sprite", "name": "UISprite", "fields": { "m_ClassName": "UISprite", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "MonoScript", "id": "button", "name": "UISpriteButton", "fields": { "m_ClassName": "UISpriteButton", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "MonoScript", "id": "flipbook", "name": "UIFlipbook", "fields": { "m_ClassName": "UIFlipbook", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "MonoScript", "id": "label", "name": "UILabel", "fields": { "m_ClassName": "UILabel", "m_Namespace": "", "m_AssemblyName": "Assembly-CSharp.dll" } },
      { "class": "Shader", "scriptFile": ")" VEZER_SOURCE_DIR R"(/Tools/DataBuilder/toolkit/ToolkitColored.shader" } ]
  } ],
  "resources": [ { "class": "TextAsset", "name": "de_UI", "path": "Languages/de_UI", "scriptFile": "de_UI.txt" },
                 { "class": "TextAsset", "name": "Notes", "path": "Notes", "fields": { "m_Script": "<table><entry key=\"n\">never drawn: ß</entry></table>" } } ]
})";
    struct Case
    {
        const char* characters;
        const char* sprite;
        const char* pressed;
        const char* prefix;
        const char* label;
        const char* table;
        std::string error;  // empty: the build succeeds
    };
    const std::string button = "levels[0].gameObjects[2].components";
    const Case cases[] = {
        {"ab &", "gem", "walk0", "walk", "ab\nba", "<table>\n  <entry key=\"e\"/>\n  <entry key=\"x\">a &amp; b</entry>\n</table>\n", ""},
        {"ab &", "ruby", "walk0", "walk", "ab", "<table></table>", button + "[0].fields.spriteName: the atlas 'atlas' has no sprite 'ruby'"},
        {"ab &", "gem", "gemPressed", "walk", "ab", "<table></table>", button + "[1].fields.pressedSpriteName: the atlas 'atlas' has no sprite 'gemPressed'"},
        {"ab &", "gem", "walk0", "run", "ab", "<table></table>", button + "[2].fields.namePrefix: the atlas 'atlas' has no sprite whose name starts with 'run'"},
        {"ab &", "gem", "walk0", "walk", "abc", "<table></table>", "levels[0].gameObjects[3].components[0].fields.text: the font 'glyphs' has no glyph for 'c' (U+0063)"},
        {"ab &", "gem", "walk0", "walk", "ab", "<table><entry key=\"close\">a \xC3\x9F</entry></table>",
         "resources[0] ('de_UI.txt'): the entry \"close\": the font 'Sans12' of the atlas 'atlas' has no glyph for '\xC3\x9F' (U+00DF)"},
        {"ab\xE4\xB8\x80", "gem", "walk0", "walk", "ab", "<table></table>",
         "levels[0].gameObjects[1].components[0].atlas.fonts[0].characters: the face '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf' has no glyph for "
         "'\xE4\xB8\x80' (U+4E00)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        std::string text = description;
        for (auto [key, value] : {std::pair<const char*, const char*>{"CHARACTERS", c.characters}, {"SPRITE", c.sprite}, {"PRESSED", c.pressed},
                                  {"PREFIX", c.prefix}, {"LABEL", c.label}})
        {
            std::string escaped;
            for (const char* p = value; *p != '\0'; ++p)
                escaped += *p == '\n' ? std::string("\\n") : std::string(1, *p);
            text.replace(text.find(key), std::strlen(key), escaped);
        }
        ASSERT_TRUE(WriteBytesToFile(c.table, std::strlen(c.table), sources + "/de_UI.txt"));
        m_Result = DataBuildResult();
        const bool built = BuildDataFolder(text, m_Folder, m_Result, sources);
        if (c.error.empty())
            EXPECT_TRUE(built) << testing::PrintToString(m_Result.errors);
        else
        {
            EXPECT_FALSE(built);
            ASSERT_FALSE(m_Result.errors.empty());
            EXPECT_EQ(m_Result.errors[0], c.error);
        }
    }
    DeletePathRecursively(sources);
}
