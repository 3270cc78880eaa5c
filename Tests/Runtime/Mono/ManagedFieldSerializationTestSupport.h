#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "MonoTestSupport.h"
#include "Runtime/Serialize/TransferFunctions/GenerateIDFunctor.h"
#include "Runtime/Serialize/TypeTree.h"

// Helpers of the script field serialization tests: script instances of VezerTests.dll walked in
// the four transfer kinds over memory, in memory mode (references as bare instance IDs) unless
// options say otherwise.

typedef std::vector<uint8_t> Bytes;

// "05 00 00 00 61" -> bytes; and back, space-separated lower-case hex.
Bytes HexBytes(const std::string& text);
std::string HexOf(const Bytes& bytes);

// Holds a managed object through a pinned handle: test fixtures and containers live where the
// collector does not look, so bare pointers there may go stale.
class PinnedObject
{
public:
    PinnedObject() = default;
    explicit PinnedObject(MonoObject* object);
    ~PinnedObject();
    PinnedObject(const PinnedObject&) = delete;
    PinnedObject& operator=(const PinnedObject&) = delete;
    MonoObject* Get() const;
    void Reset(MonoObject* object);

private:
    uint32_t m_Handle = 0;
};

// A new object of the VezerTests class (namespace VezerTests), its constructor run.
MonoObject* NewScriptInstance(const char* className);
MonoObject* NewScriptInstance(MonoClass* klass);

Bytes WriteScriptFields(MonoObject* instance, uint32_t options = 0);
struct ReadOutcome
{
    size_t consumed = 0;
    bool outOfBounds = false;
};
ReadOutcome ReadScriptFields(MonoObject* instance, const Bytes& bytes, uint32_t options = 0);
// The fields' nodes under a root "Base" of type "MonoBehaviour".
void BuildScriptTypeTree(MonoObject* instance, TypeTree& tree, MonoClass* klass = nullptr);
void RemapScriptFields(MonoObject* instance, GenerateIDFunctor& functor, bool writeBack, uint32_t options = 0);

// One line per node below root, indented two spaces per level: "name type size flags" with
// the flags in hex, and " v2" when the node's version is not 1, " array" for array nodes.
std::string DescribeTree(const TypeTree& root);

// Field access by name on the instance's class (or its bases).
MonoClassField* FieldNamed(MonoObject* object, const char* name);
void* FieldStorage(MonoObject* object, const char* name);
template<class T>
T& FieldValue(MonoObject* object, const char* name)
{
    return *static_cast<T*>(FieldStorage(object, name));
}
MonoObject* ObjectField(MonoObject* object, const char* name);
void SetObjectField(MonoObject* object, const char* name, MonoObject* value);
std::string StringField(MonoObject* object, const char* name);
// The item array and size of a List<T> object.
MonoArray* ListItems(MonoObject* list);
int32_t ListSize(MonoObject* list);

// Records every instance ID it is asked about with its flags; answers the ID's entry in mapping,
// or the ID itself.
class RecordingIDFunctor : public GenerateIDFunctor
{
public:
    int32_t MapInstanceID(int32_t oldInstanceID, uint32_t metaFlags) override;
    std::map<int32_t, int32_t> mapping;
    std::vector<std::pair<int32_t, uint32_t>> calls;
};
