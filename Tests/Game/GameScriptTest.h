#pragma once

#include <string>
#include <vector>

#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"

// The script host with the game's assemblies loaded after the scripting tests' own:
// "Assembly-CSharp.dll" (script image 3) and "VezerGameTests.dll" (script image 4), then the
// first-pass assembly and the REST kit. Each test calls
// one static method of VezerGameTests that runs a table of cases and returns its mismatches, one a
// line, so an empty answer is a pass; or it alternates such calls with frames.
//
// Resources: a resource table made for the test (the engine's ResourceManager slot), filled with
// text assets from files under Tests/Game/data/ and with objects the test makes; restored after.
class GameScriptTest : public ScriptHostTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Calls "VezerGameTests.<Class>:<Method>()" (a description as mono_method_desc takes it) and
    // returns its string; a managed exception gives its type and message.
    std::string Run(const char* description);
    // Run with the engine's console captured (kept in lastConsole), so that the expected log lines
    // of a table stay out of the test's output.
    std::string RunQuietly(const char* description, const std::vector<std::string>& arguments = {});
    // The same with string arguments.
    std::string Run(const char* description, const std::vector<std::string>& arguments);

    // A class of Assembly-CSharp.dll (the game's scripts are in the global namespace).
    MonoClass* GameClass(const char* name, const char* nameSpace = "");
    // A class of VezerGameTests.dll.
    MonoClass* GameTestClass(const char* name, const char* nameSpace = "VezerGameTests");
    // A new script asset for a class of the game's assembly, destroyed with the test.
    MonoScript* GameScript(const char* className, const char* nameSpace = "");

    // A new script asset for a class of another loaded script assembly, found by its image name
    // ("PluginRestKit", "Assembly-CSharp-firstpass"), destroyed with the test.
    MonoScript* AssemblyScript(const char* imageName, const char* className, const char* nameSpace = "");

    // The same for a class of the game's test assembly.
    MonoScript* GameTestScript(const char* className, const char* nameSpace = "VezerGameTests");

    // A text asset named after the last part of the path, holding the file
    // Tests/Game/data/<file>, stored under the resource path.
    void AddTextResource(const char* resourcePath, const char* file);
    // A text asset with the given text.
    void AddTextResourceText(const char* resourcePath, const char* text);
    // Any object, under the resource path (not destroyed by the fixture).
    void AddResource(const char* resourcePath, Object& object);

    ResourceManager* resources = nullptr;
    std::string lastConsole;

private:
    Object* m_SavedResources = nullptr;
    std::vector<int> m_Assets;
};

// The text of a file under Tests/Game/data/ (empty when it cannot be read; the test fails).
std::string GameDataFile(const char* file);
