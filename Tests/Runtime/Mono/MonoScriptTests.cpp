/*
 * These tests check MonoScript objects: how they are named, serialized and bound to a managed
 * class, and how look-ups find them in the manager's script set. Scripts built with MakeScript are
 * plain objects outside the set until a test registers them, so a test can separate what making a
 * script changes from what registering it changes. The set is shared state of the manager and is
 * ordered by instance ID, which decides the answer when several scripts match. A look-up by class
 * name keeps its answer between calls, and the later tests change the set or the names behind it
 * to see that the kept answer is given up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "ScriptHostTestSupport.h"

namespace
{
using MonoScriptTest = ScriptHostTest;

// Copies the written bytes into a std::vector, which gtest can compare with a literal and print. A
// failed write is reported but does not stop the test, so the caller then compares whatever was
// written.
std::vector<uint8_t> Bytes(Object& object)
{
    dynamic_array<uint8_t> buffer;
    EXPECT_TRUE(WriteObjectToBuffer(object, buffer, 0));
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

// Stores the names only: no class is looked up and the manager's set does not gain the script. The
// caller has to destroy it.
MonoScript* MakeScript(const char* className, const char* nameSpace, const char* assembly)
{
    auto* script = static_cast<MonoScript*>(CreateObjectOfClass(kClassMonoScript, 0, kMemBaseObject, kCreateObjectDefault));
    script->SetNames(className, nameSpace, assembly);
    return script;
}
}

TEST_F(MonoScriptTest, FullClassNameJoinsTheNamespaceWhenThereIsOne)
{
    MonoScript* hero = MakeScript("Hero", "Game", "Game.dll");
    MonoScript* plain = MakeScript("Hero", "", "Game.dll");
    // The dot belongs to the namespace: "Game" and "Hero" join to "Game.Hero", while an empty
    // namespace gives "Hero" and not ".Hero".
    EXPECT_EQ(hero->GetScriptFullClassName(), "Game.Hero");
    EXPECT_EQ(plain->GetScriptFullClassName(), "Hero");
    EXPECT_EQ(hero->GetDefinedName(), "Hero");
    DestroyObjectNow(hero);
    DestroyObjectNow(plain);
}

TEST_F(MonoScriptTest, StreamHoldsTheNameThenTheScriptFieldsAndReadsBack)
{
    MonoScript* script = MakeScript("Hero", "Game", "A.dll");
    script->SetName("S");
    script->SetExecutionOrder(-5);
    // Set so that the checks below can show the text leaves no trace, neither in the bytes nor in
    // the copy read from them.
    script->AssignScriptText("source text is not part of a script's data");
    // A string is a four-byte length, lowest byte first, then its characters, then zeros up to a
    // multiple of four: "A.dll" has 5 characters and takes 3 zeros, "Hero" takes none. The closing
    // bool is one byte with no padding after it, so the whole stream is 45 bytes. A change of
    // field order or padding here means that data already written no longer reads back.
    const std::vector<uint8_t> expected = {
        1, 0, 0, 0, 'S', 0, 0, 0,                      // m_Name, padded
        0xFB, 0xFF, 0xFF, 0xFF,                        // m_ExecutionOrder -5
        0, 0, 0, 0,                                    // m_PropertiesHash
        4, 0, 0, 0, 'H', 'e', 'r', 'o',                // m_ClassName
        4, 0, 0, 0, 'G', 'a', 'm', 'e',                // m_Namespace
        5, 0, 0, 0, 'A', '.', 'd', 'l', 'l', 0, 0, 0,  // m_AssemblyName, padded
        0,                                             // m_IsEditorScript
    };
    EXPECT_EQ(Bytes(*script), expected);

    auto* copy = static_cast<MonoScript*>(CreateObjectOfClass(kClassMonoScript, 0, kMemBaseObject, kCreateObjectDefault));
    dynamic_array<uint8_t> buffer;
    WriteObjectToBuffer(*script, buffer, 0);
    // Asserted, since the checks of the copy would say nothing after a failed read.
    ASSERT_TRUE(ReadObjectFromBuffer(*copy, buffer, 0));
    EXPECT_STREQ(copy->GetName(), "S");
    EXPECT_EQ(copy->GetExecutionOrder(), -5);
    EXPECT_EQ(copy->GetScriptFullClassName(), "Game.Hero");
    EXPECT_EQ(copy->GetAssemblyName(), "A.dll");
    EXPECT_TRUE(copy->GetScriptText().empty());

    TypeTree tree;
    GenerateTypeTree(*script, tree, 0);
    EXPECT_EQ(tree.m_TypeName, "MonoScript");
    EXPECT_EQ(tree.m_Version, 4);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(child.m_FieldName + ":" + child.m_TypeName);
    // The tree has to list the fields in the order in which the bytes above hold them, because it
    // describes that same stream.
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name:string", "m_ExecutionOrder:SInt32", "m_PropertiesHash:UInt32", "m_ClassName:string",
                                                "m_Namespace:string", "m_AssemblyName:string", "m_IsEditorScript:bool"}));
    DestroyObjectNow(script);
    DestroyObjectNow(copy);
}

// A script read on the loading thread bound its class there: its awake step (mode 3) does not look
// the class up again; a script made or woken otherwise does.
TEST_F(MonoScriptTest, AwakeStepLooksTheClassUpUnlessTheLoadingThreadDid)
{
    for (AwakeFromLoadMode mode : {kDidLoadFromDiskThreaded, kInstantiateOrCreateFromCodeAwakeFromLoad, kActivateAwakeFromLoad})
    {
        SCOPED_TRACE(int(mode));
        MonoScript* script = MakeScript("LifeRecorder", "VezerTests", "VezerTests.dll");
        script->AwakeAfterLoad(mode);
        // The two steps run here in the reverse of their loading order. With the awake step first,
        // the empty cache proves that it left the class alone; the loading thread's step then
        // binds it, and the checks after the branch hold for all three modes.
        if (mode == kDidLoadFromDiskThreaded)
        {
            EXPECT_EQ(script->GetScriptCache(), nullptr);
            EXPECT_EQ(script->GetScriptType(), kScriptTypeNotInitialized);
            script->AwakeOnLoadingThread();
        }
        EXPECT_EQ(script->GetClass(), TestClass("LifeRecorder"));
        EXPECT_EQ(script->GetScriptType(), kScriptTypeMonoBehaviourDerived);
        DestroyObjectNow(script);
    }
}

TEST_F(MonoScriptTest, ClassIsFoundByAssemblyFileNameOrByLoadedAssemblyName)
{
    // The failing rows differ from the first row in one part each: letter case, namespace,
    // assembly. So names are compared by exact case, an empty namespace does not match every
    // namespace, and a class is not searched for in other assemblies.
    const struct
    {
        const char* className;
        const char* nameSpace;
        const char* assembly;
        bool found;
    } cases[] = {
        {"LifeRecorder", "VezerTests", "VezerTests.dll", true},
        {"MonoBehaviour", "VezerEngine", "VezerEngine.dll", true},
        {"Int32", "System", "mscorlib", true},  // not a script assembly: any loaded assembly of that name
        {"liferecorder", "VezerTests", "VezerTests.dll", false},
        {"LifeRecorder", "", "VezerTests.dll", false},
        {"LifeRecorder", "VezerTests", "Other.dll", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.nameSpace) + "." + c.className + " in " + c.assembly);
        MonoScript* script = MakeScript(c.className, c.nameSpace, c.assembly);
        // Does the look-up from the stored names, without going through an awake step.
        script->RebuildFromName();
        EXPECT_EQ(script->GetClass() != nullptr, c.found);
        if (!c.found)
        {
            // A failed look-up leaves a type of its own, distinct from kScriptTypeNotInitialized,
            // which means that none was tried yet.
            EXPECT_EQ(script->GetScriptType(), kScriptTypeClassNotFound);
        }
        DestroyObjectNow(script);
    }
}

TEST_F(MonoScriptTest, ScriptMadeForAClassIsRegisteredNamedAfterItAndBound)
{
    MonoScript* script = NewScript("LifeRecorder");
    EXPECT_LT(script->GetInstanceID(), 0);
    EXPECT_EQ(script->GetScriptClassName(), "LifeRecorder");
    EXPECT_EQ(script->GetNameSpace(), "VezerTests");
    EXPECT_EQ(script->GetAssemblyName(), "VezerTests.dll");
    EXPECT_EQ(script->GetClass(), TestClass("LifeRecorder"));
    EXPECT_EQ(manager->GetScripts().count(script->GetInstanceID()), 1u);
}

TEST_F(MonoScriptTest, LookUpsFindTheLowestInstanceIDFirstAndDropDestroyedScripts)
{
    MonoClass* klass = TestClass("TableNoUpdate");
    // A second script for the same class is a new object, not the first one handed out again, so
    // both are in the set and order has to decide between them. If the first got ID -10 and the
    // second -12, a walk in ascending order meets -12 first.
    MonoScript* first = CreateMonoScriptForClass(klass);
    MonoScript* second = CreateMonoScriptForClass(klass);
    // Run-time instance IDs count down: the later script comes first in the set.
    EXPECT_EQ(FindMonoScriptForClass(klass), second);
    EXPECT_EQ(FindMonoScriptByClassName("TableNoUpdate"), second);
    EXPECT_EQ(FindMonoScriptByFullName("TableNoUpdate", "VezerTests", "VezerTests.dll"), second);
    EXPECT_EQ(FindMonoScriptByFullName("TableNoUpdate", "VezerTests", "Other.dll"), nullptr);
    EXPECT_EQ(FindMonoScriptByClassName("tablenoupdate"), nullptr);

    const size_t before = manager->GetScripts().size();
    DestroyObjectNow(second);
    EXPECT_EQ(FindMonoScriptForClass(klass), first);
    // The size is read after a look-up on purpose: the destroyed script's entry comes first in the
    // set, so the walk passes it and drops it on the way to the answer.
    EXPECT_EQ(manager->GetScripts().size(), before - 1);
    DestroyObjectNow(first);
    EXPECT_EQ(FindMonoScriptForClass(klass), nullptr);
    EXPECT_EQ(manager->GetScripts().size(), before - 2);
}

namespace
{
constexpr const char* kKeptName = "LookUpKept";

// The scripts of one writer's case: `kept` is the answer kept for kKeptName, `ahead` a script of
// another name before it in the set; both registered.
struct LookUpScene
{
    MonoScript* kept = nullptr;
    MonoScript* ahead = nullptr;
    // Set only by the case that switches managers; when it is not null, the loop has to switch
    // back and destroy it.
    MonoManager* otherManager = nullptr;
    // IDs rather than pointers, because a case may destroy a script itself; the clean-up then
    // finds no object for the ID and skips it.
    std::vector<int> made;

    // The look-up keeps its answer again, after a step of the case's own set-up moved a count.
    void KeepAnswer() { EXPECT_EQ(FindMonoScriptByClassName(kKeptName), kept); }

    // IDs count down, so a script registered later stands earlier in the set. That is why the loop
    // registers `kept` before `ahead`.
    MonoScript* Registered(const char* className)
    {
        MonoScript* script = MakeScript(className, "Game", "Game.dll");
        RegisterMonoScript(*script);
        made.push_back(script->GetInstanceID());
        return script;
    }
};
}

// Each writer of the script set or of a script's class name, done after the look-up by class name
// kept its answer; the next look-up must answer as a walk of the set would, and leave no entry of a
// script gone before its answer.
TEST_F(MonoScriptTest, LookUpByClassNameAnswersAfreshAfterEachWriterOfTheScriptsOrTheirNames)
{
    const struct
    {
        const char* writer;
        std::function<MonoScript*(LookUpScene&)> act;  // the writer's step; the answer expected after it
    } cases[] = {
        {"a script registered ahead of it",
         [](LookUpScene& s) {
             MonoScript* newer = MakeScript(kKeptName, "Game", "Game.dll");
             s.made.push_back(newer->GetInstanceID());
             // The new script already has the name and the lowest ID but is not in the set, so the
             // answer is still `kept`. Keeping it again here leaves the registration as the only
             // change before the next look-up.
             s.KeepAnswer();
             RegisterMonoScript(*newer);
             return newer;
         }},
        {"the set replaced by one without it",
         [this](LookUpScene& s) {
             // Works on a copy and hands it back whole. The script itself stays alive, so the
             // answer must change because of the set alone.
             std::set<int> scripts = manager->GetScripts();
             scripts.erase(s.kept->GetInstanceID());
             manager->SetScripts(scripts);
             return nullptr;
         }},
        {"its entry erased",
         [this](LookUpScene& s) {
             manager->EraseScript(manager->GetScripts().find(s.kept->GetInstanceID()));
             return nullptr;
         }},
        {"it renamed",
         [](LookUpScene& s) {
             s.kept->SetNames("LookUpElse", "Game", "Game.dll");
             return nullptr;
         }},
        {"the one ahead renamed to the name",
         [](LookUpScene& s) {
             // Now both scripts have the name, and the one with the lower ID wins.
             s.ahead->SetNames(kKeptName, "Game", "Game.dll");
             return s.ahead;
         }},
        {"it named after a class",
         [](LookUpScene& s) {
             // Init takes the class's name over the old one, so nothing in the set is called
             // kKeptName any more.
             s.kept->Init(TestClass("LifeRecorder"));
             return nullptr;
         }},
        {"the one ahead read from data with the name",
         [](LookUpScene& s) {
             // The source only supplies bytes and is never registered. It is destroyed before the
             // answer is kept again, so that reading into `ahead` is the one change left to
             // notice.
             MonoScript* source = MakeScript(kKeptName, "Game", "Game.dll");
             dynamic_array<uint8_t> buffer;
             WriteObjectToBuffer(*source, buffer, 0);
             DestroyObjectNow(source);
             s.KeepAnswer();
             EXPECT_TRUE(ReadObjectFromBuffer(*s.ahead, buffer, 0));
             return s.ahead;
         }},
        {"it destroyed",
         [](LookUpScene& s) {
             DestroyObjectNow(s.kept);
             return nullptr;
         }},
        {"the one ahead destroyed",
         [](LookUpScene& s) {
             // The right answer stays the same here, yet the kept one may not simply be returned:
             // the walk still has to pass the dead entry and drop it, which the loop over the set
             // checks.
             DestroyObjectNow(s.ahead);
             return s.kept;
         }},
        {"another manager made current",
         [this](LookUpScene& s) {
             s.otherManager = static_cast<MonoManager*>(CreateObjectOfClass(kClassMonoManager, 0, kMemManager, kCreateObjectDefault));
             // Kept again after the new manager was made: only the switch is left to tell.
             SetCurrentScriptingManager(manager);
             EXPECT_EQ(FindMonoScriptByClassName(kKeptName), s.kept);
             SetCurrentScriptingManager(s.otherManager);
             return nullptr;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.writer);
        LookUpScene scene;
        scene.kept = scene.Registered(kKeptName);
        scene.ahead = scene.Registered("LookUpAhead");
        // The cases rely on this order; were it reversed, renaming `ahead` would not change the
        // answer.
        ASSERT_LT(scene.ahead->GetInstanceID(), scene.kept->GetInstanceID());
        // The first look-up has to walk the set; the second asks again with nothing changed and
        // must agree with it.
        ASSERT_EQ(FindMonoScriptByClassName(kKeptName), scene.kept);
        ASSERT_EQ(FindMonoScriptByClassName(kKeptName), scene.kept);

        MonoScript* expected = c.act(scene);
        EXPECT_EQ(FindMonoScriptByClassName(kKeptName), expected);
        // The walk drops the entries of scripts gone that it passes.
        ScriptingManager* current = GetScriptingManager();
        // Stops at the expected script, since the walk ends there and entries behind it may still
        // belong to scripts that are gone.
        for (int instanceID : current->GetScripts())
        {
            Object* object = FindObjectByInstanceID(instanceID);
            if (object == expected)
                break;
            EXPECT_NE(object, nullptr) << instanceID;
        }

        if (scene.otherManager != nullptr)
        {
            // Switching back before the destruction lets the first manager's answer be checked
            // while both exist. The second switch makes `manager` current for the next case
            // whatever the destruction did.
            SetCurrentScriptingManager(manager);
            EXPECT_EQ(FindMonoScriptByClassName(kKeptName), scene.kept);
            DestroyObjectNow(scene.otherManager);
            SetCurrentScriptingManager(manager);
        }
        for (int instanceID : scene.made)
            if (Object* object = FindObjectByInstanceID(instanceID))
                DestroyObjectNow(object);
        // With the scripts gone the name has no owner left, so the next case starts from no
        // answer.
        EXPECT_EQ(FindMonoScriptByClassName(kKeptName), nullptr);
    }
}

TEST_F(MonoScriptTest, ScriptSetChangeCountMovesOnEveryWriteAndManagerButNotOnReads)
{
    MonoScript* script = MakeScript("CountedScript", "Game", "Game.dll");
    const int id = script->GetInstanceID();
    MonoManager* other = nullptr;
    // The rows run in order and build on each other: the entry added by the first is the one
    // present in the second and erased in the fifth, and the manager made in the seventh is
    // destroyed in the eighth. Replacing the set by an equal one still counts, because the count
    // follows writes and not differences.
    const struct
    {
        const char* step;
        std::function<void()> run;
        bool moves;
    } cases[] = {
        {"a new entry added", [&] { manager->AddScript(id); }, true},
        {"a present entry added", [&] { manager->AddScript(id); }, false},
        {"the set read", [&] { (void)manager->GetScripts().count(id); }, false},
        {"a look-up by class name that finds it", [&] { EXPECT_EQ(FindMonoScriptByClassName("CountedScript"), script); }, false},
        {"an entry erased", [&] { manager->EraseScript(manager->GetScripts().find(id)); }, true},
        {"the set replaced", [&] { manager->SetScripts(manager->GetScripts()); }, true},
        {"a manager made", [&] { other = static_cast<MonoManager*>(CreateObjectOfClass(kClassMonoManager, 0, kMemManager, kCreateObjectDefault)); }, true},
        {"a manager destroyed", [&] { DestroyObjectNow(other); SetCurrentScriptingManager(manager); }, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.step);
        const uint64_t before = ScriptSetChangeCount();
        c.run();
        // Only a difference is asked for, not a step of one, as a row may write more than once.
        EXPECT_EQ(ScriptSetChangeCount() != before, c.moves);
    }
    DestroyObjectNow(script);
}
