/*
 * Binds a state packer to a managed stream by storing its raw pointer in the object's first field,
 * right after the object header; the stream does not own the packer.
 */
#include "Runtime/Network/ManagedBitStream.h"

#include "Runtime/Scripting/ManagedLayout.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
NetworkStatePacker** PackerField(MonoObject* stream) { return &ManagedField<NetworkStatePacker*>(stream, GetManagedLayout().objectHeaderSize); }
} // namespace

MonoObject* NewManagedBitStream(NetworkStatePacker& packer)
{
    ScriptingManager* scripting = GetScriptingManager();
    MonoClass* klass = scripting != nullptr ? scripting->GetWellKnownClasses().bitStream : nullptr;
    MonoObject* stream = klass != nullptr ? NewManagedObject(klass) : nullptr;
    if (stream != nullptr)
        *PackerField(stream) = &packer;
    return stream;
}

NetworkStatePacker* ManagedBitStreamPacker(MonoObject* stream) { return stream != nullptr ? *PackerField(stream) : nullptr; }

// To be called before the packer dies: a script may keep the stream, and then finds null instead
// of a dangling pointer.
void UnbindManagedBitStream(MonoObject* stream)
{
    if (stream != nullptr)
        *PackerField(stream) = nullptr;
}
