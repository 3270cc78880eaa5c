/*
 * Connects the native test runner to managed test tables and gives each test a resource table of
 * its own. SetUp registers the game's assemblies before it starts the script host, attaches the
 * managed fakes, and only then swaps the resource manager. TearDown puts the old manager back and
 * destroys the script and text assets whose instance IDs were collected in m_Assets. In between, a
 * test talks to managed code through Run: strings go in, one string comes back, and an exception
 * is turned into text.
 */
#include "GameScriptTest.h"
#include "GameCenterRecorder.h"
#include "SteamNativeFake.h"

#include <fstream>
#include <sstream>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// Positions in the script host's image list. They hold only while these two assemblies stay first
// in the list of LoadGameAssemblies and nothing else is added before them.
constexpr int kGameImage = 3;
constexpr int kGameTestsImage = 4;

void LoadGameAssemblies()
{
    // SetUp runs for every test, but the assemblies and native entry points are registered once
    // per process; the flag keeps a later test from adding them again.
    static bool added = false;
    if (!added)
    {
        AddScriptHostAssemblies({"Assembly-CSharp.dll", "VezerGameTests.dll", "Assembly-CSharp-firstpass.dll", "PluginRestKit.dll"});
        RegisterGameCenterRecorder();
        RegisterSteamNativeFake();
    }
    added = true;
}

std::string ExceptionText(MonoObject* exception)
{
    // The name comes from the object's own class, so a derived type is shown, while Message is
    // looked up on the base exception class. A System.ArgumentException gives
    // "System.ArgumentException: " and its message.
    MonoClass* klass = mono_object_get_class(exception);
    MonoString* message = nullptr;
    if (MonoProperty* property = mono_class_get_property_from_name(mono_get_exception_class(), "Message"))
    {
        MonoObject* ignored = nullptr;
        message = reinterpret_cast<MonoString*>(mono_property_get_value(property, exception, nullptr, &ignored));
    }
    return std::string(mono_class_get_namespace(klass)) + "." + mono_class_get_name(klass) + ": " + RuntimeUtf8(message);
}
}

