/*
 * Moves text between UTF-8 and Mono's UTF-16 strings, and reads and makes managed arrays and boxed
 * values. Short ASCII text is narrowed or widened directly in both directions, while other text
 * goes through Mono's own conversions. Lengths and characters are read in place at the offsets
 * GetManagedLayout gives. The functions that make strings replace a null from Mono with the empty
 * string, so their callers need no null test.
 */
#include "Runtime/Scripting/ManagedStrings.h"

#include <cstring>

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Shaders/FastPropertyName.h"

namespace
{
// The fast path's limit, in units: longer texts (which may hold a NUL, where the runtime's copy
// stops) take the runtime's path.
constexpr int kAsciiFastPathUnits = 256;

// Mono allocates the UTF-8 buffer and it must go back through mono_free, so the text is copied out
// first. A failed conversion gives an empty text.
std::string RuntimeUtf8(MonoString* string)
{
    char* utf8 = mono_string_to_utf8(string);
    std::string text = utf8 != nullptr ? utf8 : "";
    mono_free(utf8);
    return text;
}
}

std::string ManagedStringToStdString(MonoString* string)
{
    if (string == nullptr)
        return std::string();
    // The length comes from the string object, so a short ASCII text keeps an embedded NUL: 'a',
    // NUL, 'b' gives three chars. An empty string also ends on this path.
    const int length = ManagedStringLength(string);
    const uint16_t* units = ManagedStringUnits(string);
    // Narrowed straight into the text: a copy out of a buffer costs more than the rest for short texts.
    if (length <= kAsciiFastPathUnits && Utf16IsAscii(units, length))
        return std::string(units, units + length);
    return RuntimeUtf8(string);
}

std::string ManagedStringToStdStringExport(MonoString* string) { return ManagedStringToStdString(string); }

int ManagedAsciiStringToBuffer(MonoString* string, char* buffer, int capacity)
{
    const int length = ManagedStringLength(string);
    // The capacity is tested before anything is written. The test for length 0 keeps a null string
    // from having its units read. After -1 for a text that is not ASCII, the buffer may already
    // hold the chars before the offending unit.
    if (length > capacity || (length > 0 && !AsciiUtf16ToChars(buffer, ManagedStringUnits(string), length)))
        return -1;
    return length;
}

int ManagedStringLength(MonoString* string)
{
    return string != nullptr ? ManagedField<int32_t>(reinterpret_cast<MonoObject*>(string), GetManagedLayout().stringLengthOffset) : 0;
}

MonoString* NewManagedString(const char* utf8)
{
    return NewManagedStringWithLength(utf8, utf8 != nullptr ? int(std::strlen(utf8)) : 0);
}

MonoString* NewManagedStringExport(const char* utf8) { return NewManagedString(utf8); }

MonoString* ManagedStringKeptOrNew(MonoString* kept, const char* utf8)
{
    // Only ASCII is compared unit by unit; any other text (whose UTF-16 length differs from its
    // byte count) is made anew. The bytes are walked once, against the kept units and up to their
    // end right after them, with no length taken first.
    if (kept != nullptr)
    {
        const char* bytes = utf8 != nullptr ? utf8 : "";
        const int length = ManagedStringLength(kept);
        const uint16_t* units = ManagedStringUnits(kept);
        int i = 0;
        // The order of the tests keeps both reads in bounds: the length guards the kept units, and
        // the NUL test stops the walk at the end of the bytes.
        while (i < length && bytes[i] != 0 && static_cast<unsigned char>(bytes[i]) < 128 && units[i] == static_cast<unsigned char>(bytes[i]))
            ++i;
        // Both texts must end together. Kept "ab" against "abc" stops at i = 2 with 'c' left over,
        // and kept "abc" against "ab" stops at i = 2 short of length 3; either way a new string is
        // made.
        if (i == length && bytes[i] == 0)
            return kept;
    }
    return NewManagedStringWithLength(utf8, utf8 != nullptr ? int(std::strlen(utf8)) : 0);
}

// The bytes need no terminator, as byteCount alone bounds the reads. A null pointer or a count of
// 0 or less gives the empty string.
MonoString* NewManagedStringWithLength(const char* utf8, int byteCount)
{
    MonoDomain* domain = mono_domain_get();
    if (utf8 == nullptr || byteCount <= 0)
        return mono_string_empty(domain);
    // ASCII (object names, keys) is widened straight into the new string: the runtime's path
    // converts into a heap buffer first and copies that, which costs more than the rest for short
    // texts. Any other byte takes the runtime's UTF-8 conversion.
    if (byteCount <= kAsciiFastPathUnits)
    {
        bool ascii = true;
        for (int i = 0; i < byteCount && ascii; ++i)
            ascii = static_cast<unsigned char>(utf8[i]) < 128;
        if (ascii)
        {
            // In ASCII each byte is one UTF-16 unit, so byteCount is also the string's length. If
            // this allocation gives null, control falls through to the runtime's path below.
            if (MonoString* string = mono_string_new_size(domain, byteCount))
            {
                // This address points into the managed object, and nothing in the loop allocates
                // or runs script code that could move it.
                mono_unichar2* units = mono_string_chars(string);
                for (int i = 0; i < byteCount; ++i)
                    units[i] = mono_unichar2(static_cast<unsigned char>(utf8[i]));
                return string;
            }
        }
    }
    MonoString* string = mono_string_new_len(domain, utf8, unsigned(byteCount));
    return string != nullptr ? string : mono_string_empty(domain);
}

