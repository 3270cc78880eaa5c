/*
 * Resolves assets by name through two independent tables: the path map inside the ResourceManager
 * object and a global table of the engine's built-in resources. Either one yields an instance ID,
 * and dereferencing that ID gives the object. A path look-up narrows the map to one lower-case
 * path, then loads each candidate with its recorded dependencies before testing its class. A
 * built-in look-up is a binary search, so the table must have been filled and sorted through
 * RegisterBuiltinResources first. The helpers that scan the fixed row list need no filled table.
 */
#include "Runtime/Misc/ResourceManager.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/StaticInitList.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr const char* kBuiltinResourcePath = "Library/vezer default resources";

BuiltinResourceTable* gBuiltinResources = nullptr;

void CreateBuiltinResourceTable()
{
    // Both the start-up registration and GetBuiltinResourceTable call this, in whichever order
    // they come: the first call creates the table, later ones keep it and its entries.
    if (gBuiltinResources == nullptr)
        gBuiltinResources = new BuiltinResourceTable();
}

void DestroyBuiltinResourceTable()
{
    delete gBuiltinResources;
    // Without the reset, a later GetBuiltinResourceTable would return the deleted table; with it,
    // that call creates a new, empty one.
    gBuiltinResources = nullptr;
}

StaticInitAndCleanupRegistration s_BuiltinResourcesRegistration(&CreateBuiltinResourceTable, &DestroyBuiltinResourceTable);

// The one ordering that Sort and Find share. If the two compared differently, the binary search
// would miss entries that are present. The class ID decides only between equal names, as with the
// three "Arial.ttf" rows.
bool EntryLess(const BuiltinResourceTable::Entry& entry, const char* name, int classID)
{
    const int order = std::strcmp(entry.name, name);
    return order != 0 ? order < 0 : entry.classID < classID;
}

// The rows are not in order of local identifier (10001 stands between 105 and 9000), so searches
// over them are linear. A name alone is not a key: "Arial.ttf" is listed as Material, Font and
// Texture2D. Table entries keep these name pointers without copying the text, which works because
// string literals live as long as the program.
const BuiltinResourceRow kBuiltinResources[] = {
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {11000, "GameSkin/GameSkin.guiskin", "MonoBehaviour"},
    {11001, "GameSkin/box.png", "Texture2D"},
    {11002, "GameSkin/button active.png", "Texture2D"},
    {11003, "GameSkin/button hover.png", "Texture2D"},
    {11004, "GameSkin/button on hover.png", "Texture2D"},
    {11005, "GameSkin/button on.png", "Texture2D"},
    {11006, "GameSkin/button.png", "Texture2D"},
    {11007, "GameSkin/horizontal scrollbar thumb.png", "Texture2D"},
    {11008, "GameSkin/horizontal scrollbar.png", "Texture2D"},
    {11009, "GameSkin/horizontalslider.png", "Texture2D"},
    {11010, "GameSkin/slider thumb active.png", "Texture2D"},
    {11011, "GameSkin/slider thumb.png", "Texture2D"},
    {11012, "GameSkin/slidert humb hover.png", "Texture2D"},
    {11013, "GameSkin/toggle active.png", "Texture2D"},
    {11014, "GameSkin/toggle hover.png", "Texture2D"},
    {11015, "GameSkin/toggle on hover.png", "Texture2D"},
    {11016, "GameSkin/toggle on.png", "Texture2D"},
    {11017, "GameSkin/toggle on active.png", "Texture2D"},
    {11018, "GameSkin/toggle.png", "Texture2D"},
    {11019, "GameSkin/vertical scrollbar thumb.png", "Texture2D"},
    {11020, "GameSkin/vertical scrollbar.png", "Texture2D"},
    {11021, "GameSkin/verticalslider.png", "Texture2D"},
    {11022, "GameSkin/window on.png", "Texture2D"},
    {11023, "GameSkin/window.png", "Texture2D"},
    {11024, "GameSkin/textfield.png", "Texture2D"},
    {11025, "GameSkin/textfield on.png", "Texture2D"},
    {11026, "GameSkin/textfield hover.png", "Texture2D"},
    {11998, "DeveloperConsole", "MonoScript"},
    {11999, "UserAuthorizationDialog", "MonoScript"},
    {12000, "Terrain", "MonoScript"},
    {12001, "GUISkin", "MonoScript"},
};
}

// ---------------------------------------------------------------------------------------------
// ResourceManager

template<class TransferFunction>
void ResourceManager_Dependency::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Object, "m_Object");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}