std::string GameDataFile(const char* file)
{
    std::ifstream in(std::string(VEZER_SOURCE_DIR) + "/Tests/Game/data/" + file, std::ios::binary);
    // ASSERT cannot be used in a function that returns a value, so after a failed read the caller
    // goes on with empty text.
    EXPECT_TRUE(in.good()) << "cannot read Tests/Game/data/" << file;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void GameScriptTest::SetUp()
{
    LoadGameAssemblies();
    ScriptHostTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before manager is used.
    if (HasFatalFailure())
        return;
    ASSERT_NE(manager->GetScriptImage(kGameImage), nullptr) << "the script host did not load Assembly-CSharp.dll";
    ASSERT_NE(manager->GetScriptImage(kGameTestsImage), nullptr) << "the script host did not load VezerGameTests.dll";
    // The game's services and the screens every table's fakes make.
    for (const char* script : {"GameHub", "GameSaver", "ContentRegistry", "SceneObjectRegistry", "GameUtil", "EventTracker", "SoundPlayer", "FightController", "PanelController",
                               "DiceRollPanel", "ItemPreviewScreen", "SlotPanel", "RecruitScreen"})
        ASSERT_NE(GameScript(script), nullptr) << script;
    // What the popups, floating texts and chat lines are made of: the fakes' popup and chat prefabs,
    // their feed, and the floating text prefab below.
    for (const char* script : {"NoticePopup", "ConfirmPopup", "FadeAndDestroy", "FadeAndMove", "UILabel", "UISprite", "TweenEngine", "ChatFeed", "ScreenLayout199",
                               "ScreenToggle200", "UIEventForwarder"})
        ASSERT_NE(GameScript(script), nullptr) << script;
    for (const char* script : {"PopupProbe", "FloatingTextProbe", "ChatProbe", "DiceRollRecorder", "ResultsPanelRecorder"})
        ASSERT_NE(GameTestScript(script), nullptr) << script;
    // The tables' fakes around the game's services, before the test's first call.
    ASSERT_EQ(Run("VezerGameTests.NeighbourFakes:AttachForTest()"), "");
    m_SavedResources = GetManagerInSlot(kResourceManagerSlot);
    resources = static_cast<ResourceManager*>(NewTestObject(kClassResourceManager));
    SetManagerInSlot(kResourceManagerSlot, resources);
    // The floating text prefab, kept inactive like the game's prefabs; its probe tells the fakes
    // what each copy showed.
    GameObject& floatingText = NewGameObject("FloatingText", false);
    ASSERT_NE(AddScript(floatingText, GameScript("UILabel")), nullptr);
    ASSERT_NE(AddScript(floatingText, GameScript("FadeAndDestroy")), nullptr);
    ASSERT_NE(AddScript(floatingText, GameTestScript("FloatingTextProbe")), nullptr);
    AddResource("Effects/FloatingText", floatingText);
}

void GameScriptTest::TearDown()
{
    // resources is still null when SetUp stopped before the swap; the slot was then never touched
    // and must not be overwritten with the unset m_SavedResources.
    if (resources != nullptr)
    {
        SetManagerInSlot(kResourceManagerSlot, m_SavedResources);
        DestroyObjectNow(resources);
        resources = nullptr;
    }
    // Looked up by ID because a test may already have destroyed an asset; the lookup then finds
    // nothing, where a kept pointer would dangle.
    for (int id : m_Assets)
        if (Object* asset = FindObjectByInstanceID(id))
            DestroyObjectNow(asset);
    m_Assets.clear();
    ScriptHostTest::TearDown();
}

std::string GameScriptTest::Run(const char* description) { return Run(description, {}); }

std::string GameScriptTest::Run(const char* description, const std::vector<std::string>& arguments)
{
    // The flag says that the description includes the namespace. Its parameter list chooses the
    // overload: "(string)" finds a method with one string, "()" one without parameters.
    MonoMethodDesc* desc = mono_method_desc_new(description, true);
    MonoMethod* method = mono_method_desc_search_in_image(desc, manager->GetScriptImage(kGameTestsImage));
    mono_method_desc_free(desc);
    if (method == nullptr)
        return std::string("no method ") + description;
    std::vector<void*> values;
    for (const std::string& argument : arguments)
        values.push_back(NewManagedString(argument.c_str()));
    MonoObject* exception = nullptr;
    // The null target means the method must be static, and its result is read as a string without
    // a check of its type.
    MonoObject* result = mono_runtime_invoke(method, nullptr, values.empty() ? nullptr : values.data(), &exception);
    if (exception != nullptr)
        return std::string(description) + " threw " + ExceptionText(exception);
    return RuntimeUtf8(reinterpret_cast<MonoString*>(result));
}

std::string GameScriptTest::RunQuietly(const char* description, const std::vector<std::string>& arguments)
{
    // The capture covers this one call, not the frames a test runs between calls, and its text has
    // to be taken before the object goes.
    ConsoleOutput console;
    std::string result = Run(description, arguments);
    lastConsole = console.Text();
    return result;
}

MonoClass* GameScriptTest::GameClass(const char* name, const char* nameSpace)
{
    return mono_class_from_name(manager->GetScriptImage(kGameImage), nameSpace, name);
}

MonoClass* GameScriptTest::GameTestClass(const char* name, const char* nameSpace)
{
    return mono_class_from_name(manager->GetScriptImage(kGameTestsImage), nameSpace, name);
}

MonoScript* GameScriptTest::GameScript(const char* className, const char* nameSpace)
{
    MonoClass* klass = GameClass(className, nameSpace);
    EXPECT_NE(klass, nullptr) << nameSpace << "." << className;
    if (klass == nullptr)
        return nullptr;
    MonoScript* script = CreateMonoScriptForClass(klass);
    // TearDown destroys the script through this ID. Each call makes a new asset, also for a class
    // asked for before.
    m_Assets.push_back(script->GetInstanceID());
    return script;
}

MonoScript* GameScriptTest::AssemblyScript(const char* imageName, const char* className, const char* nameSpace)
{
    MonoClass* klass = nullptr;
    // A null image is passed over, and the search ends at the first image that has both the name
    // and the class.
    for (int i = 0; i < manager->GetScriptImageCount() && klass == nullptr; ++i)
        if (MonoImage* image = manager->GetScriptImage(i); image != nullptr && std::string(mono_image_get_name(image)) == imageName)
            klass = mono_class_from_name(image, nameSpace, className);
    EXPECT_NE(klass, nullptr) << imageName << ": " << nameSpace << "." << className;
    if (klass == nullptr)
        return nullptr;
    MonoScript* script = CreateMonoScriptForClass(klass);
    m_Assets.push_back(script->GetInstanceID());
    return script;
}

MonoScript* GameScriptTest::GameTestScript(const char* className, const char* nameSpace)
{
    MonoClass* klass = GameTestClass(className, nameSpace);
    EXPECT_NE(klass, nullptr) << nameSpace << "." << className;
    if (klass == nullptr)
        return nullptr;
    MonoScript* script = CreateMonoScriptForClass(klass);
    m_Assets.push_back(script->GetInstanceID());
    return script;
}

void GameScriptTest::AddTextResource(const char* resourcePath, const char* file)
{
    AddTextResourceText(resourcePath, GameDataFile(file).c_str());
}

void GameScriptTest::AddTextResourceText(const char* resourcePath, const char* text)
{
    auto* asset = static_cast<TextAsset*>(NewTestObject(kClassTextAsset));
    std::string name = resourcePath;
    // "Effects/FloatingText" becomes "FloatingText". Without a slash find_last_of gives npos, and
    // npos + 1 wraps to 0, so the whole path is the name.
    name = name.substr(name.find_last_of('/') + 1);
    asset->SetName(name.c_str());
    asset->SetScript(text);
    m_Assets.push_back(asset->GetInstanceID());
    resources->AddResource(resourcePath, asset->GetInstanceID());
}

void GameScriptTest::AddResource(const char* resourcePath, Object& object)
{
    resources->AddResource(resourcePath, object.GetInstanceID());
}
