#include "Runtime/Network/RPCArguments.h"

#include <cstring>
#include <string>
#include <vector>

#include "External/Networking/StringCompressor.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const uint32_t kMaximumStringBytes = 4096;

enum ArgumentKind
{
    kArgumentBool,
    kArgumentInt,
    kArgumentFloat,
    kArgumentString,
    kArgumentPlayer,
    kArgumentViewID,
    kArgumentVector3,
    kArgumentQuaternion,
    kArgumentBytes,
    kArgumentInfo,
    kArgumentUnsupported,
};

ArgumentKind KindOf(MonoType* type, const WellKnownScriptClasses& known)
{
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_BOOLEAN:
        return kArgumentBool;
    case MONO_TYPE_I4:
        return kArgumentInt;
    case MONO_TYPE_R4:
        return kArgumentFloat;
    case MONO_TYPE_STRING:
        return kArgumentString;
    case MONO_TYPE_VALUETYPE:
    {
        MonoClass* klass = mono_class_from_mono_type(type);
        if (klass == known.networkPlayer)
            return kArgumentPlayer;
        if (klass == known.networkViewID)
            return kArgumentViewID;
        if (klass == known.vector3)
            return kArgumentVector3;
        if (klass == known.quaternion)
            return kArgumentQuaternion;
        if (klass == known.networkMessageInfo)
            return kArgumentInfo;
        return kArgumentUnsupported;
    }
    case MONO_TYPE_SZARRAY:
        return mono_class_get_element_class(mono_class_from_mono_type(type)) == mono_get_byte_class() ? kArgumentBytes : kArgumentUnsupported;
    default:
        return kArgumentUnsupported;
    }
}

std::vector<MonoType*> DeclaredParameters(ScriptingMethod* method)
{
    std::vector<MonoType*> types;
    MonoMethodSignature* signature = mono_method_signature(method->monoMethod);
    void* iterator = nullptr;
    while (signature != nullptr)
    {
        MonoType* type = mono_signature_get_params(signature, &iterator);
        if (type == nullptr)
            break;
        types.push_back(type);
    }
    return types;
}

const char* TypeName(MonoClass* klass)
{
    return klass != nullptr ? ScriptClassName(klass) : "";
}

struct RPCTarget
{
    MonoBehaviour* behaviour;
    ScriptingMethod* method;
};

// The scripts of the view's game object that declare the call, in component order; false (logged)
// when the call fails before that.
bool FindRPCTargets(NetworkView& view, const char* name, bool receiving, std::vector<RPCTarget>& targets)
{
    GameObject* gameObject = view.GetGameObjectPtr();
    ScriptingManager* scripting = GetScriptingManager();
    if (gameObject == nullptr || scripting == nullptr)
        return false;
    MonoClass* rpcAttribute = scripting->GetWellKnownClasses().rpc;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != kClassMonoBehaviour)
            continue;
        auto* behaviour = dynamic_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(i));
        if (behaviour == nullptr)
        {
            ErrorStringObject("RPC call failed because the observed object is not a script.", view.GetInstanceID());
            return false;
        }
        ScriptingMethod* method = behaviour->FindMethodByName(name);
        if (method == nullptr)
        {
            if (behaviour->GetInstance() == nullptr)
            {
                ErrorStringObject(Format("RPC call failed because the script couldn't be loaded. The function was '%s'.", name).c_str(),
                                  behaviour->GetInstanceID());
                return false;
            }
            continue;
        }
        if (rpcAttribute == nullptr || !ScriptingMethodHasAttribute(method, rpcAttribute))
        {
            ErrorStringObject(Format("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need to add the RPC "
                                     "attribute in front of the function declaration",
                                     name, behaviour->GetScriptClassName().c_str())
                                  .c_str(),
                              behaviour->GetInstanceID());
            return false;
        }
        targets.push_back(RPCTarget{behaviour, method});
    }
    if (targets.empty())
    {
        const char* format = receiving ? "RPC call failed because the function '%s' does not exist in any script attached to'%s'"
                                       : "RPC call failed because the function '%s' does not exist in the any script attached to'%s'";
        ErrorStringObject(Format(format, name, gameObject->GetName()).c_str(), view.GetInstanceID());
        return false;
    }
    return true;
}