IMPLEMENT_OBJECT_SERIALIZE(ResourceManager)

// The global-manager base has no fields.
template<class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    // VisitDependencies searches the list by binary search, and the order in the data need not be
    // the order of the instance IDs.
    if (transfer.IsReading())
        SortDependencies();
}

void ResourceManager::SortDependencies()
{
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(), [](const ResourceManager_Dependency& a, const ResourceManager_Dependency& b) {
        return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
    });
}

// AddResource stores its keys lowered, so the path must be lowered the same way before the
// byte-wise comparison.
ResourceManager::range ResourceManager::FindRange(const std::string& path) const { return FindRangeOfLoweredPath(ToLowerCopy(path)); }

ResourceManager::range ResourceManager::FindRangeOfLoweredPath(const std::string& loweredPath) const
{
    // A path that is not in the map gives two equal iterators, so a loop over the range simply
    // runs zero times.
    return range(m_Container.lower_bound(loweredPath), m_Container.upper_bound(loweredPath));
}

void ResourceManager::PreloadDependencies(int instanceID)
{
    // The set lives for one call only: a later call walks the same dependencies again.
    std::set<int> visited;
    VisitDependencies(instanceID, visited);
}

void ResourceManager::VisitDependencies(int instanceID, std::set<int>& visited)
{
    if (visited.count(instanceID) != 0)
        return;
    // The search returns the first entry whose ID is not less than the key, which may belong to
    // another asset; hence the equality test that follows.
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                  [](const ResourceManager_Dependency& entry, int key) { return entry.m_Object.GetInstanceID() < key; });
    // An asset without an entry is not marked: it has nothing to visit.
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return;
    // Marked before its dependencies are walked, so that a cycle ends. If A lists B and B lists A,
    // the visit goes A, B, then A again, which returns at once.
    visited.insert(instanceID);
    // By index: loading a dependency never changes this list, but keep no iterator across it.
    const size_t entry = size_t(found - m_DependentAssets.begin());
    for (size_t i = 0; i < m_DependentAssets[entry].m_Dependencies.size(); ++i)
    {
        const int dependency = m_DependentAssets[entry].m_Dependencies[i].GetInstanceID();
        // The result is dropped because only the loading matters here. The recursion works on the
        // ID, so it goes on even when the object is null.
        DereferencePPtr(dependency);
        VisitDependencies(dependency, visited);
    }
}

Object* ResourceManager::FindResource(const std::string& path, int classID)
{
    const range entries = FindRange(path);
    for (iterator it = entries.first; it != entries.second; ++it)
    {
        Object* object = DereferencePPtr(it->second.GetInstanceID());
        // An entry without an object does not end the search: a later entry of the same path may
        // still answer.
        if (object == nullptr)
            continue;
        // Comes before the class test, so a candidate that is then rejected has had its
        // dependencies loaded too.
        PreloadDependencies(object->GetInstanceID());
        if (object->IsDerivedFrom(classID))
            return object;
        // Reached only when the object itself is not of the class, so asking for a game object
        // returns the object and not one of its components.
        if (GameObject* gameObject = DynamicObjectCast<GameObject>(object))
            if (Component* component = GetComponentDerived(*gameObject, classID))
                return component;
    }
    return nullptr;
}

void ResourceManager::AddResource(const std::string& path, int instanceID)
{
    // A multimap never replaces: adding a path twice keeps both entries, the newer one behind the
    // older, and FindResource tries them in that order.
    m_Container.emplace(ToLowerCopy(path), PPtr<Object>(instanceID));
}

void ResourceManager::AddDependencies(int instanceID, const std::vector<int>& dependencies)
{
    ResourceManager_Dependency entry;
    entry.m_Object = PPtr<Object>(instanceID);
    for (int dependency : dependencies)
        entry.m_Dependencies.push_back(PPtr<Object>(dependency));
    m_DependentAssets.push_back(entry);
    // The new entry was appended at the end, which can break the order by instance ID that
    // VisitDependencies searches.
    SortDependencies();
}

Object* ResourceManager::GetBuiltinResource(int classID, const char* name)
{
    // The overload that returns a writable entry is needed, because the error flag below is kept
    // in the table itself.
    BuiltinResourceTable::Entry* entry = GetBuiltinResourceTable().Find(classID, name);
    if (entry == nullptr)
        return nullptr;
    Object* object = DereferencePPtr(entry->instanceID);
    if (object != nullptr && object->IsDerivedFrom(classID))
    {
        entry->reportedUnreadable = false;
        return object;
    }
    if (!entry->reportedUnreadable)
    {
        entry->reportedUnreadable = true;
        ErrorString((std::string("The resource ") + name + " could not be loaded from the resource file!").c_str());
    }
    return nullptr;
}

