/*
 * Translates between managed call arguments and the bit stream, guided by the parameters that the
 * receiving scripts declare. Both directions start with FindRPCTargets, which collects the
 * matching scripts of the view's game object. Sending encodes against the first script's method
 * and tests the others on a scratch stream; receiving decodes and invokes once per script,
 * rewinding the stream each time. No type tags are sent, so both peers must declare the same
 * parameters in the same order.
 */
#include "Runtime/Network/RPCArguments.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/RPCArgumentValue.h"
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
// Picks the wire kind by exact type. Value types are told apart by comparing their class with the
// well-known ones, so an enum or a user's struct is unsupported, as are integers other than the
// 32-bit signed one. Of the arrays only a one-dimensional byte array can travel.
RPCArgumentKind KindOf(MonoType* type, const WellKnownScriptClasses& known)
{
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_BOOLEAN:
        return kRPCArgumentBool;
    case MONO_TYPE_I4:
        return kRPCArgumentInt;
    case MONO_TYPE_R4:
        return kRPCArgumentFloat;
    case MONO_TYPE_STRING:
        return kRPCArgumentString;
    case MONO_TYPE_VALUETYPE:
    {
        MonoClass* klass = mono_class_from_mono_type(type);
        if (klass == known.networkPlayer)
            return kRPCArgumentPlayer;
        if (klass == known.networkViewID)
            return kRPCArgumentViewID;
        if (klass == known.vector3)
            return kRPCArgumentVector3;
        if (klass == known.quaternion)
            return kRPCArgumentQuaternion;
        if (klass == known.networkMessageInfo)
            return kRPCArgumentInfo;
        return kRPCArgumentUnsupported;
    }
    case MONO_TYPE_SZARRAY:
        return mono_class_get_element_class(mono_class_from_mono_type(type)) == mono_get_byte_class() ? kRPCArgumentBytes : kRPCArgumentUnsupported;
    default:
        return kRPCArgumentUnsupported;
    }
}

std::vector<MonoType*> DeclaredParameters(ScriptingMethod* method)
{
    std::vector<MonoType*> types;
    MonoMethodSignature* signature = mono_method_signature(method->monoMethod);
    // Mono keeps its position in the iterator: it has to start as null, and a null type marks the
    // end. A method without a signature gives an empty list.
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
        // Other components, the network view among them, are passed over before the cast.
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
            // A missing method has two causes. A script without an instance could not be loaded,
            // so nobody can tell whether it declares the call, and the whole call fails; a loaded
            // script simply does not take part.
            if (behaviour->GetInstance() == nullptr)
            {
                ErrorStringObject(Format("RPC call failed because the script couldn't be loaded. The function was '%s'.", name).c_str(),
                                  behaviour->GetInstanceID());
                return false;
            }
            continue;
        }
        // One script whose method lacks the attribute fails the call for all of them, even if
        // earlier scripts were already added. The targets are therefore only meaningful when the
        // result is true.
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
    // One argument fewer than declared is let through for now, because the last parameter may be a
    // NetworkMessageInfo, which the receiver fills in. Whether it is one is only known in the loop
    // below.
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
        const RPCArgumentKind kind = KindOf(declared[size_t(i)], known);
        if (i >= supplied)
        {
            // With (int, NetworkMessageInfo) declared and one argument supplied, the int is
            // written at i = 0 and this ends the work at i = 1. With (int, float) the same count
            // fails here, after the int has been written, so a caller must discard the stream on
            // false.
            if (kind == kRPCArgumentInfo)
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
        // The classes must be identical: nothing is converted, so an int supplied for a float
        // parameter is refused. The unboxing below relies on this, since it reads the object's
        // memory as the declared type.
        if (declaredClass != suppliedClass)
        {
            ErrorStringObject(Format("Sending RPC failed because '%s' parameter %d didn't match the RPC declaration. Expected '%s' but got '%s'", name,
                                     i, TypeName(declaredClass), TypeName(suppliedClass))
                                  .c_str(),
                              context);
            return false;
        }
        RPCArgumentValue value;
        value.kind = kind;
        switch (kind)
        {
        case kRPCArgumentBool:
            value.boolean = *static_cast<MonoBoolean*>(mono_object_unbox(argument)) != 0;
            break;
        case kRPCArgumentInt:
        case kRPCArgumentPlayer:
            value.integer = *static_cast<int32_t*>(mono_object_unbox(argument));
            break;
        case kRPCArgumentFloat:
        case kRPCArgumentVector3:
        case kRPCArgumentQuaternion:
            // The boxed structs are copied as consecutive floats: 4 bytes for a float, 12 for a
            // vector, 16 for a rotation.
            std::memcpy(value.floats, mono_object_unbox(argument), sizeof(float) * (kind == kRPCArgumentFloat ? 1 : kind == kRPCArgumentVector3 ? 3 : 4));
            break;
        case kRPCArgumentString:
            value.text = ManagedStringToStdString(reinterpret_cast<MonoString*>(argument));
            if (value.text.size() >= RPCArgumentValue::kMaximumStringBytes)
                ErrorStringObject("Strings sent via RPC calls may not be larger than 4096 UTF8 characters", context);
            break;
        case kRPCArgumentViewID:
            value.viewID = *static_cast<NetworkViewID*>(mono_object_unbox(argument));
            break;
        case kRPCArgumentBytes:
        {
            auto* array = reinterpret_cast<MonoArray*>(argument);
            // The address is that of element 0 with an element size of one byte. The bytes are
            // copied into the value, so writing does not depend on the managed array.
            const auto* bytes = reinterpret_cast<const uint8_t*>(mono_array_addr_with_size(array, 1, 0));
            value.bytes.assign(bytes, bytes + mono_array_length(array));
            break;
        }
        // A NetworkMessageInfo reaches this point only when the caller supplied one, which is not
        // allowed; a trailing one that was left out has already ended the loop above.
        case kRPCArgumentInfo:
        case kRPCArgumentUnsupported:
            ErrorStringObject(Format("Sending RPC failed because '%s' parameter %d (%s) is not supported.", name, i, TypeName(declaredClass)).c_str(),
                              context);
            return false;
        }
        if (!value.Write(stream))
        {
            ErrorStringObject(Format("Sending RPC failed because '%s' parameter %d (%s) has no wire form.", name, i, TypeName(declaredClass)).c_str(),
                              context);
            return false;
        }
    }
    return true;
}

