#pragma once

#include <string>
#include <vector>

#include "MonoTestSupport.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"

// The script host as the player runs it, inside the shared test runtime: a MonoManager that loaded
// VezerEngine.dll and VezerTests.dll through its own assembly loading (names "VezerEngine.dll", "",
// "VezerTests.dll"), the scripting hooks installed, and a time manager and delayed-call manager so
// that frames run through the real player loop with a clock the test advances (1/30 s a frame).
// The MonoManager is the current scripting manager while a test of this fixture runs; the shared
// test manager is current again afterwards.
class ScriptHostTest : public ScriptingTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The script asset of a VezerTests class, made once per class and kept for the process.
    MonoScript* Script(const char* className, const char* nameSpace = "VezerTests");
    // A new script asset for the class (registered, woken), destroyed with the test.
    MonoScript* NewScript(const char* className, const char* nameSpace = "VezerTests");
    // A new active game object with a Transform, destroyed with the test.
    GameObject& NewGameObject(const char* name = "Test", bool active = true);
    // The checked add of a script component (its script's requirements first).
    MonoBehaviour* AddScript(GameObject& gameObject, MonoScript* script);
    // A behaviour without a game object (a ScriptableObject-type script), woken with mode 4.
    MonoBehaviour* NewUnattachedBehaviour(MonoScript* script);

    // Player loops with the clock advanced by frameSeconds before each.
    void RunFrames(int count, double frameSeconds = 1.0 / 30.0);
    // What the scripts wrote into VezerTests.Journal since the last call, entries joined with "|".
    std::string TakeJournal();
    // Sets a string field of the behaviour's instance ("label" of the recorder scripts).
    void SetLabel(MonoBehaviour& behaviour, const char* label);
    // The managed instance's field of that name as an int / bool.
    int IntField(MonoBehaviour& behaviour, const char* field);
    // A behaviour's method by name through its class cache.
    ScriptingMethod* Method(MonoBehaviour& behaviour, const char* name);
    // Calls it with the argument (a returned enumerator starts a coroutine); the coroutine record.
    Coroutine* CallMethodOf(MonoBehaviour& behaviour, const char* name, MonoObject* argument = nullptr);
    // Calls it without argument and converts its string result.
    std::string CallForString(MonoBehaviour& behaviour, const char* name);

    MonoManager* manager = nullptr;

private:
    std::vector<int> m_Created;
};

// Moves the tests' real-time clock so that the real time since start-up reads the seconds from now
// on; the game clock keeps its pace (the next frame is an ordinary step).
void SetRealtimeSinceStartupForTests(double seconds);

// A static field of a VezerTests class.
void SetStaticString(const char* className, const char* field, const char* value);
void SetStaticBool(const char* className, const char* field, bool value);
int StaticInt(const char* className, const char* field);

// The process-wide MonoManager of these tests; made on first use.
MonoManager& ScriptHostManager();
// Assemblies the script host loads after VezerTests.dll, in this order (script image 3 onwards);
// takes effect only before the first ScriptHostManager().
void AddScriptHostAssemblies(const std::vector<std::string>& names);