// Checks the arguments against one method's declaration and writes them.
bool EncodeArguments(const char* name, ScriptingMethod* method, MonoArray* arguments, BitStream& stream, int context)
{
    const WellKnownScriptClasses& known = GetScriptingManager()->GetWellKnownClasses();
    const std::vector<MonoType*> declared = DeclaredParameters(method);
    const int supplied = arguments != nullptr ? int(mono_array_length(arguments)) : 0;
    const int count = int(declared.size());
    if (supplied != count && supplied != count - 1)
    {
        ErrorStringObject(Format("Sending RPC '%s' failed because the number of supplied parameters doesn't match the rpc declaration. Expected %d "
                                 "but got %d parameters.",
                                 name, count, supplied)
                              .c_str(),
                          context);
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        const ArgumentKind kind = KindOf(declared[size_t(i)], known);
        if (i >= supplied)
        {
            if (kind == kArgumentInfo)
                return true;
            ErrorStringObject(Format("Sending RPC '%s' failed because the number of supplied parameters doesn't match the RPC declaration. Expected "
                                     "%d but got %d parameters.",
                                     name, count, supplied)
                                  .c_str(),
                              context);
            return false;
        }
        MonoObject* argument = mono_array_get(arguments, MonoObject*, i);
        if (argument == nullptr)
        {
            ErrorStringObject(Format("Sending RPC failed because '%s' parameter %d was null", name, i).c_str(), context);
            return false;
        }
        MonoClass* declaredClass = mono_class_from_mono_type(declared[size_t(i)]);
        MonoClass* suppliedClass = mono_object_get_class(argument);
        if (declaredClass != suppliedClass)
        {
            ErrorStringObject(Format("Sending RPC failed because '%s' parameter %d didn't match the RPC declaration. Expected '%s' but got '%s'", name,
                                     i, TypeName(declaredClass), TypeName(suppliedClass))
                                  .c_str(),
                              context);
            return false;
        }
        void* value = kind == kArgumentString || kind == kArgumentBytes ? nullptr : mono_object_unbox(argument);
        switch (kind)
        {
        case kArgumentBool:
            stream.WriteBit(*static_cast<MonoBoolean*>(value) != 0);
            break;
        case kArgumentInt:
        case kArgumentPlayer:
            stream.Write(*static_cast<int32_t*>(value));
            break;
        case kArgumentFloat:
            stream.Write(*static_cast<float*>(value));
            break;
        case kArgumentString:
        {
            const std::string text = ManagedStringToStdString(reinterpret_cast<MonoString*>(argument));
            if (text.size() >= kMaximumStringBytes)
                ErrorStringObject("Strings sent via RPC calls may not be larger than 4096 UTF8 characters", context);
            StringCompressor::EncodeString(text, kMaximumStringBytes, stream);
            break;
        }
        case kArgumentViewID:
            static_cast<NetworkViewID*>(value)->Write(stream);
            break;
        case kArgumentVector3:
        {
            const auto* v = static_cast<Vector3f*>(value);
            stream.Write(v->x);
            stream.Write(v->y);
            stream.Write(v->z);
            break;
        }
        case kArgumentQuaternion:
        {
            const auto* q = static_cast<Quaternionf*>(value);
            stream.Write(q->x);
            stream.Write(q->y);
            stream.Write(q->z);
            stream.Write(q->w);
            break;
        }
        case kArgumentBytes:
        {
            auto* array = reinterpret_cast<MonoArray*>(argument);
            const uint32_t length = uint32_t(mono_array_length(array));
            stream.Write(int32_t(length));
            stream.WriteBytes(reinterpret_cast<const uint8_t*>(mono_array_addr_with_size(array, 1, 0)), length);
            break;
        }
        case kArgumentInfo:
        case kArgumentUnsupported:
            ErrorStringObject(Format("Sending RPC failed because '%s' parameter %d (%s) is not supported.", name, i, TypeName(declaredClass)).c_str(),
                              context);
            return false;
        }
    }
    return true;
}

// The values of one call for one method, kept where the invocation points.
struct DecodedCall
{
    struct alignas(8) Slot
    {
        uint8_t bytes[24];
    };
    Slot slots[InvocationArgumentList::kMaxArguments];
    std::string texts[InvocationArgumentList::kMaxArguments];
};

