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
// One transfer for every direction. A transfer function reads, writes, describes (type tree) or
// remaps; each kind of element is written once below, and the direction picks its steps.

// The node around the elements of a vector (every kind but nested classes); byte elements end
// aligned.
template<class TransferFunction>
void BeginVectorNode(TransferFunction& transfer, const ManagedArrayField& array, const char* fieldName)
{
    transfer.BeginNode(fieldName, "vector", array.array, array.metaFlags);
    transfer.BeginArrayNode("Array", "Array", array.countSource, 0);
}

template<class TransferFunction>
void EndVectorNode(TransferFunction& transfer, const ManagedArrayField& array)
{
    transfer.EndArrayNode();
    if (array.handler == ElementHandler::kByte)
        transfer.AlignNode();
    transfer.EndNode();
}

void TransferElementBytes(BinaryReadTransfer& transfer, char* data, size_t size) { transfer.ReadBytes(data, size); }
void TransferElementBytes(BinaryWriteTransfer& transfer, char* data, size_t size) { transfer.WriteBytes(data, size); }

// Bytes, ints, floats, enumerations over them and engine value types: the array's memory is the
// stream's bytes (a matrix goes value by value). They hold no references: a remap leaves them.
template<class TransferFunction>
void TransferFixedElements(TransferFunction& transfer, ManagedArrayField& array, const char* fieldName)
{
    const int size = FixedElementSize(array);
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        BeginVectorNode(transfer, array, fieldName);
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
            default:
            {
                alignas(16) uint8_t scratch[64] = {};
                TransferEngineValue(transfer, array.valueKind, scratch, "data", 0);
                break;
            }
        }
        EndVectorNode(transfer, array);
    }
    else if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        uint32_t count = 0;
        MonoArray* elements = array.array;
        if constexpr (TransferFunction::IsReading())
        {
            transfer.ReadCount(count, uint32_t(size));
            elements = NewManagedArray(array.elementClass, int(count));
            if (elements == nullptr)
                return;
        }
        else
        {
            count = uint32_t(CountToTransfer(array));
            transfer.WriteInt32(int32_t(count));
        }
        if (count > 0)
        {
            char* data = ArrayData(elements, size);
            if (array.handler == ElementHandler::kValue && array.valueKind == EngineValueKind::kMatrix4x4)
            {
                for (uint32_t i = 0; i < count; ++i)
                    TransferEngineValue(transfer, array.valueKind, data + size_t(i) * size, "data", 0);
            }
            else
                TransferElementBytes(transfer, data, size_t(count) * size);
        }
        if (array.handler == ElementHandler::kByte)
            transfer.Align();
        if constexpr (TransferFunction::IsReading())
            StoreArray(array, elements, int32_t(count));
    }
}

// The element kinds staged through native values: Get copies an element out of the managed
// array, Set puts a value into the array being filled, Transfer moves one value.
struct StringElements
{
    using Value = std::string;
    static constexpr uint32_t kMinimumBytes = 4;
    static constexpr bool kRemapped = false;  // no references

    static void Get(const ManagedArrayField&, MonoObject* element, Value& out) { out = ManagedStringToStdString(reinterpret_cast<MonoString*>(element)); }
    static void Set(const ManagedArrayField&, MonoArray* elements, int32_t index, Value& value, bool)
    {
        SetArrayElement(elements, index, reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(value)));
    }
    template<class TransferFunction>
    static void Transfer(TransferFunction& transfer, Value& value, const ManagedArrayField&)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
            transfer.Transfer(value, "data");
        else
            transfer.TransferString(value);
    }
};

// The managed element that holds a record, constructed where the array has none.
MonoObject* RecordElement(const ManagedArrayField& array, MonoArray* elements, int32_t index)
{
    MonoObject* element = ArrayElement(elements, index);
    if (element == nullptr)
    {
        element = NewConstructedObject(array.elementClass);
        SetArrayElement(elements, index, element);
    }
    return element;
}

void TransferRectOffset(TypeTreeTransfer& transfer, RectOffset& value)
{
    transfer.BeginNode("data", "RectOffset", &value, 0);
    TransferRectOffsetTypeTree(value, transfer);
    transfer.EndNode();
}
void TransferRectOffset(BinaryReadTransfer& transfer, RectOffset& value) { TransferRectOffsetRead(value, transfer); }
void TransferRectOffset(BinaryWriteTransfer& transfer, RectOffset& value) { TransferRectOffsetWrite(value, transfer); }
// Offsets hold no references; a remap that writes back still gives every element its record.
void TransferRectOffset(PPtrRemapTransfer&, RectOffset&) {}

struct RectOffsetElements
{
    using Value = RectOffset;
    static constexpr uint32_t kMinimumBytes = sizeof(int32_t) * 4;
    static constexpr bool kRemapped = true;

