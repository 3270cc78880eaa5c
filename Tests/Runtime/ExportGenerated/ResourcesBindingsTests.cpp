// Resources from scripts against a resource table made in memory: path case, the component of a
// stored prefab, the folder rule of LoadAll, null types, text assets and layer names.
#include "Runtime/ExportGenerated/ResourcesBindings.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Mono/ScriptHostTestSupport.h"
#include "Runtime/Scripting/ManagedStrings.h"

namespace
{
// Each test gets its own resource manager in the global slot, so the entries registered here are
// the ones the bindings search. The paths are picked as near misses of one another: "foobar/x"
// begins with the same letters as "foo" but lies outside that folder, and "Foo/Sub/Deep" is stored
// in mixed case.
class ScriptResourcesTest : public ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked before objects are made. m_Manager then stays null, which TearDown allows for.
        if (HasFatalFailure())
            return;
        m_Saved = GetManagerInSlot(kResourceManagerSlot);
        m_Manager = static_cast<ResourceManager*>(NewTestObject(kClassResourceManager));
        SetManagerInSlot(kResourceManagerSlot, m_Manager);
        AddText("Foo", "foo", "top");
        AddText("FooX", "foo/x", "below");
        AddText("FooBarX", "foobar/x", "beside");
        AddText("Empty", "texts/empty", "");
        AddText("Deep", "Foo/Sub/Deep", "deep");
        GameObject& prefab = NewGameObject("Prefab");
        AddScript(prefab, Script("ResourceMarker"));
        m_Manager->AddResource("Prefabs/Marker", prefab.GetInstanceID());
    }
    void TearDown() override
    {
        // The slot gets its earlier object back first, so it never points at a destroyed manager.
        SetManagerInSlot(kResourceManagerSlot, m_Saved);
        if (m_Manager != nullptr)
            DestroyObjectNow(m_Manager);
        // Ids are kept rather than pointers, so an asset that is already gone is skipped instead
        // of being destroyed twice.
        for (int id : m_Assets)
            if (Object* asset = FindObjectByInstanceID(id))
                DestroyObjectNow(asset);
        ScriptHostTest::TearDown();
    }
    void AddText(const char* name, const char* path, const char* text)
    {
        auto* asset = static_cast<TextAsset*>(NewTestObject(kClassTextAsset));
        asset->SetName(name);
        asset->SetScript(text);
        m_Assets.push_back(asset->GetInstanceID());
        m_Manager->AddResource(path, asset->GetInstanceID());
    }
    std::string Call(const char* method, const char* path, const char* type)
    {
        // Both arguments travel as managed strings and the script side turns the second into a
        // type. With method "Load" the name invoked is
        // "VezerTests.ResourcesCalls:Load(string,string)".
        void* args[] = {NewManagedString(path), NewManagedString(type)};
        return InvokeForString((std::string("VezerTests.ResourcesCalls:") + method + "(string,string)").c_str(), args);
    }

    Object* m_Saved = nullptr;
    ResourceManager* m_Manager = nullptr;
    std::vector<int> m_Assets;
};

const char kTextAsset[] = "VezerEngine.TextAsset, VezerEngine";
const char kGameObject[] = "VezerEngine.GameObject, VezerEngine";
const char kMarker[] = "VezerTests.ResourceMarker, VezerTests";
const char kNullTypeRaises[] = "System.NullReferenceException|(null)";
} // namespace

TEST_F(ScriptResourcesTest, LoadFindsPathsWithoutRegardToCaseAndFallsBackToAPrefabsComponent)
{
    const struct
    {
        const char* path;
        const char* type;
        // Written as the type of the returned object, a colon and its name.
        // "ResourceMarker:Prefab" is thus the component found on the stored GameObject, although
        // the table holds only the GameObject's id.
        const char* expected;
    } cases[] = {
        {"FOO", "", "TextAsset:Foo"},
        {"Foo/X", kTextAsset, "TextAsset:FooX"},
        {"foo/sub/deep", kTextAsset, "TextAsset:Deep"},
        {"foo/", "", "null"},
        {"missing", "", "null"},
        {"foo", kGameObject, "null"},
        {"prefabs/marker", kGameObject, "GameObject:Prefab"},
        {"Prefabs/MARKER", kMarker, "ResourceMarker:Prefab"},
        {"prefabs/marker", kTextAsset, "null"},
        {"foo", "null", kNullTypeRaises},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("Load", c.path, c.type), c.expected) << c.path << " as " << c.type;
}

TEST_F(ScriptResourcesTest, LoadAllTakesTheFolderAndWhatLiesBelowItAtASlash)
{
    // The order follows the lower-cased paths, not the order of registration: foo, foo/sub/deep,
    // foo/x. "foobar/x" is left out because a "b", not a slash, follows "foo".
    EXPECT_EQ(Call("LoadAll", "foo", ""), "Object[TextAsset:Foo;TextAsset:Deep;TextAsset:FooX;]");
    // A trailing slash names the same folder here, whereas Load finds nothing for "foo/". The
    // requested type also becomes the element type of the array.
    EXPECT_EQ(Call("LoadAll", "FOO/", kTextAsset), "TextAsset[TextAsset:Foo;TextAsset:Deep;TextAsset:FooX;]");
    EXPECT_EQ(Call("LoadAll", "foobar", ""), "Object[TextAsset:FooBarX;]");
    // A partial folder name matches nothing, and the result is an empty array rather than null.
    EXPECT_EQ(Call("LoadAll", "fo", ""), "Object[]");
    EXPECT_EQ(Call("LoadAll", "prefabs", kMarker), "ResourceMarker[ResourceMarker:Prefab;]");
    EXPECT_EQ(Call("LoadAll", "", kGameObject), "GameObject[GameObject:Prefab;]");
    EXPECT_EQ(Call("LoadAll", "foo", "null"), kNullTypeRaises);
}

TEST_F(ScriptResourcesTest, TextAssetBytesAreACopyAndBuiltinsNeedAPathAndAType)
{
    void* top[] = {NewManagedString("foo")};
    EXPECT_EQ(InvokeForString("VezerTests.ResourcesCalls:Text(string)", top), "top|3|3|True|True");
    void* empty[] = {NewManagedString("texts/empty")};
    EXPECT_EQ(InvokeForString("VezerTests.ResourcesCalls:Text(string)", empty), "|0|0|True|True");
    void* builtin[] = {NewManagedString("")};
    EXPECT_EQ(InvokeForString("VezerTests.ResourcesCalls:Builtin(string)", builtin), std::string("System.ArgumentException|Invalid path|") + kNullTypeRaises + "|null");
}

TEST_F(ScriptResourcesTest, LayerNamesAndNumbers)
{
    ResetTagsAndLayers();
    // Capture has to begin before the call, since the messages counted below are logged during it.
    ConsoleOutput console;
    EXPECT_EQ(InvokeForString("VezerTests.ResourcesCalls:Layers()", nullptr), "2|-1|Ignore Raycast|[]|[]");
    // One message for each of the two bad indices.
    EXPECT_EQ(console.Count("Layer index out of bounds"), 2);
}