MonoString* NewManagedStringWithLengthExport(const char* utf8, int byteCount) { return NewManagedStringWithLength(utf8, byteCount); }

MonoString* NewManagedStringFromUtf16(const uint16_t* units)
{
    MonoDomain* domain = mono_domain_get();
    // No count is passed, so the units must end with a zero unit, where Mono stops.
    MonoString* string = units != nullptr ? mono_string_from_utf16(const_cast<mono_unichar2*>(reinterpret_cast<const mono_unichar2*>(units))) : nullptr;
    return string != nullptr ? string : mono_string_empty(domain);
}

bool Utf16IsAscii(const uint16_t* units, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (units[i] >= 128)
            return false;
    }
    return true;
}

bool AsciiUtf16ToChars(char* destination, const uint16_t* units, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (units[i] >= 128)
            return false;
        destination[i] = char(units[i]);
    }
    return true;
}

void ConvertBackslashesToSlashes(std::string& text)
{
    for (char& c : text)
    {
        if (c == '\\')
            c = '/';
    }
}

// The array must not be null; the variant below answers 0 for null.
int ManagedArrayLength(MonoArray* array) { return int(mono_array_length(array)); }
int ManagedArrayLengthOrZero(MonoArray* array) { return array != nullptr ? ManagedArrayLength(array) : 0; }

MonoArray* StringVectorToManagedArray(const std::vector<std::string>& texts)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), texts.size());
    // The store goes through Mono's setter because the array holds references: the collector has
    // to be told of them, which a plain write would not do.
    for (size_t i = 0; i < texts.size(); ++i)
        mono_array_setref(array, i, NewManagedStringFromStdString(texts[i]));
    return array;
}

std::vector<std::string> ManagedArrayToStringVector(MonoArray* array)
{
    std::vector<std::string> texts;
    // A null array counts as length 0, so the loop does not touch it.
    const int count = ManagedArrayLengthOrZero(array);
    texts.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        texts.push_back(ManagedStringToStdString(*ManagedArrayElement<MonoString*>(array, i)));
    return texts;
}

MonoArray* NewManagedArrayOfRank(int length0, int length1, MonoClass* elementClass)
{
    // Mono reads one length for each dimension of the array class, so the entries here must match
    // the rank passed to mono_array_class_get.
    uintptr_t lengths[2] = {uintptr_t(length0), uintptr_t(length1)};
    return mono_array_new_full(mono_domain_get(), mono_array_class_get(elementClass, 2), lengths, nullptr);
}

MonoArray* NewManagedArrayOfRank(int length0, int length1, int length2, MonoClass* elementClass)
{
    uintptr_t lengths[3] = {uintptr_t(length0), uintptr_t(length1), uintptr_t(length2)};
    return mono_array_new_full(mono_domain_get(), mono_array_class_get(elementClass, 3), lengths, nullptr);
}

MonoArray* NewManagedArray(MonoClass* elementClass, int length)
{
    return mono_array_new(mono_domain_get(), elementClass, uintptr_t(length));
}

bool IsBoxedTrue(MonoObject* object)
{
    if (object == nullptr)
        return false;
    MonoClass* klass = mono_object_get_class(object);
    // The type is checked before the byte is read, so a boxed int 1 gives false and not true.
    if (mono_type_get_type(mono_class_get_type(klass)) != MONO_TYPE_BOOLEAN)
        return false;
    return ManagedField<uint8_t>(object, GetManagedLayout().boxedValueOffset) != 0;
}

// Mono copies the value into the new box, so passing the address of a parameter is enough.
MonoObject* BoxInt32(int32_t value) { return mono_value_box(mono_domain_get(), mono_get_int32_class(), &value); }
MonoObject* BoxSingle(float value) { return mono_value_box(mono_domain_get(), mono_get_single_class(), &value); }

MonoClass* ScriptClassOfType(MonoType* type) { return type != nullptr ? mono_class_from_mono_type(type) : nullptr; }

MonoClassField* ListItemsField(int elementTypeCode, MonoType* type)
{
    if (elementTypeCode != MONO_TYPE_GENERICINST || type == nullptr)
        return nullptr;
    MonoClass* klass = mono_class_from_mono_type(type);
    // The name alone is not enough: comparing the image rejects a class called List`1 from another
    // assembly.
    if (klass == nullptr || std::strcmp(mono_class_get_name(klass), "List`1") != 0 || mono_class_get_image(klass) != mono_get_corlib())
        return nullptr;
    // Each call advances the iterator by one field. The first result is dropped and the second
    // returned, which is null when the class has fewer than two fields.
    void* iterator = nullptr;
    mono_class_get_fields(klass, &iterator);
    return mono_class_get_fields(klass, &iterator);
}

int ManagedStringToPropertyID(MonoString* string)
{
    if (string == nullptr)
        return -1;
    // The temporary std::string lives until the end of the full expression, so the pointer stays
    // valid throughout Init. An empty string is still passed to Init; only null gives -1 here.
    return FastPropertyName().Init(ManagedStringToStdString(string).c_str());
}
