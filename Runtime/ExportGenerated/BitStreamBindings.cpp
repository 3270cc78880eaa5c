/*
 * Passes script values through the network state packer behind a managed bit stream, one function
 * for each value type. The same call serves both directions: the packer gets the value by
 * reference and its mode decides whether the value is sent or filled in. Each function fetches the
 * packer first and returns without touching the value when there is none.
 */
#include "Runtime/ExportGenerated/BitStreamBindings.h"

#include <string>

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Network/ManagedBitStream.h"
#include "Runtime/Network/NetworkStatePacker.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
// The packer, or null after raising.
NetworkStatePacker* RequirePacker(MonoObject* self)
{
    NetworkStatePacker* packer = ManagedBitStreamPacker(self);
    // Raising returns normally here, so each caller must still test the result before using the
    // packer.
    if (packer == nullptr)
        RaiseEmptyNullReferenceException();
    return packer;
}
} // namespace

ManagedBoolean BitStream_get_isReading(MonoObject* self)
{
    NetworkStatePacker* packer = RequirePacker(self);
    return packer != nullptr && packer->IsReading();
}

ManagedBoolean BitStream_get_isWriting(MonoObject* self)
{
    NetworkStatePacker* packer = RequirePacker(self);
    return packer != nullptr && packer->IsWriting();
}

void BitStream_Serializeb(MonoObject* self, int32_t* value)
{
    if (NetworkStatePacker* packer = RequirePacker(self))
    {
        // The flag arrives as a 32-bit integer while the packer takes a bool. Any nonzero value
        // counts as true, and only 0 or 1 is stored back.
        bool flag = *value != 0;
        packer->Serialize(flag);
        *value = flag ? 1 : 0;
    }
}

void BitStream_Serializec(MonoObject* self, uint16_t* value)
{
    if (NetworkStatePacker* packer = RequirePacker(self))
    {
        // Only the low byte of the 16-bit character travels: 0x0141 goes as 0x41. The way back
        // runs through uint8_t so that 0xE9 returns as 0x00E9 and is not sign-extended to 0xFFE9.
        char byte = char(*value & 0xFF);
        packer->Serialize(byte);
        *value = uint16_t(uint8_t(byte));
    }
}

void BitStream_Serializes(MonoObject* self, int16_t* value)
{
    if (NetworkStatePacker* packer = RequirePacker(self))
        packer->Serialize(*value);
}

void BitStream_Serializei(MonoObject* self, int32_t* value)
{
    if (NetworkStatePacker* packer = RequirePacker(self))
        packer->Serialize(*value);
}

void BitStream_Serializef(MonoObject* self, float* value, float maxDelta)
{
    if (NetworkStatePacker* packer = RequirePacker(self))
        packer->Serialize(*value, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializeq(MonoObject* self, Quaternionf* value, float maxDelta)
{
    if (NetworkStatePacker* packer = RequirePacker(self))
        packer->Serialize(*value, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializev(MonoObject* self, Vector3f* value, float maxDelta)
{
    if (NetworkStatePacker* packer = RequirePacker(self))
        packer->Serialize(*value, maxDelta);
}

void BitStream_INTERNAL_CALL_Serializen(MonoObject* self, NetworkViewID* value)
{
    if (NetworkStatePacker* packer = RequirePacker(self))
        packer->Serialize(*value);
}

void BitStream_Serialize(MonoObject* self, MonoString** value)
{
    NetworkStatePacker* packer = RequirePacker(self);
    if (packer == nullptr)
        return;
    // The managed string is read only when writing, and the reference replaced only when reading,
    // so a sender keeps its own string object.
    std::string text = packer->IsWriting() ? ManagedStringToStdString(*value) : std::string();
    packer->Serialize(text);
    if (packer->IsReading())
        *value = NewManagedString(text.c_str());
}

namespace
{
// One token yields both the managed name and the function name, so a function must be called
// BitStream_ plus the exact managed method name.
#define BIT_STREAM_ENTRY(name) {"VezerEngine.BitStream::" #name, VEZER_ICALL(BitStream_##name)}
const InternalCallEntry kBitStreamCallEntries[] = {
    BIT_STREAM_ENTRY(get_isReading),
    BIT_STREAM_ENTRY(get_isWriting),
    BIT_STREAM_ENTRY(Serializeb),
    BIT_STREAM_ENTRY(Serializec),
    BIT_STREAM_ENTRY(Serializes),
    BIT_STREAM_ENTRY(Serializei),
    BIT_STREAM_ENTRY(Serializef),
    BIT_STREAM_ENTRY(INTERNAL_CALL_Serializeq),
    BIT_STREAM_ENTRY(INTERNAL_CALL_Serializev),
    BIT_STREAM_ENTRY(INTERNAL_CALL_Serializen),
    BIT_STREAM_ENTRY(Serialize),
};
#undef BIT_STREAM_ENTRY
} // namespace

const InternalCallTable kBitStreamInternalCalls = kBitStreamCallEntries;