ResourceManager* GetResourceManagerSlot()
{
    return DynamicObjectCast<ResourceManager>(GetManagerInSlot(kResourceManagerSlot));
}

void RegisterResourceManagerClassID()
{
    RegisterClassCallbacks(kClassResourceManager, [] { RegisterEngineClass<ResourceManager>(); }, nullptr, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Built-in resources

void BuiltinResourceTable::Register(int32_t localID, const char* name, const char* className)
{
    Entry entry;
    // Only the pointer is kept, so the caller's string must outlive the entry.
    entry.name = name;
    entry.classID = ClassIDOfNameCString(className);
    entry.localID = localID;
    PersistentManager* manager = GetPersistentManagerPtr();
    // The ID is looked up under m_Path, so SetPath has to come first. Without a persistent manager
    // the entry is still added, with instance ID 0.
    entry.instanceID = manager != nullptr ? manager->FindLoadedObjectId(m_Path, localID) : 0;
    m_Entries.push_back(entry);
}

void BuiltinResourceTable::Sort()
{
    std::stable_sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) { return EntryLess(a, b.name, b.classID); });
}

const BuiltinResourceTable::Entry* BuiltinResourceTable::Find(int classID, const char* name) const
{
    // The key is the pair (name, classID), which the lambda captures; the 0 merely fills the value
    // parameter of lower_bound and is ignored. This way no Entry has to be built for the search.
    auto found = std::lower_bound(m_Entries.begin(), m_Entries.end(), 0, [&](const Entry& entry, int) { return EntryLess(entry, name, classID); });
    if (found == m_Entries.end() || found->classID != classID || std::strcmp(found->name, name) != 0)
        return nullptr;
    // The pointer leads into the vector, so it must not be kept across a later Register, Sort or
    // Clear.
    return &*found;
}

BuiltinResourceTable::Entry* BuiltinResourceTable::Find(int classID, const char* name)
{
    // std::as_const selects the const overload; without it this function would call itself without
    // end. Casting the const away is valid because this object is not const here.
    return const_cast<Entry*>(std::as_const(*this).Find(classID, name));
}

void BuiltinResourceTable::Clear()
{
    // The path stays set; only the entries and the filled mark go.
    m_Entries.clear();
    m_Filled = false;
}

BuiltinResourceTable& GetBuiltinResourceTable()
{
    CreateBuiltinResourceTable();
    return *gBuiltinResources;
}

const BuiltinResourceRow* FindBuiltinResourceRow(int32_t localID)
{
    for (const BuiltinResourceRow& row : kBuiltinResources)
        if (row.localID == localID)
            return &row;
    return nullptr;
}

const char* GetBuiltinResourcePath()
{
    return kBuiltinResourcePath;
}

void RegisterBuiltinResources(BuiltinResourceTable& table)
{
    // Has to precede the loop, since Register uses the path to obtain each instance ID.
    table.SetPath(kBuiltinResourcePath);
    for (const BuiltinResourceRow& row : kBuiltinResources)
        table.Register(row.localID, row.name, row.className);
    // One sort after the last row is enough, and Find gives right answers only from here on.
    table.Sort();
}

int32_t FindBuiltinResourceLocalID(const char* name, const char* className)
{
    // Compares class names as text, so it works before any class is registered. For example,
    // ("Arial.ttf", "Font") gives 10102, while ("Arial.ttf", "Mesh") gives 0.
    for (const BuiltinResourceRow& row : kBuiltinResources)
        if (std::strcmp(row.name, name) == 0 && std::strcmp(row.className, className) == 0)
            return row.localID;
    return 0;
}

std::vector<const BuiltinResourceRow*> FindBuiltinResourceRowsNamed(const char* name)
{
    std::vector<const BuiltinResourceRow*> rows;
    // "Arial.ttf" yields the rows 10100, 10102 and 10103. The pointers lead into the constant
    // array and stay valid.
    for (const BuiltinResourceRow& row : kBuiltinResources)
        if (std::strcmp(row.name, name) == 0)
            rows.push_back(&row);
    return rows;
}

bool InitializeBuiltinResources()
{
    BuiltinResourceTable& table = GetBuiltinResourceTable();
    RegisterBuiltinResources(table);
    // Set last, so that the mark appears only once the table is sorted and can be searched.
    table.SetFilled(true);
    return true;
}