bool DecodeArguments(ScriptingMethod* method, BitStream& stream, const NetworkMessageInfo& info, DecodedCall& call, ScriptingInvocation& invocation)
{
    const WellKnownScriptClasses& known = GetScriptingManager()->GetWellKnownClasses();
    const std::vector<MonoType*> declared = DeclaredParameters(method);
    if (declared.size() > size_t(InvocationArgumentList::kMaxArguments))
        return false;
    for (size_t i = 0; i < declared.size(); ++i)
    {
        uint8_t* slot = call.slots[i].bytes;
        switch (KindOf(declared[i], known))
        {
        case kArgumentBool:
        {
            bool value = false;
            if (!stream.ReadBit(value))
                return false;
            invocation.AddBoolean(value);
            break;
        }
        case kArgumentInt:
        {
            int32_t value = 0;
            if (!stream.Read(value))
                return false;
            invocation.AddInt(value);
            break;
        }
        case kArgumentFloat:
        {
            float value = 0;
            if (!stream.Read(value))
                return false;
            invocation.AddFloat(value);
            break;
        }
        case kArgumentString:
            if (!StringCompressor::DecodeString(call.texts[i], kMaximumStringBytes, stream))
                return false;
            invocation.AddString(call.texts[i].c_str());
            break;
        case kArgumentPlayer:
            if (!stream.Read(*reinterpret_cast<int32_t*>(slot)))
                return false;
            invocation.AddValue(slot);
            break;
        case kArgumentViewID:
        {
            auto* id = new (slot) NetworkViewID();
            if (!id->Read(stream))
                return false;
            invocation.AddValue(slot);
            break;
        }
        case kArgumentVector3:
        case kArgumentQuaternion:
        {
            const int floats = KindOf(declared[i], known) == kArgumentVector3 ? 3 : 4;
            auto* values = reinterpret_cast<float*>(slot);
            for (int k = 0; k < floats; ++k)
                if (!stream.Read(values[k]))
                    return false;
            invocation.AddValue(slot);
            break;
        }
        case kArgumentBytes:
        {
            int32_t length = 0;
            if (!stream.Read(length) || length < 0 || uint64_t(length) * 8 > stream.GetNumberOfUnreadBits())
                return false;
            MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), uintptr_t(length));
            if (length > 0 && !stream.ReadBytes(reinterpret_cast<uint8_t*>(mono_array_addr_with_size(array, 1, 0)), size_t(length)))
                return false;
            invocation.AddArray(array);
            break;
        }
        case kArgumentInfo:
            std::memcpy(slot, &info, sizeof(info));
            invocation.AddValue(slot);
            break;
        case kArgumentUnsupported:
            return false;
        }
    }
    return true;
}
} // namespace

bool WriteRPCArguments(NetworkView& view, const char* name, MonoArray* arguments, BitStream& stream)
{
    std::vector<RPCTarget> targets;
    if (!FindRPCTargets(view, name, false, targets))
        return false;
    // The first script writes; the others only have to accept the same arguments.
    if (!EncodeArguments(name, targets[0].method, arguments, stream, view.GetInstanceID()))
        return false;
    for (size_t i = 1; i < targets.size(); ++i)
    {
        BitStream check;
        if (!EncodeArguments(name, targets[i].method, arguments, check, view.GetInstanceID()))
            return false;
    }
    return true;
}

void InvokeRPC(NetworkView& view, const char* name, BitStream& stream, const NetworkMessageInfo& info)
{
    std::vector<RPCTarget> targets;
    if (!FindRPCTargets(view, name, true, targets))
        return;
    const uint32_t start = stream.GetReadOffset();
    for (const RPCTarget& target : targets)
    {
        stream.SetReadOffset(start);
        DecodedCall call;
        ScriptingInvocation invocation(target.method);
        invocation.SetObject(target.behaviour->GetInstance());
        invocation.SetLogContext(target.behaviour);
        if (!DecodeArguments(target.method, stream, info, call, invocation))
        {
            ErrorStringObject(Format("Failed to invoke arriving RPC method because the parameters didn't match the function declaration. '%s' of '%s'.",
                                     name, target.behaviour->GetScriptClassName().c_str())
                                  .c_str(),
                              target.behaviour->GetInstanceID());
            continue;
        }
        MonoObject* exception = nullptr;
        MonoObject* result = invocation.Invoke(&exception);
        // The exception is logged with the script as context and ends the call.
        if (exception != nullptr)
            return;
        target.behaviour->StartCoroutineIfEnumerator(target.method, result);
    }
}
