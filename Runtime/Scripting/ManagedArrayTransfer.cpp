#include "Runtime/Scripting/ManagedArrayTransfer.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/GUIStyleTransfer.h"
#include "Runtime/Scripting/ManagedFieldKinds.h"
#include "Runtime/Scripting/ManagedFieldTransfer.h"
#include "Runtime/Scripting/ManagedRecords.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"
#include "Runtime/Serialize/TypeTree.h"

namespace
{
// Bytes one stored style takes at least: an empty name's count and the fixed part.
constexpr uint32_t kMinimumStyleBytes = 4 + 308;
// Elements of a class that stores no bytes cost nothing in the stream, so their count cannot be
// checked against it; this many are accepted.
constexpr uint32_t kMaxElementsWithoutBytes = 65536;

enum class ElementHandler
{
    kNone,
    kByte,
    kInt,
    kFloat,
    kString,
    kValue,
    kRectOffset,
    kStyle,
    kReference,
    kNested,
};

// One array transfer: where the elements are and how they are handled.
struct ManagedArrayField
{
    MonoArray* array = nullptr;
    MonoObject* holder = nullptr;      // the object whose field holds the array (the list for a list)
    MonoClass* elementClass = nullptr;
    MonoClassField* field = nullptr;
    int32_t* countSource = nullptr;    // a list's size; null for a plain array
    ElementHandler handler = ElementHandler::kNone;
    EngineValueKind valueKind = EngineValueKind::kNone;
    uint32_t metaFlags = 0;
    int32_t depth = 0;                 // for nested-class elements: the elements' walk depth
};

MonoArray* CurrentArray(const ManagedArrayField& array)
{
    if (array.holder == nullptr || array.field == nullptr)
        return nullptr;
    return reinterpret_cast<MonoArray*>(GetReferenceField(array.holder, array.field));
}

// The elements to write or remap: a list's size (never beyond its item array) or the array's length.
int32_t CountToTransfer(const ManagedArrayField& array)
{
    const int32_t length = array.array != nullptr ? int32_t(mono_array_length(array.array)) : 0;
    if (array.countSource == nullptr)
        return length;
    const int32_t size = *array.countSource;
    return size < 0 ? 0 : (size > length ? length : size);
}

// Stores array into the field (a list's item array) and sets a list's size to count.
void StoreArray(const ManagedArrayField& array, MonoArray* stored, int32_t count)
{
    if (array.holder == nullptr)
        return;
    SetReferenceField(array.holder, array.field, reinterpret_cast<MonoObject*>(stored));
    if (array.countSource != nullptr)
        *array.countSource = count;
}

MonoObject* ArrayElement(MonoArray* array, int32_t index) { return mono_array_get(array, MonoObject*, index); }
void SetArrayElement(MonoArray* array, int32_t index, MonoObject* value) { mono_array_setref(array, index, value); }
char* ArrayData(MonoArray* array, int elementSize) { return mono_array_addr_with_size(array, elementSize, 0); }

MonoObject* NewConstructedObject(MonoClass* klass)
{
    MonoObject* object = NewManagedObject(klass);
    CallDefaultConstructorLogged(object);
    return object;
}

bool IsGenericParameter(MonoClass* klass)
{
    const int code = mono_type_get_type(mono_class_get_type(klass));
    return code == MONO_TYPE_VAR || code == MONO_TYPE_MVAR;
}

// A nested-class element class: [Serializable], concrete, no interface or generic parameter, of a
// loaded script assembly.
bool PrepareNestedArrayField(MonoClass* elementClass, int32_t holderDepth, ManagedArrayField& array)
{
    const uint32_t flags = mono_class_get_flags(elementClass);
    if ((flags & MONO_TYPE_ATTR_ABSTRACT) != 0 || (flags & MONO_TYPE_ATTR_INTERFACE) != 0 || IsGenericParameter(elementClass))
        return false;
    if (!IsSerializableNestedClass(elementClass))
        return false;
    array.elementClass = elementClass;
    array.depth = holderDepth + 1;
    return true;
}

ManagedFieldWalk ElementWalk(const ManagedArrayField& array, const ManagedFieldWalk& holderWalk, MonoObject* element)
{
    ManagedFieldWalk walk;
    walk.instance = element;
    walk.klass = array.elementClass;
    walk.serializePrivate = ClassHasSerializePrivateVariables(array.elementClass) ? 1 : 0;
    walk.classes = holderWalk.classes;
    walk.depth = array.depth;
    return walk;
}

// Picks the element handler; false when the field is skipped.
bool ChooseElementHandler(const WellKnownScriptClasses& classes, MonoClass* elementClass, int elementCode, const char* fieldName,
                          int32_t holderDepth, ManagedArrayField& array)
{
    switch (elementCode)
    {
        case MONO_TYPE_U1: array.handler = ElementHandler::kByte; return true;
        case MONO_TYPE_I4: array.handler = ElementHandler::kInt; return true;
        case MONO_TYPE_R4: array.handler = ElementHandler::kFloat; return true;
        case MONO_TYPE_STRING: array.handler = ElementHandler::kString; return true;
        default: break;
    }
    const EngineValueKind kind = ClassifyEngineValueType(classes, elementClass, false);
    if (kind != EngineValueKind::kNone)
    {
        array.handler = ElementHandler::kValue;
        array.valueKind = kind;
        return true;
    }
    if (elementCode == MONO_TYPE_BOOLEAN)
    {
        array.handler = ElementHandler::kByte;
        array.metaFlags |= kByteHoldsBoolFlag;
        return true;
    }
    if (elementClass == classes.rectOffset && classes.rectOffset != nullptr)
    {
        array.handler = ElementHandler::kRectOffset;
        return true;
    }
    if (elementClass == classes.guiStyle && classes.guiStyle != nullptr)
    {
        array.handler = ElementHandler::kStyle;
        return true;
    }
    if (elementCode == MONO_TYPE_VALUETYPE && mono_class_is_enum(elementClass))
    {
        MonoType* underlying = mono_class_enum_basetype(elementClass);
        const int code = underlying != nullptr ? mono_type_get_type(underlying) : 0;
        if (code == MONO_TYPE_U1)
            array.handler = ElementHandler::kByte;
        else if (code == MONO_TYPE_I4)
            array.handler = ElementHandler::kInt;
        else
        {
            LogUnsupportedEnumType(fieldName, __LINE__);
            return false;
        }
        return true;
    }
    if (IsEngineObjectReferenceClass(classes, elementClass))
    {
        array.handler = ElementHandler::kReference;
        return true;
    }
    if (elementCode == MONO_TYPE_CLASS)
    {
        if (holderDepth >= kMaxManagedFieldDepth)
            return false;
        if (!PrepareNestedArrayField(elementClass, holderDepth, array))
            return false;
        array.handler = ElementHandler::kNested;
        return true;
    }
    return false;
}

// Bytes of one element of the fixed-size handlers, in memory and in the stream alike.
int FixedElementSize(const ManagedArrayField& array)
{
    switch (array.handler)
    {
        case ElementHandler::kByte: return 1;
        case ElementHandler::kInt: return 4;
        case ElementHandler::kFloat: return 4;
        case ElementHandler::kValue: return EngineValueSize(array.valueKind);
        default: return 0;
    }
}

// The prototype type tree of an element class (no instance), for the bytes its elements need.
int32_t NestedElementByteSize(const ManagedArrayField& array, const ManagedFieldWalk& holderWalk)
{
    TypeTree prototype;
    TypeTreeTransfer transfer(prototype, 0, nullptr, 0);
    transfer.BeginNode("Base", "Generic Mono", nullptr, 0);
    TransferManagedFields(ElementWalk(array, holderWalk, nullptr), transfer);
    transfer.EndNode();
    return prototype.m_ByteSize;
}

// ---------------------------------------------------------------------------------------------
// Type tree.

void DescribeArray(TypeTreeTransfer& transfer, const ManagedArrayField& array, const ManagedFieldWalk& holderWalk, const char* fieldName)
{
    if (array.handler == ElementHandler::kNested)
    {
        transfer.BeginNode(fieldName, mono_class_get_name(array.elementClass), array.array, array.metaFlags);
        transfer.BeginArrayNode("Array", "Array", array.countSource, 0);
        transfer.BeginNode("data", "Generic Mono", nullptr, 0);
        TransferManagedFields(ElementWalk(array, holderWalk, nullptr), transfer);
        transfer.EndNode();
        transfer.EndArrayNode();
        transfer.EndNode();
        return;
    }

    transfer.BeginNode(fieldName, "vector", array.array, array.metaFlags);
    transfer.BeginArrayNode("Array", "Array", array.countSource, 0);
    switch (array.handler)
    {
        case ElementHandler::kByte:
        {
            uint8_t scratch = 0;
            transfer.TransferWithTypeString(scratch, "data", "UInt8", 0);
            break;
        }
        case ElementHandler::kInt:
        {
            int32_t scratch = 0;
            transfer.TransferWithTypeString(scratch, "data", "int", 0);
            break;
        }
        case ElementHandler::kFloat:
        {
            float scratch = 0.0f;
            transfer.TransferWithTypeString(scratch, "data", "float", 0);
            break;
        }
        case ElementHandler::kString:
        {
            std::string scratch;
            transfer.Transfer(scratch, "data");
            break;
        }
        case ElementHandler::kValue:
        {
            alignas(16) uint8_t scratch[64] = {};
            TransferEngineValue(transfer, array.valueKind, scratch, "data", 0);
            break;
        }
        case ElementHandler::kRectOffset:
        {
            RectOffset scratch;
            transfer.BeginNode("data", "RectOffset", &scratch, 0);
            TransferRectOffsetTypeTree(scratch, transfer);
            transfer.EndNode();
            break;
        }
        case ElementHandler::kStyle:
        {
            GUIStyle scratch;
            transfer.BeginNode("data", "GUIStyle", &scratch, 0);
            TransferGUIStyleTypeTree(scratch, transfer);
            transfer.EndNode();
            break;
        }
        case ElementHandler::kReference:
        {
            int32_t scratch = 0;
            const std::string typeName = ManagedPPtrTypeName(array.elementClass);
            TransferInstanceIDPPtr(transfer, scratch, "data", typeName.c_str(), 0);
            break;
        }
        default: break;
    }
    transfer.EndArrayNode();
    if (array.handler == ElementHandler::kByte)
        transfer.AlignNode();
    transfer.EndNode();
}

// ---------------------------------------------------------------------------------------------
// Write.

void WriteArray(BinaryWriteTransfer& transfer, ManagedArrayField& array, const ManagedFieldWalk& holderWalk)
{
    const int32_t count = CountToTransfer(array);
    transfer.WriteInt32(count);
    switch (array.handler)
    {
        case ElementHandler::kByte:
        case ElementHandler::kInt:
        case ElementHandler::kFloat:
        case ElementHandler::kValue:
        {
            const int size = FixedElementSize(array);
            if (array.handler == ElementHandler::kValue && array.valueKind == EngineValueKind::kMatrix4x4)
            {
                for (int32_t i = 0; i < count; ++i)
                    TransferEngineValue(transfer, array.valueKind, ArrayData(array.array, size) + size_t(i) * size, "data", 0);
            }
            else if (count > 0)
                transfer.WriteBytes(ArrayData(array.array, size), size_t(count) * size);
            if (array.handler == ElementHandler::kByte)
                transfer.Align();
            break;
        }
        case ElementHandler::kString:
            for (int32_t i = 0; i < count; ++i)
            {
                std::string text = ManagedStringToStdString(reinterpret_cast<MonoString*>(ArrayElement(array.array, i)));
                transfer.TransferString(text);
            }
            break;
        case ElementHandler::kRectOffset:
            for (int32_t i = 0; i < count; ++i)
            {
                const RectOffset* record = static_cast<const RectOffset*>(ManagedRecordPointer(ArrayElement(array.array, i)));
                RectOffset value = record != nullptr ? *record : RectOffset();
                TransferRectOffsetWrite(value, transfer);
            }
            break;
        case ElementHandler::kStyle:
            for (int32_t i = 0; i < count; ++i)
            {
                const GUIStyle* record = static_cast<const GUIStyle*>(ManagedRecordPointer(ArrayElement(array.array, i)));
                GUIStyle value;
                if (record != nullptr)
                    GUIStyleAssign(value, *record);
                TransferGUIStyleWrite(value, transfer);
            }
            break;
        case ElementHandler::kReference:
            for (int32_t i = 0; i < count; ++i)
            {
                int32_t instanceID = ManagedWrapperInstanceID(ArrayElement(array.array, i));
                transfer.TransferPPtr(instanceID);
            }
            break;
        case ElementHandler::kNested:
            for (int32_t i = 0; i < count; ++i)
            {
                MonoObject* element = ArrayElement(array.array, i);
                if (element == nullptr)
                {
                    element = NewConstructedObject(array.elementClass);
                    SetArrayElement(array.array, i, element);
                }
                TransferManagedFields(ElementWalk(array, holderWalk, element), transfer);
            }
            break;
        case ElementHandler::kNone: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Read.

// The nested-class array's count, checked against the bytes left: elements take at least the
// fixed bytes of their class (4 for one with a variable part), and a class that stores nothing
// is accepted up to a bound.
bool ReadNestedCount(BinaryReadTransfer& transfer, const ManagedArrayField& array, const ManagedFieldWalk& holderWalk, uint32_t& count)
{
    int32_t stored = 0;
    transfer.ReadInt32(stored);
    count = uint32_t(stored);
    CacheCursorReader& cache = transfer.GetCache();
    const uint64_t left = cache.RangeEnd() > cache.Position() ? cache.RangeEnd() - cache.Position() : 0;
    if (uint64_t(count) * 4 <= left)
        return true;
    const int32_t elementBytes = NestedElementByteSize(array, holderWalk);
    const uint64_t minimum = elementBytes < 0 ? 4 : uint64_t(elementBytes);
    if (minimum == 0 ? count <= kMaxElementsWithoutBytes : uint64_t(count) * minimum <= left)
        return true;
    cache.CheckAvailable(uint64_t(count) * (minimum == 0 ? 1 : minimum));
    count = 0;
    return false;
}

void ReadNestedArray(BinaryReadTransfer& transfer, ManagedArrayField& array, const ManagedFieldWalk& holderWalk)
{
    uint32_t count = 0;
    ReadNestedCount(transfer, array, holderWalk, count);
    const int32_t length = array.array != nullptr ? int32_t(mono_array_length(array.array)) : 0;
    bool reuse;
    if (array.countSource == nullptr)
        reuse = array.array != nullptr && uint32_t(length) == count;
    else
        reuse = array.array != nullptr && uint32_t(length) >= count && *array.countSource >= 0 && uint32_t(*array.countSource) <= count;
    MonoArray* elements = array.array;
    if (!reuse)
    {
        elements = NewManagedArray(array.elementClass, int(count));
        if (elements == nullptr)
            return;
        SetReferenceField(array.holder, array.field, reinterpret_cast<MonoObject*>(elements));
    }
    if (array.countSource != nullptr)
        *array.countSource = int32_t(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        MonoObject* element = ArrayElement(elements, int32_t(i));
        if (element == nullptr)
        {
            element = NewConstructedObject(array.elementClass);
            SetArrayElement(elements, int32_t(i), element);
        }
        TransferManagedFields(ElementWalk(array, holderWalk, element), transfer);
    }
}

void ReadArray(BinaryReadTransfer& transfer, ManagedArrayField& array, const ManagedFieldWalk& holderWalk)
{
    // Contents kept in a resource image stand as (size, offset) in the stream; managed fields
    // take nothing from an image: a staged array becomes empty, a nested-class array stays.
    CacheCursorReader& cache = transfer.GetCache();
    if (cache.ActiveResourceImage() != nullptr)
    {
        int32_t size = 0, offset = 0;
        transfer.ReadInt32(size);
        transfer.ReadInt32(offset);
        cache.DeactivateResourceImage();
        if (array.handler != ElementHandler::kNested)
            StoreArray(array, NewManagedArray(array.elementClass, 0), 0);
        return;
    }
    if (array.handler == ElementHandler::kNested)
    {
        ReadNestedArray(transfer, array, holderWalk);
        return;
    }

    uint32_t count = 0;
    MonoArray* elements = nullptr;
    switch (array.handler)
    {
        case ElementHandler::kByte:
        case ElementHandler::kInt:
        case ElementHandler::kFloat:
        case ElementHandler::kValue:
        {
            const int size = FixedElementSize(array);
            transfer.ReadCount(count, uint32_t(size));
            elements = NewManagedArray(array.elementClass, int(count));
            if (elements == nullptr)
                return;
            char* data = ArrayData(elements, size);
            if (array.handler == ElementHandler::kValue && array.valueKind == EngineValueKind::kMatrix4x4)
            {
                for (uint32_t i = 0; i < count; ++i)
                    TransferEngineValue(transfer, array.valueKind, data + size_t(i) * size, "data", 0);
            }
            else if (count > 0)
                transfer.ReadBytes(data, size_t(count) * size);
            if (array.handler == ElementHandler::kByte)
                transfer.Align();
            break;
        }
        case ElementHandler::kString:
        {
            transfer.ReadCount(count, 4);
            std::vector<std::string> staging(count);
            for (std::string& text : staging)
                transfer.TransferString(text);
            elements = NewManagedArray(array.elementClass, int(count));
            if (elements == nullptr)
                return;
            for (uint32_t i = 0; i < count; ++i)
                SetArrayElement(elements, int32_t(i), reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(staging[i])));
            break;
        }
        case ElementHandler::kRectOffset:
        {
            transfer.ReadCount(count, sizeof(int32_t) * 4);
            std::vector<RectOffset> staging(count);
            for (RectOffset& value : staging)
                TransferRectOffsetRead(value, transfer);
            elements = NewManagedArray(array.elementClass, int(count));
            if (elements == nullptr)
                return;
            for (uint32_t i = 0; i < count; ++i)
            {
                MonoObject* element = NewConstructedObject(array.elementClass);
                SetArrayElement(elements, int32_t(i), element);
                if (RectOffset* record = static_cast<RectOffset*>(ManagedRecordPointer(element)))
                    *record = staging[i];
            }
            break;
        }
        case ElementHandler::kStyle:
        {
            transfer.ReadCount(count, kMinimumStyleBytes);
            std::vector<GUIStyle> staging(count);
            for (GUIStyle& value : staging)
                TransferGUIStyleRead(value, transfer);
            elements = NewManagedArray(array.elementClass, int(count));
            if (elements == nullptr)
                return;
            for (uint32_t i = 0; i < count; ++i)
            {
                MonoObject* element = NewConstructedObject(array.elementClass);
                SetArrayElement(elements, int32_t(i), element);
                if (GUIStyle* record = static_cast<GUIStyle*>(ManagedRecordPointer(element)))
                    GUIStyleAssign(*record, staging[i]);
            }
            break;
        }
        case ElementHandler::kReference:
        {
            transfer.ReadCount(count, 8);
            std::vector<int32_t> staging(count);
            for (int32_t& instanceID : staging)
                transfer.TransferPPtr(instanceID);
            elements = NewManagedArray(array.elementClass, int(count));
            if (elements == nullptr)
                return;
            const bool threadedRead = transfer.HasOption(kTransferThreadedLoad);
            for (uint32_t i = 0; i < count; ++i)
                SetArrayElement(elements, int32_t(i), ReferenceToFieldValue(staging[i], array.elementClass, threadedRead));
            break;
        }
        default: return;
    }
    StoreArray(array, elements, int32_t(count));
}

// ---------------------------------------------------------------------------------------------
// Remap.

// The array to write remapped elements back into: the field's own, or a new one of count
// elements when it holds none.
MonoArray* ArrayForWriteBack(const ManagedArrayField& array, int32_t count)
{
    return array.array != nullptr ? array.array : NewManagedArray(array.elementClass, count);
}

void RemapArray(PPtrRemapTransfer& transfer, ManagedArrayField& array, const ManagedFieldWalk& holderWalk)
{
    const int32_t count = CountToTransfer(array);
    switch (array.handler)
    {
        case ElementHandler::kReference:
        {
            std::vector<int32_t> staging(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i)
                staging[size_t(i)] = ManagedWrapperInstanceID(ArrayElement(array.array, i));
            transfer.PushFlags(array.metaFlags);
            for (int32_t& instanceID : staging)
                transfer.TransferPPtr(instanceID);
            transfer.PopFlags();
            if (!transfer.IsWriteBack())
                return;
            MonoArray* elements = ArrayForWriteBack(array, count);
            if (elements == nullptr)
                return;
            const bool threadedRead = transfer.HasOption(kTransferThreadedLoad);
            for (int32_t i = 0; i < count; ++i)
                SetArrayElement(elements, i, ReferenceToFieldValue(staging[size_t(i)], array.elementClass, threadedRead));
            StoreArray(array, elements, count);
            return;
        }
        case ElementHandler::kRectOffset:
        {
            if (!transfer.IsWriteBack())
                return;
            std::vector<RectOffset> staging(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i)
            {
                if (const RectOffset* record = static_cast<const RectOffset*>(ManagedRecordPointer(ArrayElement(array.array, i))))
                    staging[size_t(i)] = *record;
            }
            MonoArray* elements = ArrayForWriteBack(array, count);
            if (elements == nullptr)
                return;
            for (int32_t i = 0; i < count; ++i)
            {
                MonoObject* element = ArrayElement(elements, i);
                if (element == nullptr)
                {
                    element = NewConstructedObject(array.elementClass);
                    SetArrayElement(elements, i, element);
                }
                if (RectOffset* record = static_cast<RectOffset*>(ManagedRecordPointer(element)))
                    *record = staging[size_t(i)];
            }
            StoreArray(array, elements, count);
            return;
        }
        case ElementHandler::kStyle:
        {
            std::vector<GUIStyle> staging(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i)
            {
                if (const GUIStyle* record = static_cast<const GUIStyle*>(ManagedRecordPointer(ArrayElement(array.array, i))))
                    GUIStyleAssign(staging[size_t(i)], *record);
            }
            transfer.PushFlags(array.metaFlags);
            for (GUIStyle& style : staging)
                TransferGUIStyleRemap(style, transfer);
            transfer.PopFlags();
            if (!transfer.IsWriteBack())
                return;
            MonoArray* elements = ArrayForWriteBack(array, count);
            if (elements == nullptr)
                return;
            for (int32_t i = 0; i < count; ++i)
            {
                MonoObject* element = ArrayElement(elements, i);
                if (element == nullptr)
                {
                    element = NewConstructedObject(array.elementClass);
                    SetArrayElement(elements, i, element);
                }
                if (GUIStyle* record = static_cast<GUIStyle*>(ManagedRecordPointer(element)))
                    GUIStyleAssign(*record, staging[size_t(i)]);
            }
            StoreArray(array, elements, count);
            return;
        }
        case ElementHandler::kNested:
            for (int32_t i = 0; i < count; ++i)
            {
                MonoObject* element = ArrayElement(array.array, i);
                if (element == nullptr)
                {
                    element = NewConstructedObject(array.elementClass);
                    SetArrayElement(array.array, i, element);
                }
                TransferManagedFields(ElementWalk(array, holderWalk, element), transfer);
            }
            return;
        default: return;
    }
}

// ---------------------------------------------------------------------------------------------

template<class TransferFunction>
void TransferArrayFieldOfKind(MonoObject* holder, MonoClassField* field, const char* fieldName, const ManagedFieldWalk& walk,
                              TransferFunction& transfer, MonoType* fieldType, int elementTypeCode, uint32_t metaFlags)
{
    if (walk.classes == nullptr)
        return;
    ManagedArrayField array;
    array.field = field;
    array.holder = holder;
    array.metaFlags = metaFlags;
    int elementCode = 0;
    if (!ResolveManagedArrayField(elementTypeCode, fieldType, holder != nullptr, array.field, array.holder, array.elementClass, elementCode,
                                  array.countSource))
        return;
    if (array.elementClass == nullptr || !ChooseElementHandler(*walk.classes, array.elementClass, elementCode, fieldName, walk.depth, array))
        return;
    array.array = CurrentArray(array);

    if constexpr (TransferFunction::IsTypeTreeTransfer())
        DescribeArray(transfer, array, walk, fieldName);
    else if constexpr (TransferFunction::IsWriting())
        WriteArray(transfer, array, walk);
    else if constexpr (TransferFunction::IsReading())
        ReadArray(transfer, array, walk);
    else
        RemapArray(transfer, array, walk);

    // A list made for a null field is kept only once its elements have been handled.
    if (array.countSource != nullptr && holder != nullptr && array.holder != nullptr)
        SetReferenceField(holder, field, array.holder);
}
}

bool ResolveManagedArrayField(int elementTypeCode, MonoType* fieldType, bool createList, MonoClassField*& field, MonoObject*& holder,
                              MonoClass*& elementClass, int& elementClassTypeCode, int32_t*& countSource)
{
    countSource = nullptr;
    if (elementTypeCode == MONO_TYPE_SZARRAY)
        elementClass = mono_class_get_element_class(mono_class_from_mono_type(fieldType));
    else if (elementTypeCode == MONO_TYPE_GENERICINST)
    {
        MonoClassField* itemsField = ListItemsField(elementTypeCode, fieldType);
        if (itemsField == nullptr)
            return false;
        MonoClass* listClass = mono_class_from_mono_type(fieldType);
        // The size's place follows the host's layout, which need not put it right after the items.
        MonoClassField* sizeField = mono_class_get_field_from_name(listClass, "_size");
        if (sizeField == nullptr || mono_type_get_type(mono_field_get_type(sizeField)) != MONO_TYPE_I4)
            return false;
        MonoObject* list = holder != nullptr ? GetReferenceField(holder, field) : nullptr;
        if (list == nullptr && holder != nullptr && createList)
            list = NewConstructedObject(listClass);
        holder = list;
        field = itemsField;
        countSource = list != nullptr ? static_cast<int32_t*>(FieldAddress(list, sizeField)) : nullptr;
        elementClass = mono_class_get_element_class(mono_class_from_mono_type(mono_field_get_type(itemsField)));
    }
    else
        return false;
    if (elementClass == nullptr)
        return false;
    elementClassTypeCode = mono_type_get_type(mono_class_get_type(elementClass));
    return true;
}

void TransferManagedArrayField(MonoObject* holder, MonoClassField* field, const char* fieldName, const ManagedFieldWalk& walk,
                               BinaryReadTransfer& transfer, MonoType* fieldType, int elementTypeCode, uint32_t metaFlags)
{
    TransferArrayFieldOfKind(holder, field, fieldName, walk, transfer, fieldType, elementTypeCode, metaFlags);
}
void TransferManagedArrayField(MonoObject* holder, MonoClassField* field, const char* fieldName, const ManagedFieldWalk& walk,
                               BinaryWriteTransfer& transfer, MonoType* fieldType, int elementTypeCode, uint32_t metaFlags)
{
    TransferArrayFieldOfKind(holder, field, fieldName, walk, transfer, fieldType, elementTypeCode, metaFlags);
}
void TransferManagedArrayField(MonoObject* holder, MonoClassField* field, const char* fieldName, const ManagedFieldWalk& walk,
                               TypeTreeTransfer& transfer, MonoType* fieldType, int elementTypeCode, uint32_t metaFlags)
{
    TransferArrayFieldOfKind(holder, field, fieldName, walk, transfer, fieldType, elementTypeCode, metaFlags);
}
void TransferManagedArrayField(MonoObject* holder, MonoClassField* field, const char* fieldName, const ManagedFieldWalk& walk,
                               PPtrRemapTransfer& transfer, MonoType* fieldType, int elementTypeCode, uint32_t metaFlags)
{
    TransferArrayFieldOfKind(holder, field, fieldName, walk, transfer, fieldType, elementTypeCode, metaFlags);
}
