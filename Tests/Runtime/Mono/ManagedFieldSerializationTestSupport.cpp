/*
 * Gives the serialization tests a short way to run script fields through the write, read, type
 * tree and remap transfers and to inspect the result. The four transfer helpers differ in their
 * setup but end in the same field walk, so they see the same fields in the same way. The rest
 * converts bytes and trees to comparable text, creates and pins managed objects, and reaches
 * managed fields by name.
 */
#include "ManagedFieldSerializationTestSupport.h"

#include <cstdio>
#include <sstream>

#include "Runtime/Scripting/ManagedFieldTransfer.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

// The inverse of HexOf. Words are split at whitespace and each becomes one byte, so "ff 7f" gives
// 255 and 127; a word that isn't hexadecimal makes stoul throw.
Bytes HexBytes(const std::string& text)
{
    Bytes bytes;
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        bytes.push_back(uint8_t(std::stoul(word, nullptr, 16)));
    return bytes;
}

std::string HexOf(const Bytes& bytes)
{
    std::string text;
    char digits[4];
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        std::snprintf(digits, sizeof(digits), "%02x", bytes[i]);
        if (i > 0)
            text += ' ';
        text += digits;
    }
    return text;
}

// Reset frees a nonzero handle, so m_Handle must already be 0 when this body runs.
PinnedObject::PinnedObject(MonoObject* object) { Reset(object); }

PinnedObject::~PinnedObject() { Reset(nullptr); }

MonoObject* PinnedObject::Get() const { return m_Handle != 0 ? GCHandleTarget(m_Handle) : nullptr; }

// The old handle is freed before the new one is taken, so at most one is held. Null leaves the
// handle at 0, which Get reports as no object.
void PinnedObject::Reset(MonoObject* object)
{
    if (m_Handle != 0)
        FreeGCHandle(m_Handle);
    m_Handle = object != nullptr ? NewPinnedGCHandle(object) : 0;
}

MonoObject* NewScriptInstance(MonoClass* klass)
{
    MonoObject* object = NewManagedObject(klass);
    // The constructor runs as a step of its own after allocation; it is what gives the fields
    // their initial values.
    CallDefaultConstructorLogged(object);
    return object;
}

MonoObject* NewScriptInstance(const char* className)
{
    MonoClass* klass = TestClass(className);
    // A missing class is recorded as a failure without stopping the test, so the caller gets null.
    EXPECT_NE(klass, nullptr) << className;
    return klass != nullptr ? NewScriptInstance(klass) : nullptr;
}

Bytes WriteScriptFields(MonoObject* instance, uint32_t options)
{
    dynamic_array<uint8_t> buffer;
    {
        MemoryCacheWriter writer(buffer);
        BinaryWriteTransfer transfer;
        transfer.Init(writer, options);
        // The walk starts from the object's runtime class, and it may fill null fields of the
        // instance while writing.
        TransferScriptInstanceFields(instance, mono_object_get_class(instance), transfer);
        transfer.End();
    }
    return Bytes(buffer.begin(), buffer.end());
}

ReadOutcome ReadScriptFields(MonoObject* instance, const Bytes& bytes, uint32_t options)
{
    dynamic_array<uint8_t> buffer;
    buffer.assign(bytes.data(), bytes.data() + bytes.size());
    MemoryCacheReader reader(buffer);
    BinaryReadTransfer transfer;
    transfer.Init(reader, 0, buffer.size(), options);
    TransferScriptInstanceFields(instance, mono_object_get_class(instance), transfer);
    ReadOutcome outcome;
    // The flag is taken while the transfer is still open; End then closes it and returns the
    // number of bytes consumed.
    outcome.outOfBounds = transfer.GetCache().IsOutOfBounds();
    outcome.consumed = transfer.End();
    return outcome;
}

void BuildScriptTypeTree(MonoObject* instance, TypeTree& tree, MonoClass* klass)
{
    // Pass a class to describe the fields as seen from it instead of from the runtime class.
    if (klass == nullptr)
        klass = mono_object_get_class(instance);
    TypeTreeTransfer transfer(tree, 0, nullptr, 0);
    transfer.BeginNode("Base", "MonoBehaviour", nullptr, 0);
    TransferScriptInstanceFields(instance, klass, transfer);
    transfer.EndNode();
}

void RemapScriptFields(MonoObject* instance, GenerateIDFunctor& functor, bool writeBack, uint32_t options)
{
    PPtrRemapTransfer transfer(options, writeBack);
    transfer.SetGenerateIDFunctor(&functor);
    TransferScriptInstanceFields(instance, mono_object_get_class(instance), transfer);
}

namespace
{
void DescribeNode(const TypeTree& node, int level, std::string& out)
{
    char line[512];
    // The width argument indents by two spaces per level. Flags are printed in hex without a
    // prefix, and any version other than 1 shows as v2. Output beyond 511 characters is cut off.
    std::snprintf(line, sizeof(line), "%*s%s %s %d %x%s%s\n", level * 2, "", node.m_FieldName.c_str(), node.m_TypeName.c_str(),
                  node.m_ByteSize, node.m_MetaFlags, node.m_Version != 1 ? " v2" : "", node.m_IsArray ? " array" : "");
    out += line;
    for (const TypeTree& child : node.m_Children)
        DescribeNode(child, level + 1, out);
}
}

std::string DescribeTree(const TypeTree& root)
{
    std::string out;
    // The root is skipped, so its children stand at the left margin.
    for (const TypeTree& child : root.m_Children)
        DescribeNode(child, 0, out);
    return out;
}

MonoClassField* FieldNamed(MonoObject* object, const char* name)
{
    // The search goes from the runtime class towards its bases and stops at the first match, so a
    // derived field hides a base field of the same name.
    for (MonoClass* klass = mono_object_get_class(object); klass != nullptr; klass = mono_class_get_parent(klass))
    {
        if (MonoClassField* field = mono_class_get_field_from_name(klass, name))
            return field;
    }
    ADD_FAILURE() << "no field " << name;
    return nullptr;
}

void* FieldStorage(MonoObject* object, const char* name)
{
    MonoClassField* field = FieldNamed(object, name);
    // For a field of a class, Mono's offset already includes the object header, so it is added to
    // the object's own address.
    return reinterpret_cast<char*>(object) + (field != nullptr ? mono_field_get_offset(field) : 0);
}

MonoObject* ObjectField(MonoObject* object, const char* name)
{
    MonoObject* value = nullptr;
    if (MonoClassField* field = FieldNamed(object, name))
        mono_field_get_value(object, field, &value);
    return value;
}

void SetObjectField(MonoObject* object, const char* name, MonoObject* value)
{
    if (MonoClassField* field = FieldNamed(object, name))
        mono_field_set_value(object, field, value);
}

std::string StringField(MonoObject* object, const char* name)
{
    return RuntimeUtf8(reinterpret_cast<MonoString*>(ObjectField(object, name)));
}

// The length of this array is the list's capacity; ListSize tells how many items are in use.
MonoArray* ListItems(MonoObject* list) { return reinterpret_cast<MonoArray*>(ObjectField(list, "_items")); }

int32_t ListSize(MonoObject* list) { return FieldValue<int32_t>(list, "_size"); }

int32_t RecordingIDFunctor::MapInstanceID(int32_t oldInstanceID, uint32_t metaFlags)
{
    // Recorded before the lookup, so calls holds the old IDs in visiting order, repeats and zeros
    // included. An ID without a mapping is returned unchanged.
    calls.emplace_back(oldInstanceID, metaFlags);
    auto it = mapping.find(oldInstanceID);
    return it != mapping.end() ? it->second : oldInstanceID;
}
