#pragma once

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "Common/ConsoleOutput.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/Behaviour.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"

// One managed runtime per process: the first EnsureScriptingForTests starts it the way the player
// does (InitializeScriptingRuntime from the build's Data/Managed), registers this binary's internal
// calls, and makes a scripting manager that loads VezerEngine.dll from there and VezerTests.dll from
// the test assemblies' folder, TestData/Managed (never part of the player's data). Later calls
// return at once. Set up on first use rather than by a global environment, so that a re-executed
// death test starts from a process whose runtime has not started.

enum MonoTestClassID
{
    kClassTestLamp = 200,           // Behaviour; its managed class VezerEngine.TestLamp is in VezerTests.dll
    kClassTestHeater = 201,         // Behaviour; no managed class of its own
    kClassTestNotAnObject = 202,    // Component; VezerEngine.TestNotAnObject does not derive from Object
};

class TestBehaviour : public Behaviour
{
public:
    TestBehaviour(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
    // In the GUI event dispatcher's ring once a test links guiNode; onGUI answers whether the
    // event ended used.
    bool CallOnGUI(int layoutFlag, int skinMode) override { return onGUI ? onGUI() : false; }
    bool GetUseGUILayout() const override { return false; }

    std::function<bool()> onGUI;
    BehaviourListNode guiNode{this};
};

// The script behaviour class (114) itself.
using TestMonoBehaviour = MonoBehaviour;

class TestLamp : public TestBehaviour
{
public:
    static constexpr int kClassID = kClassTestLamp;
    using TestBehaviour::TestBehaviour;
    int GetClassID() const override { return kClassID; }
};

class TestHeater : public TestBehaviour
{
public:
    static constexpr int kClassID = kClassTestHeater;
    using TestBehaviour::TestBehaviour;
    int GetClassID() const override { return kClassID; }
};

// The player's concrete manager is the script assembly manager; this one loads fixed assemblies
// from Data/Managed and searches the core library, then the assemblies in load order.
class TestScriptingManager : public ScriptingManager, public IScriptingTypeProvider
{
public:
    TestScriptingManager(MemoryLabel label, ObjectCreationMode mode);
    ~TestScriptingManager() override;

    MonoClass* FindClass(const char* nameSpace, const char* name) override;
    MonoClass* TypeOfClass(MonoClass* klass) override { return klass; }
    void ReleaseType(MonoClass*) override {}

    // Rebuilds the class table, then the per-class-ID vtables, published for new wrappers.
    void RebuildClassIDTable() override;

    bool LoadAssembly(const std::string& path);
    MonoImage* GetImage(size_t index) const { return index < m_Images.size() ? m_Images[index] : nullptr; }
    int GetImageIndex(MonoImage* image) const override;

private:
    std::vector<MonoImage*> m_Images;
    std::vector<MonoVTable*> m_VTables;
};

struct ScriptingTestRuntime
{
    bool started = false;
    std::string managedFolder;       // the player's Data/Managed
    std::string testManagedFolder;   // TestData/Managed: the test assemblies, links to the player's
    std::string secondRuntimePath;
    std::string startConsole;       // what start-up printed
    // The start's core-loaded callback: how often it ran, and what it found when it first ran.
    int coreLoadedCalls = 0;
    bool coreLoadedWithinStart = false;      // the start had not returned its root domain yet
    bool coreLoadedWithItsNativeImage = false; // the native image of the class library's core was loaded
    std::string wellKnownConsole;   // what the first well-known look-up printed
    MonoDomain* domain = nullptr;
    TestScriptingManager* manager = nullptr;
    MonoImage* engineImage = nullptr;
    MonoImage* testImage = nullptr;
};

ScriptingTestRuntime& EnsureScriptingForTests();

// Fails the test unless the runtime and both assemblies are there.
class ScriptingTest : public testing::Test
{
protected:
    void SetUp() override;
    ScriptingTestRuntime* runtime = nullptr;
};

// A class of VezerTests.dll (namespace "VezerTests" unless given).
MonoClass* TestClass(const char* name, const char* nameSpace = "VezerTests");
MonoClass* EngineClass(const char* name);
// A method by its description, "VezerTests.Calls:RoundTrip(string)".
MonoMethod* TestMethod(const char* description);
// Invokes a static test method; a managed exception fails the test.
MonoObject* InvokeStatic(const char* description, void** arguments);
std::string InvokeForString(const char* description, void** arguments);
int InvokeForInt(const char* description, void** arguments);
bool InvokeForBool(const char* description, void** arguments);

// The runtime's own UTF-8 form of a managed string, independent of the engine's conversion.
std::string RuntimeUtf8(MonoString* string);
// UTF-16 units of a managed string.
std::u16string Utf16Of(MonoString* string);

// The line of the first line of a source file (relative to the source tree) containing text.
int SourceLineOf(const std::string& relativePath, const std::string& text);

// Objects of the test: registered, run-time instance IDs.
Object* NewTestObject(int classID);

struct ScriptingMethod;
// Forgets the thunks a method's record made and the classes it was seen to serve, as before its
// first call: records are shared by the program's tests, so a test about a method's first calls
// starts from here whatever ran before it.
void ForgetThunks(ScriptingMethod& method);

// How many times the guard of the raising test call ran its destructor.
int RaiseGuardDestructions();
