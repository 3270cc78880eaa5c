#pragma once

#include <cstring>
#include <map>
#include <set>
#include <utility>

// Which older names in serialized data stand for the current ones: type renames (a type name as it
// may stand in data -> the type names reading code expects, many per key, in insertion order) and
// field renames ((class name, current field name) -> the old field names). Every name is a pointer
// to text that lives for the whole run (string literals); nothing is copied. Filled on the main
// thread at start-up, emptied when the persistent manager goes; no locking.
class TransferNameConversions
{
public:
    struct CStringLess
    {
        bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
    };
    struct CStringPairLess
    {
        bool operator()(const std::pair<const char*, const char*>& a, const std::pair<const char*, const char*>& b) const
        {
            int byClass = std::strcmp(a.first, b.first);
            return byClass != 0 ? byClass < 0 : std::strcmp(a.second, b.second) < 0;
        }
    };

    typedef std::multimap<const char*, const char*, CStringLess> TypeRenames;
    typedef std::set<const char*, CStringLess> OldFieldNames;
    typedef std::map<std::pair<const char*, const char*>, OldFieldNames, CStringPairLess> FieldRenames;

    const TypeRenames& GetTypeRenames() const { return m_TypeRenames; }
    const FieldRenames& GetFieldRenames() const { return m_FieldRenames; }

    void AddTypeRename(const char* nameInData, const char* expectedName);
    void AddFieldRename(const char* className, const char* oldFieldName, const char* currentFieldName);
    void Clear();
    void ClearTypeRenames();

    // The process-wide instance: made and deleted through the static initialise and clean-up list.
    static void StaticInitialize();
    static void StaticDestroy();
    static TransferNameConversions* Get();

private:
    TypeRenames m_TypeRenames;
    FieldRenames m_FieldRenames;
};

void RegisterTypeRename(const char* nameInData, const char* expectedName);
void RegisterFieldRename(const char* className, const char* oldFieldName, const char* currentFieldName);
// Empties both tables; the instance stays.
void ClearTransferNameConversions();
// Empties the type renames alone: the persistent manager's destruction (its creation registers
// them again). The field renames are the registered classes' and last as long as their
// registration, so that a process that makes a second persistent manager still reads old names.
void ClearTransferTypeRenames();

// The built-in field renames of the engine's classes, one table. A class's registration callback
// registers its own rows with RegisterBuiltinFieldRenames(its class name).
struct BuiltinFieldRename
{
    const char* className;
    const char* oldFieldName;
    const char* currentFieldName;
};
extern const BuiltinFieldRename kBuiltinFieldRenames[];
extern const size_t kBuiltinFieldRenameCount;
void RegisterBuiltinFieldRenames(const char* className);
