#pragma once

#include <cstdint>

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Scripting/TransferFieldHelpers.h"

struct WellKnownScriptClasses;

// What the field walk and the array transfer share: the engine value types that script fields
// hold in the engine's own layout, and the field accesses of both. Included by the scripting
// host's transfer sources only.

enum class EngineValueKind
{
    kNone,
    kVector2,
    kVector3,
    kVector4,
    kQuaternion,
    kRect,
    kMatrix4x4,
    kBounds,
    kColor,
    kColor32,
    kLayerMask,
};

// Bytes of one value, in memory and in the stream alike.
int EngineValueSize(EngineValueKind kind);
// The kind of a managed value type, by identity with the well-known classes; kNone for any other
// class, for Bounds unless allowed (arrays of bounds are not serialized), and for a managed
// mirror whose size differs from the engine's.
EngineValueKind ClassifyEngineValueType(const WellKnownScriptClasses& classes, MonoClass* klass, bool allowBounds);

// A class that maps to an engine class ID and derives from VezerEngine.Object: its values are
// wrappers of engine objects, serialized as persistent pointers.
bool IsEngineObjectReferenceClass(const WellKnownScriptClasses& classes, MonoClass* klass);
// The wrapper for a serialized reference, null when the object is missing or its wrapper is not a
// klass (data that names an object of another class must not land in a typed field).
MonoObject* ReferenceToFieldValue(int32_t instanceID, MonoClass* klass, bool threadedRead);

// Reference-typed field access with the runtime's write barrier; holder may not be null.
MonoObject* GetReferenceField(MonoObject* holder, MonoClassField* field);
void SetReferenceField(MonoObject* holder, MonoClassField* field, MonoObject* value);
// The address of a field's storage inside holder.
void* FieldAddress(MonoObject* holder, MonoClassField* field);

// "Unsupported enum type: <field>", an error without context.
void LogUnsupportedEnumType(const char* fieldName, int line);

// One engine value at storage: the type tree's node (named name, flags added to its own), or its
// floats and words in order. The matrix is stored column by column and serialized row by row
// (e00, e01, e02, e03, e10, ...). Not for the remap kind: values hold no references.
template<class TransferFunction>
void TransferEngineValue(TransferFunction& transfer, EngineValueKind kind, void* storage, const char* name, uint32_t metaFlags)
{
    static const char* const kMatrixNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                                 "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
    static const char* const kXYZW[4] = {"x", "y", "z", "w"};
    static const char* const kRectNames[4] = {"x", "y", "width", "height"};
    static const char* const kRGBA[4] = {"r", "g", "b", "a"};
    float* floats = static_cast<float*>(storage);
    auto floatsNode = [&](const char* typeName, uint32_t flags, const char* const* names, int count, int version) {
        BeginFieldNode(transfer, name, typeName, storage, metaFlags | flags);
        if (version != 1)
            transfer.SetVersion(version);
        for (int i = 0; i < count; ++i)
            transfer.TransferWithTypeString(floats[i], names[i], "float", 0);
        EndFieldNode(transfer);
    };
    switch (kind)
    {
        case EngineValueKind::kVector2: floatsNode("Vector2f", kVectorTypeFlag, kXYZW, 2, 1); break;
        case EngineValueKind::kVector3: floatsNode("Vector3f", kVectorTypeFlag, kXYZW, 3, 1); break;
        case EngineValueKind::kVector4: floatsNode("Vector4f", kVectorTypeFlag, kXYZW, 4, 1); break;
        case EngineValueKind::kQuaternion: floatsNode("Quaternionf", kVectorTypeFlag, kXYZW, 4, 1); break;
        case EngineValueKind::kRect: floatsNode("Rectf", 0, kRectNames, 4, 2); break;
        case EngineValueKind::kColor:
            BeginFieldNode(transfer, name, "ColorRGBA", storage, metaFlags | kVectorTypeFlag);
            for (int i = 0; i < 4; ++i)
                transfer.TransferWithTypeString(floats[i], kRGBA[i], "float", kHiddenFieldFlag);
            EndFieldNode(transfer);
            break;
        case EngineValueKind::kMatrix4x4:
            BeginFieldNode(transfer, name, "Matrix4x4f", storage, metaFlags);
            for (int row = 0; row < 4; ++row)
            {
                for (int column = 0; column < 4; ++column)
                    transfer.TransferWithTypeString(floats[4 * column + row], kMatrixNames[4 * row + column], "float", 0);
            }
            EndFieldNode(transfer);
            break;
        case EngineValueKind::kBounds:
            BeginFieldNode(transfer, name, "AABB", storage, metaFlags);
            for (int half = 0; half < 2; ++half)
            {
                BeginFieldNode(transfer, half == 0 ? "m_Center" : "m_Extent", "Vector3f", floats + 3 * half, kVectorTypeFlag);
                for (int i = 0; i < 3; ++i)
                    transfer.TransferWithTypeString(floats[3 * half + i], kXYZW[i], "float", 0);
                EndFieldNode(transfer);
            }
            EndFieldNode(transfer);
            break;
        case EngineValueKind::kColor32:
            BeginFieldNode(transfer, name, "ColorRGBA", storage, metaFlags);
            transfer.SetVersion(2);
            transfer.TransferWithTypeString(*static_cast<uint32_t*>(storage), "rgba", "UInt32", kHiddenFieldFlag);
            EndFieldNode(transfer);
            break;
        case EngineValueKind::kLayerMask:
            BeginFieldNode(transfer, name, "BitField", storage, metaFlags);
            transfer.SetVersion(2);
            transfer.TransferWithTypeString(*static_cast<uint32_t*>(storage), "m_Bits", "UInt32", kBitFieldBitsFlag | kHiddenFieldFlag);
            EndFieldNode(transfer);
            break;
        case EngineValueKind::kNone: break;
    }
}
