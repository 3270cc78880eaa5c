#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"

// Assets found by name instead of by persistent pointer.
//
// The ResourceManager (global manager, slot 13, read from "mainData") maps the lower-case paths of
// the project's resource assets to their objects and records, per asset, the assets it depends on.
// The built-in resource table maps a fixed list of (name, class) to objects of the engine's own
// resource file "Library/vezer default resources". Both only hand out instance IDs and dereference
// them; the persistent manager reads the objects. Main thread.

struct ResourceManager_Dependency
{
    DECLARE_SERIALIZE(ResourceManager_Dependency)
    PPtr<Object> m_Object;
    std::vector<PPtr<Object>> m_Dependencies;
};

class ResourceManager : public GlobalGameManager
{
public:
    static constexpr int kClassID = kClassResourceManager;
    // Resource path (lower case) -> asset, byte-wise ordered; equal keys keep the order they were read.
    typedef std::multimap<std::string, PPtr<Object>> Container;
    typedef Container::const_iterator iterator;
    typedef std::pair<iterator, iterator> range;

    ResourceManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int GetClassID() const override { return kClassID; }
    bool QueryClassFlag() const override { return true; }
    DECLARE_OBJECT_SERIALIZE()

    // The whole table.
    range GetContainer() const { return range(m_Container.begin(), m_Container.end()); }
    // The entries of the path, its ASCII letters lowered.
    range FindRange(const std::string& path) const;
    // The same for a path whose ASCII letters are lowered already.
    range FindRangeOfLoweredPath(const std::string& loweredPath) const;
    // Loads the object's dependencies, and theirs, each once.
    void PreloadDependencies(int instanceID);
    // The single resource load: the first entry of the path whose object (loaded with its
    // dependencies) is of the class, or is a game object with a component of the class; none
    // otherwise.
    Object* FindResource(const std::string& path, int classID);

    // Entries are added lower-cased; the dependency list is kept sorted by asset instance ID.
    void AddResource(const std::string& path, int instanceID);
    void AddDependencies(int instanceID, const std::vector<int>& dependencies);

    // The built-in resource of the name and class from the engine's resource file (read on first
    // use); none, silently, for a pair the table does not list; none, with an error, for a listed
    // one that cannot be read or has another class. That error comes once per entry, not at every
    // look-up (the GUI, flares and halos look their missing shaders up on every draw): again only
    // after the entry has loaded in between or the table has been refilled.
    // The name is read in place: a lookup allocates nothing.
    static Object* GetBuiltinResource(int classID, const char* name);
    static Object* GetBuiltinResource(int classID, const std::string& name) { return GetBuiltinResource(classID, name.c_str()); }
    template<class T>
    static T* GetBuiltinResource(const char* name)
    {
        return static_cast<T*>(GetBuiltinResource(T::kClassID, name));
    }
    template<class T>
    static T* GetBuiltinResource(const std::string& name)
    {
        return GetBuiltinResource<T>(name.c_str());
    }

    const std::vector<ResourceManager_Dependency>& GetDependentAssets() const { return m_DependentAssets; }

private:
    void SortDependencies();
    void VisitDependencies(int instanceID, std::set<int>& visited);

    Container m_Container;
    std::vector<ResourceManager_Dependency> m_DependentAssets;
};

// The manager in slot 13; none while it is not loaded.
ResourceManager* GetResourceManagerSlot();

// The engine's own resources by (name, class). Filled once at graphics start-up; empty before.
class BuiltinResourceTable
{
public:
    struct Entry
    {
        const char* name;
        int32_t classID;
        int32_t localID;
        int32_t instanceID;
        // Set when a look-up reported the entry unreadable; cleared when it loads.
        bool reportedUnreadable = false;
    };

    // "Library/vezer default resources".
    const std::string& GetPath() const { return m_Path; }
    void SetPath(const std::string& path) { m_Path = path; }
    // Appends an entry: the class ID of the class name (-1 when not registered) and the instance ID
    // the persistent manager gives (path, local identifier), without reading the file.
    void Register(int32_t localID, const char* name, const char* className);
    // Sorts by name (as strcmp), then class ID: the order the look-up searches.
    void Sort();
    // The entry of (name, class ID), or none.
    const Entry* Find(int classID, const char* name) const;
    Entry* Find(int classID, const char* name);
    const std::vector<Entry>& GetEntries() const { return m_Entries; }
    bool IsFilled() const { return m_Filled; }
    void SetFilled(bool filled) { m_Filled = filled; }
    void Clear();

private:
    std::string m_Path;
    std::vector<Entry> m_Entries;
    bool m_Filled = false;
};

BuiltinResourceTable& GetBuiltinResourceTable();

// The fixed list of built-in resources: (local identifier, name, class name), in registration order.
struct BuiltinResourceRow
{
    int32_t localID;
    const char* name;
    const char* className;
};
// The row of the local identifier, or none.
const BuiltinResourceRow* FindBuiltinResourceRow(int32_t localID);
// "Library/vezer default resources": the path objects of the file are known by.
const char* GetBuiltinResourcePath();
// Fills the table (RegisterBuiltinResources); true.
bool InitializeBuiltinResources();
void RegisterBuiltinResources(BuiltinResourceTable& table);
// The local identifier of a built-in resource in its file, from the fixed list; 0 when not listed.
int32_t FindBuiltinResourceLocalID(const char* name, const char* className);
// The rows listing a name, in registration order (one name may be listed with several classes).
std::vector<const BuiltinResourceRow*> FindBuiltinResourceRowsNamed(const char* name);

void RegisterResourceManagerClassID();
