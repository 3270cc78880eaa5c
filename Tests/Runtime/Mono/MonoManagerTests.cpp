/*
 * Checks how a MonoManager loads script assemblies, what it logs when one fails, and how it
 * streams its script and assembly lists. A loading test fills a temporary data folder, makes a
 * second manager with a list of assembly names, then starts the load and compares result code,
 * images and console text. Assembly paths are relative ("Managed/..."), so the folder becomes the
 * process's current directory and must exist before the load starts. A name's position in the list
 * is its assembly's index, shared by the mask, the images and the look-ups.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "ScriptHostTestSupport.h"

namespace
{
// A data folder of its own: "Managed" with links to the built assemblies (those of the test data
// folder: the test assemblies and the player's) and any other files.
class DataFolder
{
public:
    DataFolder()
    {
        // mkdtemp writes the final name over the Xs, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vezer-monomanager-XXXXXX";
        m_Path = mkdtemp(pattern);
        MakeDirectories(m_Path + "/Managed");
        // Read before the switch below: the destructor needs the old directory to go back to.
        m_Previous = GetCurrentDirectory();
        SetCurrentDirectory(m_Path);
    }
    ~DataFolder()
    {
        // Leave the folder before deleting it, or the process would stand in a directory that no
        // longer exists and later relative paths would fail.
        SetCurrentDirectory(m_Previous);
        DeleteTree(m_Path);
    }
    void Link(const char* assembly)
    {
        const std::string target = std::string(VEZER_BUILD_DIR) + "/TestData/Managed/" + assembly;
        EXPECT_EQ(symlink(target.c_str(), (m_Path + "/Managed/" + assembly).c_str()), 0);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when a
    // manager reads it. The string's length sets what is written, so the NUL bytes of an assembly
    // image go through.
    void Write(const char* name, const std::string& bytes) { std::ofstream(m_Path + "/Managed/" + name) << bytes; }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
    std::string m_Previous;
};

// A second assembly manager for one test; the fixture's becomes current again afterwards.
class MonoManagerTest : public ScriptHostTest
{
protected:
    // Call this once per test: m_Other holds a single manager, and TearDown destroys just the one
    // it holds. Nothing is loaded yet; the names are only set.
    MonoManager& NewManager(const std::vector<std::string>& names)
    {
        m_Other = static_cast<MonoManager*>(CreateObjectOfClass(kClassMonoManager, 0, kMemManager, kCreateObjectDefault));
        m_Other->SetAssemblyNames(names);
        return *m_Other;
    }
    void TearDown() override
    {
        // The second manager goes before the base class takes down what the fixture set up. It is
        // null in tests that use the fixture's manager alone.
        if (m_Other != nullptr)
            DestroyObjectNow(m_Other);
        ScriptHostTest::TearDown();
    }

private:
    MonoManager* m_Other = nullptr;
};

// Entry i of the mask stands for assembly index i: {1, 0, 1} asks for indexes 0 and 2 and leaves
// out 1.
MonoManager::AssemblyMask Mask(std::initializer_list<int> bits)
{
    MonoManager::AssemblyMask mask;
    for (int bit : bits)
        mask.push_back(bit != 0);
    return mask;
}
}

TEST_F(MonoManagerTest, AwakeLoadsTheEngineAssemblyAndEveryGameAssemblyButNeverIndexOne)
{
    DataFolder folder;
    folder.Link("VezerEngine.dll");
    folder.Link("VezerTests.dll");
    // The same existing file is named at indexes 1 and 2, so the null image at 1 comes from the
    // index and not from an absent file.
    MonoManager& other = NewManager({"VezerEngine.dll", "VezerTests.dll", "VezerTests.dll"});
    ConsoleOutput console;
    other.AwakeAfterLoad(kDidLoadFromDiskThreaded);
    const std::string text = console.Text();
    EXPECT_NE(other.GetScriptImage(0), nullptr);
    EXPECT_EQ(other.GetScriptImage(1), nullptr);
    EXPECT_NE(other.GetScriptImage(2), nullptr);
    EXPECT_EQ(text.find("Begin MonoManager ReloadAssembly\n"), 0u) << text;
    EXPECT_NE(text.find("Loading " + folder.Path() + "/Managed/VezerEngine.dll into Vezer Child Domain\n"), std::string::npos) << text;
    EXPECT_NE(text.find("- Completed reload, in "), std::string::npos) << text;
    EXPECT_EQ(text.find("failed"), std::string::npos) << text;
    EXPECT_EQ(other.GetImageIndex(other.GetScriptImage(2)), 2);
    // Slot 1 holds null, yet a null image gives -1 and not 1: an empty slot does not count as a
    // match.
    EXPECT_EQ(other.GetImageIndex(nullptr), -1);
    // The engine classes and the class table work through the new manager.
    EXPECT_EQ(other.FindEngineScriptClass("MonoBehaviour", false), EngineClass("MonoBehaviour"));
    EXPECT_EQ(other.ClassIDToScriptClass(kClassMonoBehaviour), EngineClass("MonoBehaviour"));
    EXPECT_NE(other.GetWellKnownClasses().coroutine, nullptr);

    ConsoleOutput again;
    // A repeated reload still returns success; only the logged message tells it from a first one.
    EXPECT_EQ(other.ReloadAssembly(Mask({1, 0, 1})), MonoManager::kReloadSucceeded);
    EXPECT_NE(again.Text().find("Reload Assembly may not be called multiple times in the player"), std::string::npos);
}

TEST_F(MonoManagerTest, GameAssemblyThatIsNoImageFailsAloneAndTheEngineClassesStillWork)
{
    DataFolder folder;
    folder.Link("VezerEngine.dll");
    folder.Write("Broken.dll", "this is not an assembly");
    MonoManager& other = NewManager({"VezerEngine.dll", "", "Broken.dll", "Absent.dll"});
    ConsoleOutput console;
    // Both game assemblies fail for different reasons, and the one result code covers them; the
    // text below tells them apart.
    EXPECT_EQ(other.ReloadAssembly(Mask({1, 0, 1, 1})), MonoManager::kReloadGameAssemblyFailed);
    const std::string text = console.Text();
    EXPECT_NE(text.find("Failed loading assembly Managed/Broken.dll\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Loading script assembly \"Managed/Broken.dll\" failed! (its image is damaged: it is not a PE image (no MZ header))"),
              std::string::npos)
        << text;
    // A file that cannot be read is silent until the summary.
    EXPECT_EQ(text.find("Failed loading assembly Managed/Absent.dll"), std::string::npos) << text;
    EXPECT_NE(text.find("Loading script assembly \"Managed/Absent.dll\" failed! (No such file or directory)"), std::string::npos) << text;
    EXPECT_NE(other.GetScriptImage(0), nullptr);
    EXPECT_EQ(other.GetScriptImage(2), nullptr);
    EXPECT_NE(other.FindEngineScriptClass("Object", false), nullptr);
}

// The runtime ends the process on an image without a GUID stream: the loader's own check refuses it
// first, naming the file and the damage.
TEST_F(MonoManagerTest, AnAssemblyOfDamagedLayoutIsRefusedBeforeTheRuntimeReadsIt)
{
    std::string image;
    ASSERT_TRUE(ReadTextFile(image, std::string(VEZER_BUILD_DIR) + "/Data/Managed/PluginRestKit.dll"));
    // The length 6 takes in the terminating NUL, so the whole stream name is matched and not a
    // longer name that starts the same.
    const size_t guid = image.find(std::string("#GUID", 6));
    ASSERT_NE(guid, std::string::npos);
    // Offset 4 is the 'D', so the name becomes "#GUIX". The length stays the same, which leaves
    // every other offset in the image valid.
    image[guid + 4] = 'X';
    DataFolder folder;
    folder.Link("VezerEngine.dll");
    folder.Write("Damaged.dll", image);
    MonoManager& other = NewManager({"VezerEngine.dll", "", "Damaged.dll"});
    ConsoleOutput console;
    EXPECT_EQ(other.ReloadAssembly(Mask({1, 0, 1})), MonoManager::kReloadGameAssemblyFailed);
    const std::string text = console.Text();
    EXPECT_NE(text.find("Failed loading assembly Managed/Damaged.dll\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Loading script assembly \"Managed/Damaged.dll\" failed! (its image is damaged: it has no #GUID stream of at least one GUID)"),
              std::string::npos)
        << text;
    EXPECT_EQ(other.GetScriptImage(2), nullptr);
    EXPECT_NE(other.FindEngineScriptClass("Object", false), nullptr);
}

TEST_F(MonoManagerTest, MissingEngineAssemblyLeavesNoImageAndNoEngineClass)
{
    DataFolder folder;
    // The game assembly is present and loadable, so its null image below is due to the engine
    // assembly's failure alone.
    folder.Link("VezerTests.dll");
    MonoManager& other = NewManager({"VezerEngine.dll", "", "VezerTests.dll"});
    ConsoleOutput console;
    EXPECT_EQ(other.ReloadAssembly(Mask({1, 0, 1})), MonoManager::kReloadEngineAssemblyFailed);
    EXPECT_NE(console.Text().find("Loading script assembly \"Managed/VezerEngine.dll\" failed!"), std::string::npos);
    EXPECT_NE(console.Text().find("Couldn't call method RegisterUECatcher in class VezerEngine.UnhandledExceptionHandler because it wasn't found.\n"
                                  "The class is in none of the loaded script assemblies (the engine assembly is \"Managed/VezerEngine.dll\")."),
              std::string::npos)
        << console.Text();
    for (int i = 0; i < other.GetScriptImageCount(); ++i)
        EXPECT_EQ(other.GetScriptImage(i), nullptr) << i;
    EXPECT_EQ(other.ClassIDToScriptClass(kClassMonoBehaviour), nullptr);
    EXPECT_EQ(other.GetWellKnownClasses().monoBehaviour, nullptr);
}

TEST_F(MonoManagerTest, AssemblyPathsAndIndexes)
{
    // No data folder is needed, as paths and indexes come from the names alone.
    MonoManager& other = NewManager({"VezerEngine.dll", "", "Game.dll", "/Rooted.dll"});
    EXPECT_EQ(other.ScriptAssemblyPath(2), "Managed/Game.dll");
    // A leading slash does not make the path absolute: the name still lands under Managed, with
    // one slash.
    EXPECT_EQ(other.ScriptAssemblyPath(3), "Managed/Rooted.dll");
    EXPECT_EQ(other.GetAssemblyIndex("Game.dll"), 2);
    // Names are compared with case, and the empty name is looked up like any other, so it finds
    // the empty entry at index 1.
    EXPECT_EQ(other.GetAssemblyIndex("game.dll"), -1);
    EXPECT_EQ(other.GetAssemblyIndex(""), 1);
}

TEST_F(MonoManagerTest, EngineClassLookUpReportsAMissingClassUnlessQuiet)
{
    ConsoleOutput console;
    EXPECT_EQ(manager->FindEngineScriptClass("NoSuchClass", true), nullptr);
    EXPECT_EQ(manager->FindEngineScriptClass("NoSuchClass", false), nullptr);
    // Two look-ups failed but one message is counted: the flag decides whether a miss is logged,
    // not what is returned.
    EXPECT_EQ(console.Count("Mono Class NoSuchClass couldn't be found! This might lead to random crashes later on!"), 1);
    EXPECT_NE(FindEngineClassMethod("StackTraceUtility", "ExtractStackTrace"), nullptr);
    EXPECT_EQ(FindEngineClassMethod("NoSuchClass", "Anything"), nullptr);
}

TEST_F(MonoManagerTest, ScriptsAndAssemblyNamesStreamAndDescribeThemselves)
{
    MonoManager& other = NewManager({"VezerEngine.dll", "", "G.dll"});
    other.SetScripts({-40, -20});
    dynamic_array<uint8_t> buffer;
    ASSERT_TRUE(WriteObjectToBuffer(other, buffer, 0));
    // Integers are little-endian, so -40 is D8 FF FF FF, and the set's order puts it before -20. A
    // string is its length, its characters, then zeros up to a multiple of four: 15 characters
    // take one zero, 5 take three, and the empty name is its length alone.
    const std::vector<uint8_t> expected = {
        2, 0, 0, 0, 0xD8, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xEC, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0,  // m_Scripts: (ID, 0) each
        3, 0, 0, 0,                                                                          // m_AssemblyNames
        15, 0, 0, 0, 'V', 'e', 'z', 'e', 'r', 'E', 'n', 'g', 'i', 'n', 'e', '.', 'd', 'l', 'l', 0,
        0, 0, 0, 0,
        5, 0, 0, 0, 'G', '.', 'd', 'l', 'l', 0, 0, 0,
    };
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.end()), expected);

    // Other values are put in first so that the read must replace them: a read that merged would
    // keep -2.
    other.SetScripts({-2});
    other.SetAssemblyNames({});
    ASSERT_TRUE(ReadObjectFromBuffer(other, buffer, 0));
    EXPECT_EQ(other.GetScripts(), (std::set<int>{-40, -20}));
    EXPECT_EQ(other.GetAssemblyNames(), (std::vector<std::string>{"VezerEngine.dll", "", "G.dll"}));

    TypeTree tree;
    GenerateTypeTree(other, tree, 0);
    EXPECT_EQ(tree.m_TypeName, "MonoManager");
    EXPECT_EQ(tree.m_Version, 2);
    const TypeTree* scripts = TypeTree::FindByPath(tree, "m_Scripts");
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(scripts->m_TypeName, "set");
    const TypeTree* element = TypeTree::FindByPath(tree, "m_Scripts.Array.data");
    ASSERT_NE(element, nullptr);
    // The scripts are plain instance IDs in memory but are described as object pointers, which is
    // why each one takes two integers in the bytes above.
    EXPECT_EQ(element->m_TypeName, "PPtr<MonoScript>");
    const TypeTree* names = TypeTree::FindByPath(tree, "m_AssemblyNames.Array.data");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->m_TypeName, "string");
}

TEST_F(MonoManagerTest, StackTracePostprocessingRunsThroughTheEngineAssembly)
{
    // The starting text must be gone afterwards, so the result replaces the string and is not
    // appended. The frame of the engine's StackTraceUtility is dropped and the game's frame stays.
    std::string output = "unchanged";
    PostprocessManagedStackTrace("VezerEngine.StackTraceUtility:Frame()\nGame.Hero:Update()\n", output);
    EXPECT_EQ(output, "Game.Hero:Update()\n");
}