    static void Get(const ManagedArrayField&, MonoObject* element, Value& out)
    {
        const RectOffset* record = static_cast<const RectOffset*>(ManagedRecordPointer(element));
        out = record != nullptr ? *record : RectOffset();
    }
    static void Set(const ManagedArrayField& array, MonoArray* elements, int32_t index, Value& value, bool)
    {
        if (RectOffset* record = static_cast<RectOffset*>(ManagedRecordPointer(RecordElement(array, elements, index))))
            *record = value;
    }
    template<class TransferFunction>
    static void Transfer(TransferFunction& transfer, Value& value, const ManagedArrayField&)
    {
        TransferRectOffset(transfer, value);
    }
};

void TransferStyle(TypeTreeTransfer& transfer, GUIStyle& value)
{
    transfer.BeginNode("data", "GUIStyle", &value, 0);
    TransferGUIStyleTypeTree(value, transfer);
    transfer.EndNode();
}
void TransferStyle(BinaryReadTransfer& transfer, GUIStyle& value) { TransferGUIStyleRead(value, transfer); }
void TransferStyle(BinaryWriteTransfer& transfer, GUIStyle& value) { TransferGUIStyleWrite(value, transfer); }
void TransferStyle(PPtrRemapTransfer& transfer, GUIStyle& value) { TransferGUIStyleRemap(value, transfer); }

struct StyleElements
{
    using Value = GUIStyle;
    static constexpr uint32_t kMinimumBytes = kMinimumStyleBytes;
    static constexpr bool kRemapped = true;

    static void Get(const ManagedArrayField&, MonoObject* element, Value& out)
    {
        if (const GUIStyle* record = static_cast<const GUIStyle*>(ManagedRecordPointer(element)))
            GUIStyleAssign(out, *record);
    }
    static void Set(const ManagedArrayField& array, MonoArray* elements, int32_t index, Value& value, bool)
    {
        if (GUIStyle* record = static_cast<GUIStyle*>(ManagedRecordPointer(RecordElement(array, elements, index))))
            GUIStyleAssign(*record, value);
    }
    template<class TransferFunction>
    static void Transfer(TransferFunction& transfer, Value& value, const ManagedArrayField&)
    {
        TransferStyle(transfer, value);
    }
};

// References to engine objects travel as instance IDs.
struct ReferenceElements
{
    using Value = int32_t;
    static constexpr uint32_t kMinimumBytes = 8;
    static constexpr bool kRemapped = true;

    static void Get(const ManagedArrayField&, MonoObject* element, Value& out) { out = ManagedWrapperInstanceID(element); }
    static void Set(const ManagedArrayField& array, MonoArray* elements, int32_t index, Value& value, bool threadedRead)
    {
        SetArrayElement(elements, index, ReferenceToFieldValue(value, array.elementClass, threadedRead));
    }
    template<class TransferFunction>
    static void Transfer(TransferFunction& transfer, Value& value, const ManagedArrayField& array)
    {
        if constexpr (TransferFunction::IsTypeTreeTransfer())
        {
            const std::string typeName = ManagedPPtrTypeName(array.elementClass);
            TransferInstanceIDPPtr(transfer, value, "data", typeName.c_str(), 0);
        }
        else
            transfer.TransferPPtr(value);
    }
};

// The array to write remapped elements back into: the field's own, or a new one of count
// elements when it holds none.
MonoArray* ArrayForWriteBack(const ManagedArrayField& array, int32_t count)
{
    return array.array != nullptr ? array.array : NewManagedArray(array.elementClass, count);
}

// Staged elements: the values are copied out of the managed array (write, remap) or read into a
// staging list before the new array is made (read, remap write-back), so that a count read from
// the data allocates nothing until the values are in.
template<class Elements, class TransferFunction>
void TransferStagedElements(TransferFunction& transfer, ManagedArrayField& array, const char* fieldName)
{
    using Value = typename Elements::Value;
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        BeginVectorNode(transfer, array, fieldName);
        Value scratch{};
        Elements::Transfer(transfer, scratch, array);
        EndVectorNode(transfer, array);
        return;
    }
    else
    {
        if constexpr (TransferFunction::IsRemapPPtrTransfer())
        {
            if (!Elements::kRemapped)
                return;
        }
        uint32_t count = 0;
        std::vector<Value> staging;
        if constexpr (TransferFunction::IsReading())
        {
            transfer.ReadCount(count, Elements::kMinimumBytes);
            staging.resize(count);
        }
        else
        {
            count = uint32_t(CountToTransfer(array));
            if constexpr (TransferFunction::IsWriting())
                transfer.WriteInt32(int32_t(count));
            staging.resize(count);
            for (uint32_t i = 0; i < count; ++i)
                Elements::Get(array, ArrayElement(array.array, int32_t(i)), staging[i]);
        }

        if constexpr (TransferFunction::IsRemapPPtrTransfer())
            transfer.PushFlags(array.metaFlags);
        for (Value& value : staging)
            Elements::Transfer(transfer, value, array);
        if constexpr (TransferFunction::IsRemapPPtrTransfer())
            transfer.PopFlags();

        if constexpr (TransferFunction::IsWriting())
            return;
        if constexpr (TransferFunction::IsRemapPPtrTransfer())
        {
            if (!transfer.IsWriteBack())
                return;
        }
        MonoArray* elements = TransferFunction::IsReading() ? NewManagedArray(array.elementClass, int(count)) : ArrayForWriteBack(array, int32_t(count));
        if (elements == nullptr)
            return;
        const bool threadedRead = transfer.HasOption(kTransferThreadedLoad);
        for (uint32_t i = 0; i < count; ++i)
            Elements::Set(array, elements, int32_t(i), staging[i], threadedRead);
        StoreArray(array, elements, int32_t(count));
    }
}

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

