#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The native side of VezerEngine.BitStream: each value goes through the state packer of the
// running "OnSerializeNetworkView" pass, written from the reference or read into it. A stream
// outside its pass raises NullReferenceException with an empty message.
ManagedBoolean BitStream_get_isReading(MonoObject* self);
ManagedBoolean BitStream_get_isWriting(MonoObject* self);
void BitStream_Serializeb(MonoObject* self, int32_t* value);
void BitStream_Serializec(MonoObject* self, uint16_t* value);
void BitStream_Serializes(MonoObject* self, int16_t* value);
void BitStream_Serializei(MonoObject* self, int32_t* value);
void BitStream_Serializef(MonoObject* self, float* value, float maxDelta);
void BitStream_INTERNAL_CALL_Serializeq(MonoObject* self, Quaternionf* value, float maxDelta);
void BitStream_INTERNAL_CALL_Serializev(MonoObject* self, Vector3f* value, float maxDelta);
void BitStream_INTERNAL_CALL_Serializen(MonoObject* self, NetworkViewID* value);
void BitStream_Serialize(MonoObject* self, MonoString** value);
