#include "Runtime/Mono/ScriptAssemblyScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <mono/metadata/opcodes.h>
#include <mono/metadata/tokentype.h>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"

namespace
{
constexpr const char* kAddComponent = "AddComponent";
constexpr const char* kGetTypeFromHandle = "GetTypeFromHandle";
// The first byte of a method instantiation's signature (the blob of a MethodSpec row).
constexpr uint8_t kMethodInstantiationSignature = 0x0A;

// The classes the image defines, in definition order; row 1 of the table is the module's own
// pseudo-class, which holds no script.
std::vector<MonoClass*> ImageClasses(MonoImage* image)
{
    std::vector<MonoClass*> classes;
    const int rows = mono_image_get_table_rows(image, MONO_TABLE_TYPEDEF);
    for (int row = 2; row <= rows; ++row)
        if (MonoClass* klass = mono_class_get(image, MONO_TOKEN_TYPE_DEF | uint32_t(row)))
            classes.push_back(klass);
    return classes;
}

std::string ClassFullName(MonoClass* klass)
{
    if (MonoClass* outer = mono_class_get_nesting_type(klass))
        return ClassFullName(outer) + "." + mono_class_get_name(klass);
    const char* nameSpace = mono_class_get_namespace(klass);
    return nameSpace[0] != '\0' ? std::string(nameSpace) + "." + mono_class_get_name(klass) : std::string(mono_class_get_name(klass));
}

// The source name that a compiler-made name stands for ("<Start>c__Iterator0", "<Start>m__0":
// "Start"); other names as they are.
std::string SourceName(const char* name)
{
    const char* close = name[0] == '<' ? std::strchr(name, '>') : nullptr;
    return close != nullptr && close > name + 1 ? std::string(name + 1, close) : std::string(name);
}

// "<class full name>.<method>" of the source: the code of a coroutine or a lambda lives in a
// compiler-made class or method named after the method that holds it.
std::string CallerName(MonoClass* klass, MonoMethod* method)
{
    const char* className = mono_class_get_name(klass);
    MonoClass* outer = mono_class_get_nesting_type(klass);
    if (outer != nullptr && className[0] == '<')
    {
        const std::string holder = SourceName(className);
        return ClassFullName(outer) + "." + (holder != className ? holder : SourceName(mono_method_get_name(method)));
    }
    return ClassFullName(klass) + "." + SourceName(mono_method_get_name(method));
}

ScriptClassNames NamesOf(const MonoManager& manager, MonoClass* klass)
{
    MonoImage* image = mono_class_get_image(klass);
    const int index = manager.GetImageIndex(image);
    std::string assembly = index >= 0 ? manager.GetAssemblyNames()[size_t(index)] : std::string(mono_image_get_name(image)) + ".dll";
    return {mono_class_get_name(klass), mono_class_get_namespace(klass), std::move(assembly)};
}

// The name that a method token of the image gives (a definition or a reference), read from its
// row without resolving the method; null for a token of another table or outside it.
const char* MethodTokenName(MonoImage* image, uint32_t token)
{
    const int table = int(mono_metadata_token_table(token));
    const uint32_t row = mono_metadata_token_index(token);
    int column = 0;
    if (table == MONO_TABLE_METHOD)
        column = MONO_METHOD_NAME;
    else if (table == MONO_TABLE_MEMBERREF)
        column = MONO_MEMBERREF_NAME;
    else
        return nullptr;
    if (row == 0 || row > uint32_t(mono_image_get_table_rows(image, table)))
        return nullptr;
    return mono_metadata_string_heap(image, mono_metadata_decode_row_col(mono_image_get_table_info(image, table), int(row - 1), column));
}

bool IsMethodNamed(MonoImage* image, uint32_t token, const char* name)
{
    const char* tokenName = MethodTokenName(image, token);
    return tokenName != nullptr && std::strcmp(tokenName, name) == 0;
}

// Whether the method token is one of GameObject's AddComponent overloads (or the generic one).
bool IsAddComponent(MonoImage* image, uint32_t token, MonoClass* gameObject)
{
    if (!IsMethodNamed(image, token, kAddComponent))
        return false;
    MonoMethod* method = mono_get_method(image, token, nullptr);
    return method != nullptr && mono_method_get_class(method) == gameObject;
}

// The class that a type token of the code names; null for a type spec (a generic parameter or an
// instantiation) and for a class the runtime cannot load.
MonoClass* NamedClass(MonoImage* image, uint32_t token)
{
    const int table = int(mono_metadata_token_table(token));
    if (table != MONO_TABLE_TYPEDEF && table != MONO_TABLE_TYPEREF)
        return nullptr;
    return mono_class_get(image, token);
}

// T of a MethodSpec token that instantiates GameObject.AddComponent<T>() with a class named in
// the code; null for any other method instance and for a T that is a generic parameter.
MonoClass* AddComponentTypeArgument(MonoImage* image, uint32_t token, MonoClass* gameObject)
{
    const uint32_t row = mono_metadata_token_index(token);
    if (row == 0 || row > uint32_t(mono_image_get_table_rows(image, MONO_TABLE_METHODSPEC)))
        return nullptr;
    uint32_t columns[MONO_METHODSPEC_SIZE];
    mono_metadata_decode_row(mono_image_get_table_info(image, MONO_TABLE_METHODSPEC), int(row - 1), columns, MONO_METHODSPEC_SIZE);
    const uint32_t method = columns[MONO_METHODSPEC_METHOD];
    const uint32_t methodTable =
        (method & MONO_METHODDEFORREF_MASK) == MONO_METHODDEFORREF_METHODDEF ? MONO_TOKEN_METHOD_DEF : MONO_TOKEN_MEMBER_REF;
    if (!IsAddComponent(image, methodTable | (method >> MONO_METHODDEFORREF_BITS), gameObject))
        return nullptr;
    // The signature tag, the argument count (AddComponent<T> has one), then the argument's type:
    // a class with its TypeDefOrRef index.
    const char* blob = mono_metadata_blob_heap(image, columns[MONO_METHODSPEC_SIGNATURE]);
    const uint32_t size = mono_metadata_decode_blob_size(blob, &blob);
    const char* end = blob + size;
    if (size < 3 || uint8_t(blob[0]) != kMethodInstantiationSignature || uint8_t(blob[1]) != 1 || uint8_t(blob[2]) != MONO_TYPE_CLASS)
        return nullptr;
    blob += 3;
    if (blob >= end)
        return nullptr;
    return NamedClass(image, mono_metadata_token_from_dor(mono_metadata_decode_value(blob, &blob)));
}

uint32_t ReadLittleEndian32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// The bytes of an instruction's operand after its opcode; the switch's are its count's (read at
// operand) and its targets'.
size_t OperandSize(int argument, const unsigned char* operand, const unsigned char* end)
{
    switch (argument)
    {
        case MonoInlineNone: return 0;
        case MonoShortInlineVar:
        case MonoShortInlineBrTarget:
        case MonoShortInlineI: return 1;
        case MonoInlineVar: return 2;
        case MonoInlineR:
        case MonoInlineI8: return 8;
        case MonoInlineSwitch: return end - operand < 4 ? 4 : 4 + 4 * size_t(ReadLittleEndian32(operand));
        default: return 4;
    }
}

// The classes that the method's code adds by GameObject.AddComponent<T>() or
// GameObject.AddComponent(typeof(T)), in code order. The typeof form is the three instructions
// the compilers emit: ldtoken T, call Type.GetTypeFromHandle, then the call of AddComponent(Type).
std::vector<MonoClass*> ClassesAddedByMethod(MonoImage* image, MonoMethod* method, MonoClass* gameObject)
{
    std::vector<MonoClass*> added;
    MonoMethodHeader* header = mono_method_get_header(method);
    if (header == nullptr)
        return added;
    uint32_t size = 0;
    uint32_t maxStack = 0;
    const unsigned char* ip = mono_method_header_get_code(header, &size, &maxStack);
    const unsigned char* const end = ip + size;
    // The class of a ldtoken, and how far its typeof form got: 1 after the ldtoken, 2 after the
    // conversion to its Type.
    MonoClass* typeOfClass = nullptr;
    int typeOfStep = 0;
    while (ip != nullptr && ip < end)
    {
        const MonoOpcodeEnum opcode = mono_opcode_value(&ip, end);
        if (opcode < 0 || opcode >= MONO_CEE_LAST)
            break;
        ++ip;  // past the opcode's last byte
        const size_t operandSize = OperandSize(mono_opcodes[opcode].argument, ip, end);
        if (size_t(end - ip) < operandSize)
            break;
        const uint32_t token = operandSize >= 4 ? ReadLittleEndian32(ip) : 0;
        ip += operandSize;

        int step = 0;
        if (opcode == MONO_CEE_LDTOKEN)
        {
            typeOfClass = NamedClass(image, token);
            step = typeOfClass != nullptr ? 1 : 0;
        }
        else if (opcode == MONO_CEE_CALL || opcode == MONO_CEE_CALLVIRT)
        {
            if (typeOfStep == 1 && opcode == MONO_CEE_CALL && IsMethodNamed(image, token, kGetTypeFromHandle))
                step = 2;
            else if (typeOfStep == 2 && IsAddComponent(image, token, gameObject))
                added.push_back(typeOfClass);
            else if (mono_metadata_token_table(token) == MONO_TABLE_METHODSPEC)
                if (MonoClass* klass = AddComponentTypeArgument(image, token, gameObject))
                    added.push_back(klass);
        }
        typeOfStep = step;
    }
    mono_metadata_free_mh(header);
    return added;
}
} // namespace