// Elements of a [Serializable] script class: each element's own fields, in place (null elements
// get a new constructed one).
template<class TransferFunction>
void TransferNestedElements(TransferFunction& transfer, ManagedArrayField& array, const ManagedFieldWalk& holderWalk, const char* fieldName)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.BeginNode(fieldName, mono_class_get_name(array.elementClass), array.array, array.metaFlags);
        transfer.BeginArrayNode("Array", "Array", array.countSource, 0);
        transfer.BeginNode("data", "Generic Mono", nullptr, 0);
        TransferManagedFields(ElementWalk(array, holderWalk, nullptr), transfer);
        transfer.EndNode();
        transfer.EndArrayNode();
        transfer.EndNode();
    }
    else if constexpr (TransferFunction::IsReading())
        ReadNestedArray(transfer, array, holderWalk);
    else
    {
        const int32_t count = CountToTransfer(array);
        if constexpr (TransferFunction::IsWriting())
            transfer.WriteInt32(count);
        for (int32_t i = 0; i < count; ++i)
            TransferManagedFields(ElementWalk(array, holderWalk, RecordElement(array, array.array, i)), transfer);
    }
}

// Contents kept in a resource image stand as (size, offset) in the stream; managed fields take
// nothing from an image: a staged array becomes empty, a nested-class array stays. True when the
// field was in an image.
bool SkipResourceImageArray(BinaryReadTransfer& transfer, const ManagedArrayField& array)
{
    CacheCursorReader& cache = transfer.GetCache();
    if (cache.ActiveResourceImage() == nullptr)
        return false;
    int32_t size = 0, offset = 0;
    transfer.ReadInt32(size);
    transfer.ReadInt32(offset);
    cache.DeactivateResourceImage();
    if (array.handler != ElementHandler::kNested)
        StoreArray(array, NewManagedArray(array.elementClass, 0), 0);
    return true;
}

template<class TransferFunction>
void TransferArray(TransferFunction& transfer, ManagedArrayField& array, const ManagedFieldWalk& holderWalk, const char* fieldName)
{
    if constexpr (TransferFunction::IsReading())
    {
        if (SkipResourceImageArray(transfer, array))
            return;
    }
    switch (array.handler)
    {
        case ElementHandler::kByte:
        case ElementHandler::kInt:
        case ElementHandler::kFloat:
        case ElementHandler::kValue: TransferFixedElements(transfer, array, fieldName); return;
        case ElementHandler::kString: TransferStagedElements<StringElements>(transfer, array, fieldName); return;
        case ElementHandler::kRectOffset: TransferStagedElements<RectOffsetElements>(transfer, array, fieldName); return;
        case ElementHandler::kStyle: TransferStagedElements<StyleElements>(transfer, array, fieldName); return;
        case ElementHandler::kReference: TransferStagedElements<ReferenceElements>(transfer, array, fieldName); return;
        case ElementHandler::kNested: TransferNestedElements(transfer, array, holderWalk, fieldName); return;
        case ElementHandler::kNone: return;
    }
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

template<class TransferFunction>
void TransferManagedArrayField(MonoObject* holder, MonoClassField* field, const char* fieldName, const ManagedFieldWalk& walk,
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

    TransferArray(transfer, array, walk, fieldName);

    // A list made for a null field is kept only once its elements have been handled.
    if (array.countSource != nullptr && holder != nullptr && array.holder != nullptr)
        SetReferenceField(holder, field, array.holder);
}

#define VEZER_INSTANTIATE_ARRAY_TRANSFER(TransferFunction) \
    template void TransferManagedArrayField<TransferFunction>(MonoObject*, MonoClassField*, const char*, const ManagedFieldWalk&, TransferFunction&, \
                                                              MonoType*, int, uint32_t);
VEZER_INSTANTIATE_ARRAY_TRANSFER(BinaryReadTransfer)
VEZER_INSTANTIATE_ARRAY_TRANSFER(BinaryWriteTransfer)
VEZER_INSTANTIATE_ARRAY_TRANSFER(TypeTreeTransfer)
VEZER_INSTANTIATE_ARRAY_TRANSFER(PPtrRemapTransfer)
#undef VEZER_INSTANTIATE_ARRAY_TRANSFER
