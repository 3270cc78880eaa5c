/*
 * Builds typed property-list values and reads them back with fixed fallbacks, so callers need not
 * test the kind first. The factories start from a null value and fill the fields of one kind; the
 * accessors here check the kind and otherwise give an empty container, null or zero. Copies of a
 * value share one dictionary or array through shared_ptr, and the mutable GetDictionary separates
 * them before a change.
 */
#include "Platform/PropertyListValue.h"

#include <cmath>
#include <cstdint>

namespace
{
// Accessors return references, so the fallback for a wrong kind has to outlive the call.
const PropertyListValue::Dictionary kEmptyDictionary;
const PropertyListValue::Array kEmptyArray;
const std::string kEmptyString;
} // namespace

PropertyListValue PropertyListValue::MakeDictionary(Dictionary entries)
{
    PropertyListValue v;
    v.m_Kind = kDictionary;
    v.m_Dictionary = std::make_shared<Dictionary>(std::move(entries));
    return v;
}

PropertyListValue PropertyListValue::MakeArray(Array items)
{
    PropertyListValue v;
    v.m_Kind = kArray;
    v.m_Array = std::make_shared<Array>(std::move(items));
    return v;
}

PropertyListValue PropertyListValue::MakeString(const std::string& text)
{
    PropertyListValue v;
    v.m_Kind = kString;
    v.m_Text = text;
    return v;
}

PropertyListValue PropertyListValue::MakeData(const std::vector<uint8_t>& bytes)
{
    PropertyListValue v;
    v.m_Kind = kData;
    v.m_Bytes = bytes;
    return v;
}

// With m_IsFloating set, GetInt64 and GetDouble read m_Double: a date of 1.5 gives 1 and 1.5.
PropertyListValue PropertyListValue::MakeDate(double secondsSince2001)
{
    PropertyListValue v;
    v.m_Kind = kDate;
    v.m_Double = secondsSince2001;
    v.m_IsFloating = true;
    return v;
}

PropertyListValue PropertyListValue::MakeIntegerNumber(const char* typeCode, int64_t value)
{
    PropertyListValue v;
    v.m_Kind = kNumber;
    v.m_Text = typeCode;
    v.m_Integer = value;
    return v;
}

PropertyListValue PropertyListValue::MakeFloatingNumber(const char* typeCode, double value)
{
    PropertyListValue v;
    v.m_Kind = kNumber;
    v.m_Text = typeCode;
    v.m_Double = value;
    v.m_IsFloating = true;
    return v;
}

// A bool differs from an integer by its type code alone, so MakeBool(true) and MakeInt32(1)
// compare unequal.
PropertyListValue PropertyListValue::MakeBool(bool value) { return MakeIntegerNumber("c", value ? 1 : 0); }
PropertyListValue PropertyListValue::MakeInt32(int32_t value) { return MakeIntegerNumber("i", value); }
PropertyListValue PropertyListValue::MakeInt64(int64_t value) { return MakeIntegerNumber("q", value); }
PropertyListValue PropertyListValue::MakeFloat(float value) { return MakeFloatingNumber("f", value); }
PropertyListValue PropertyListValue::MakeDouble(double value) { return MakeFloatingNumber("d", value); }

const PropertyListValue::Dictionary& PropertyListValue::GetDictionary() const
{
    return m_Kind == kDictionary ? *m_Dictionary : kEmptyDictionary;
}

// Turns any other kind into an empty dictionary, dropping what it held, so use the const overload
// for reading. The copy is one level deep; nested values go on sharing until changed themselves.
// Do not keep the reference across a copy of this value: writes through it would show in both.
PropertyListValue::Dictionary& PropertyListValue::GetDictionary()
{
    if (m_Kind != kDictionary)
        *this = MakeDictionary();
    // Copy on write: values share their containers until one is changed.
    if (m_Dictionary.use_count() > 1)
        m_Dictionary = std::make_shared<Dictionary>(*m_Dictionary);
    return *m_Dictionary;
}

// No accessor hands out a mutable array, so sharing one needs no copy on write.
const PropertyListValue::Array& PropertyListValue::GetArray() const { return m_Kind == kArray ? *m_Array : kEmptyArray; }

const std::string& PropertyListValue::GetString() const { return m_Kind == kString ? m_Text : kEmptyString; }

int64_t PropertyListValue::GetInt64() const
{
    if (m_Kind != kNumber && m_Kind != kDate)
        return 0;
    if (!m_IsFloating)
        return m_Integer;
    // The plain conversion is undefined outside the range.
    if (std::isnan(m_Double))
        return 0;
    // 2^63 is exact as a double while INT64_MAX is not, hence this bound and >=.
    if (m_Double >= 9223372036854775808.0)
        return INT64_MAX;
    if (m_Double <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(m_Double);
}

int32_t PropertyListValue::GetInt32() const
{
    const int64_t value = GetInt64();
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

double PropertyListValue::GetDouble() const
{
    if (m_Kind != kNumber && m_Kind != kDate)
        return 0.0;
    return m_IsFloating ? m_Double : static_cast<double>(m_Integer);
}

const PropertyListValue* PropertyListValue::Find(const std::string& key) const
{
    if (m_Kind != kDictionary)
        return nullptr;
    auto found = m_Dictionary->find(key);
    return found != m_Dictionary->end() ? &found->second : nullptr;
}

// Containers compare by content, not by pointer. A not-a-number date or number is unequal even to
// itself.
bool PropertyListValue::operator==(const PropertyListValue& other) const
{
    if (m_Kind != other.m_Kind)
        return false;
    switch (m_Kind)
    {
    case kNull: return true;
    case kDictionary: return *m_Dictionary == *other.m_Dictionary;
    case kArray: return *m_Array == *other.m_Array;
    case kString: return m_Text == other.m_Text;
    case kData: return m_Bytes == other.m_Bytes;
    case kDate: return m_Double == other.m_Double;
    case kNumber:
        return m_Text == other.m_Text && m_Integer == other.m_Integer && m_Double == other.m_Double;
    }
    return false;
}
