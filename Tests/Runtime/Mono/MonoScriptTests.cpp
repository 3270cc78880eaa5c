#include <gtest/gtest.h>

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "ScriptHostTestSupport.h"

namespace
{
using MonoScriptTest = ScriptHostTest;

std::vector<uint8_t> Bytes(Object& object)
{
    dynamic_array<uint8_t> buffer;
    EXPECT_TRUE(WriteObjectToBuffer(object, buffer, 0));
    return std::vector<uint8_t>(buffer.begin(), buffer.end());
}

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
    script->AssignScriptText("source text is not part of a script's data");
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
        script->RebuildFromName();
        EXPECT_EQ(script->GetClass() != nullptr, c.found);
        if (!c.found)
        {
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
    EXPECT_EQ(manager->GetScripts().size(), before - 1);
    DestroyObjectNow(first);
    EXPECT_EQ(FindMonoScriptForClass(klass), nullptr);
    EXPECT_EQ(manager->GetScripts().size(), before - 2);
}