// The values of one call for one method, kept where the invocation points.
struct DecodedCall
{
    RPCArgumentValue values[InvocationArgumentList::kMaxArguments];
    NetworkMessageInfo info;
};

bool DecodeArguments(ScriptingMethod* method, BitStream& stream, const NetworkMessageInfo& info, DecodedCall& call, ScriptingInvocation& invocation)
{
    const WellKnownScriptClasses& known = GetScriptingManager()->GetWellKnownClasses();
    const std::vector<MonoType*> declared = DeclaredParameters(method);
    // Checked before the loop, which indexes the fixed array of values by parameter number.
    if (declared.size() > size_t(InvocationArgumentList::kMaxArguments))
        return false;
    for (size_t i = 0; i < declared.size(); ++i)
    {
        RPCArgumentValue& value = call.values[i];
        // Reads in declaration order, each value starting where the previous one ended, so a wrong
        // kind would shift everything after it. An unsupported kind fails here already.
        if (!value.Read(KindOf(declared[i], known), stream))
            return false;
        switch (value.kind)
        {
        case kRPCArgumentBool:
            invocation.AddBoolean(value.boolean);
            break;
        case kRPCArgumentInt:
            invocation.AddInt(value.integer);
            break;
        case kRPCArgumentFloat:
            invocation.AddFloat(value.floats[0]);
            break;
        case kRPCArgumentString:
            invocation.AddString(value.text.c_str());
            break;
        case kRPCArgumentPlayer:
            // Players, view identifiers, vectors and rotations are passed by address, since each
            // field has the layout of its managed struct.
            invocation.AddValue(&value.integer);
            break;
        case kRPCArgumentViewID:
            invocation.AddValue(&value.viewID);
            break;
        case kRPCArgumentVector3:
        case kRPCArgumentQuaternion:
            invocation.AddValue(value.floats);
            break;
        case kRPCArgumentBytes:
        {
            // A managed array is made for each call, so scripts that receive the same call do not
            // share one. An empty array is still passed as an array of length 0, not as null.
            MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), uintptr_t(value.bytes.size()));
            if (!value.bytes.empty())
                std::memcpy(mono_array_addr_with_size(array, 1, 0), value.bytes.data(), value.bytes.size());
            invocation.AddArray(array);
            break;
        }
        case kRPCArgumentInfo:
            // Takes no bits from the stream: the info comes from the caller and is copied into the
            // call, so each script gets its own copy.
            call.info = info;
            invocation.AddValue(&call.info);
            break;
        case kRPCArgumentUnsupported:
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
        // A throwaway stream takes the bits, as only the checks matter. A script that declares
        // other parameters thus makes the send fail here, before anything has gone out.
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
    // The arguments need not start at bit 0: the caller has already read or skipped the header in
    // front of them.
    const uint32_t start = stream.GetReadOffset();
    for (const RPCTarget& target : targets)
    {
        // Each script decodes the same bits from the beginning, by its own declaration; without
        // the rewind the second script would read past the first one's arguments.
        stream.SetReadOffset(start);
        // Declared before the invocation, so it is destroyed after it.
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
            // A mismatch skips only this script, unlike an exception, which keeps the remaining
            // scripts from running.
            continue;
        }
        MonoObject* exception = nullptr;
        MonoObject* result = invocation.Invoke(&exception);
        // The exception is logged with the script as context and ends the call.
        if (exception != nullptr)
            return;
        // A method that returns an enumerator is meant to run as a coroutine, so its result goes
        // back to the script that owns it.
        target.behaviour->StartCoroutineIfEnumerator(target.method, result);
    }
}