std::vector<ScriptClassNames> FindScriptClassesWithEngineAttribute(MonoManager& manager, const char* attributeName)
{
    std::vector<ScriptClassNames> marked;
    MonoClass* attribute = manager.FindEngineScriptClass(attributeName, true);
    if (attribute == nullptr)
        return marked;
    for (int index = 0; index < manager.GetScriptImageCount(); ++index)
    {
        MonoImage* image = manager.GetScriptImage(index);
        if (image == nullptr)
            continue;
        std::vector<ScriptClassNames> ofImage;
        for (MonoClass* klass : ImageClasses(image))
        {
            MonoCustomAttrInfo* attributes = mono_custom_attrs_from_class(klass);
            if (attributes == nullptr)
                continue;
            if (mono_custom_attrs_has_attr(attributes, attribute))
                ofImage.push_back(NamesOf(manager, klass));
            mono_custom_attrs_free(attributes);
        }
        std::sort(ofImage.begin(), ofImage.end(), [](const ScriptClassNames& a, const ScriptClassNames& b) { return a.FullName() < b.FullName(); });
        marked.insert(marked.end(), ofImage.begin(), ofImage.end());
    }
    return marked;
}

std::vector<AddComponentCall> FindAddComponentCalls(MonoManager& manager)
{
    std::vector<AddComponentCall> calls;
    MonoClass* gameObject = manager.FindEngineScriptClass("GameObject", true);
    MonoClass* monoBehaviour = manager.FindEngineScriptClass("MonoBehaviour", true);
    if (gameObject == nullptr || monoBehaviour == nullptr)
        return calls;
    // Assembly 0 is the engine's, 1 is never loaded.
    for (int index = 1; index < manager.GetScriptImageCount(); ++index)
    {
        MonoImage* image = manager.GetScriptImage(index);
        if (image == nullptr)
            continue;
        for (MonoClass* klass : ImageClasses(image))
        {
            void* iterator = nullptr;
            while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
                for (MonoClass* added : ClassesAddedByMethod(image, method, gameObject))
                    if (added != monoBehaviour && mono_class_is_subclass_of(added, monoBehaviour, false))
                        calls.push_back({NamesOf(manager, added), CallerName(klass, method)});
        }
    }
    return calls;
}
