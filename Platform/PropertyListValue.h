#pragma once

// A property-list value: what notification payloads and user-info dictionaries hold. A value is
// one of null, dictionary (string keys, in key order), array, string, data, date (seconds since
// 2001-01-01 00:00:00 UTC) or number; a number keeps its one-character type encoding ("c" boolean,
// "i" 32-bit, "q" 64-bit, "f" float, "d" double) as the platform's numbers do.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PropertyListValue
{
public:
    enum Kind
    {
        kNull,
        kDictionary,
        kArray,
        kString,
        kData,
        kDate,
        kNumber,
    };
    typedef std::map<std::string, PropertyListValue> Dictionary;
    typedef std::vector<PropertyListValue> Array;

    PropertyListValue() = default;
    static PropertyListValue MakeDictionary(Dictionary entries = Dictionary());
    static PropertyListValue MakeArray(Array items = Array());
    static PropertyListValue MakeString(const std::string& text);
    static PropertyListValue MakeData(const std::vector<uint8_t>& bytes);
    static PropertyListValue MakeDate(double secondsSince2001);
    static PropertyListValue MakeBool(bool value);
    static PropertyListValue MakeInt32(int32_t value);
    static PropertyListValue MakeInt64(int64_t value);
    static PropertyListValue MakeFloat(float value);
    static PropertyListValue MakeDouble(double value);

    Kind GetKind() const { return m_Kind; }
    bool IsNull() const { return m_Kind == kNull; }
    // Empty for a kind without entries or items.
    const Dictionary& GetDictionary() const;
    Dictionary& GetDictionary();
    const Array& GetArray() const;
    // Empty for a kind other than string.
    const std::string& GetString() const;
    const std::vector<uint8_t>& GetData() const { return m_Bytes; }
    double GetDate() const { return m_Double; }
    // The number's type encoding, empty for other kinds.
    const std::string& GetObjCType() const { return m_Text; }
    // A number (or date) read as each type; 0 for other kinds. Floating values are truncated toward
    // zero; integers read saturated at the type's range; not-a-number reads 0.
    bool GetBool() const { return GetInt64() != 0 || (m_Double != 0.0 && m_Kind == kNumber); }
    int32_t GetInt32() const;
    int64_t GetInt64() const;
    double GetDouble() const;

    // The dictionary's value of the key, null when absent or not a dictionary.
    const PropertyListValue* Find(const std::string& key) const;
    bool operator==(const PropertyListValue& other) const;

private:
    // A number with its type code ("c", "i", "q", "f", "d").
    static PropertyListValue MakeIntegerNumber(const char* typeCode, int64_t value);
    static PropertyListValue MakeFloatingNumber(const char* typeCode, double value);

    Kind m_Kind = kNull;
    std::string m_Text; // the string, or the number's type encoding
    std::vector<uint8_t> m_Bytes;
    int64_t m_Integer = 0;
    double m_Double = 0.0;
    bool m_IsFloating = false;
    std::shared_ptr<Dictionary> m_Dictionary;
    std::shared_ptr<Array> m_Array;
};
