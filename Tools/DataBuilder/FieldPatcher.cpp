/*
 * Sets an object's fields by name from JSON by rewriting its serialized bytes. Apply writes the
 * object to a buffer, walks that buffer along the object's type tree while building a second one,
 * in which the named fields are encoded anew and the others copied, and reads the result back into
 * the object. FindChange walks two such buffers along the tree and reports the first value that
 * differs. Tree, writing and reading have to use the same transfer flag, because the tree is the
 * only guide to where a field lies in the bytes.
 */
#include "Tools/DataBuilder/FieldPatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/Word.h"

using json = nlohmann::json;

namespace
{
// The object's present encoding, walked node by node.
struct InputCursor
{
    // The bytes belong to the caller and must outlive the cursor. position never passes size, so
    // the subtraction in Take cannot wrap around.
    const uint8_t* data;
    size_t size;
    size_t position = 0;
    bool failed = false;

    const uint8_t* Take(size_t n)
    {
        // A failure sticks: each later Take returns null too, so a caller may look at failed once,
        // at the end of a node. Comparing n with the bytes left, not position + n with size, keeps
        // a huge n from overflowing the sum.
        if (failed || n > size - position)
        {
            failed = true;
            return nullptr;
        }
        const uint8_t* at = data + position;
        position += n;
        return at;
    }
    void Align()
    {
        // Rounds up to a multiple of 4 counted from the start of the buffer: 5 becomes 8, and 8
        // stays 8. Padding that would run past the end is a failed read.
        const size_t aligned = (position + 3) & ~size_t(3);
        if (aligned > size)
            failed = true;
        else
            position = aligned;
    }
};

// The encoding being built. It pads by its own length, not by the input's position, since the two
// drift apart as soon as a value of another length goes in.
struct Output
{
    std::vector<uint8_t> bytes;

    void Append(const void* data, size_t n)
    {
        const uint8_t* in = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), in, in + n);
    }
    // The width written is that of T, so callers cast to the exact stored type, such as int32_t
    // for a count.
    template<class T>
    void Put(T value) { Append(&value, sizeof(T)); }
    void Align() { bytes.resize((bytes.size() + 3) & ~size_t(3), 0); }
};

// A reference is told by its shape as well as by its type name. Patch has to ask this before it
// treats a node with children as a plain struct, or a label would never reach the resolver.
bool IsPPtr(const TypeTree& node)
{
    return node.m_TypeName.compare(0, 5, "PPtr<") == 0 && node.m_Children.size() == 2 && node.m_Children.front().m_FieldName == "m_FileID";
}

// The class a "PPtr<T>" (or a script's "PPtr<$T>") points to; -1 when the name is no class. A
// script's pointer to a class that is no engine class points to a script of that class: the
// MonoBehaviour class, with the script class's name in scriptClass.
int PointeeClassID(const std::string& typeName, std::string* scriptClass = nullptr)
{
    // Cuts off the five characters of "PPtr<" and the closing ">": for "PPtr<Texture2D>", 15
    // characters long, it takes 9 from position 5, which is "Texture2D".
    std::string name = typeName.substr(5, typeName.size() - 6);
    const bool managed = !name.empty() && name[0] == '$';
    if (managed)
        name.erase(0, 1);
    const int classID = ClassIDOfName(name);
    if (classID < 0 && managed && !name.empty() && scriptClass != nullptr)
    {
        *scriptClass = name;
        return kClassMonoBehaviour;
    }
    return classID;
}

// The old names a class's field may still be given under (the class's registered field renames).
const TransferNameConversions::OldFieldNames* OldNamesOf(const TypeTree& node, const TypeTree& field)
{
    // Renames are looked up by the type name of the holding node together with the field's present
    // name, so a field of the same name in another type does not match.
    const TransferNameConversions* conversions = TransferNameConversions::Get();
    if (conversions == nullptr)
        return nullptr;
    const auto found = conversions->GetFieldRenames().find({node.m_TypeName.c_str(), field.m_FieldName.c_str()});
    return found != conversions->GetFieldRenames().end() ? &found->second : nullptr;
}

// The value given for a field of the node: under its name, else under one of its old names.
json::const_iterator FindFieldValue(const TypeTree& node, const TypeTree& field, const json& value)
{
    // The present name wins when both are given; CheckFieldNames reports that case as an error.
    auto given = value.find(field.m_FieldName);
    if (given != value.end())
        return given;
    if (const TransferNameConversions::OldFieldNames* oldNames = OldNamesOf(node, field))
        for (const char* oldName : *oldNames)
            if ((given = value.find(oldName)) != value.end())
                return given;
    return value.end();
}

// An array node has two children, the count and then one element node that describes each of the
// elements. Null means the tree gives no such pair, and callers must check for it.
const TypeTree* ArrayElement(const TypeTree& arrayNode)
{
    if (arrayNode.m_Children.size() != 2)
        return nullptr;
    return &arrayNode.m_Children.back();
}

// A node holding one array node and nothing else: vector, string, map, set.
const TypeTree* ContainerArray(const TypeTree& node)
{
    if (node.m_Children.size() == 1 && node.m_Children.front().m_IsArray)
        return &node.m_Children.front();
    return nullptr;
}

std::string DescribeJson(const json& value)
{
    // Keeps messages short: a text of 50 characters becomes its first 37 and "...", 40 in all.
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

// The compact form of a curve field, {"keys": [[t, v, in, out], ...], "preInfinity", "postInfinity"}
// (the infinity modes as stored: 0 ping-pong, 1 repeat, 2 clamp), expanded to the curve's own
// fields with the keys sorted by time. Other names pass through for the field check to report.
bool IsCompactCurve(const TypeTree& node, const json& value)
{
    // One of the three short names is enough. ExpandCompactCurve replaces all three, so its result
    // is not compact again and the callers' recursion ends after one step.
    return node.m_TypeName == "AnimationCurve" && value.is_object() &&
           (value.contains("keys") || value.contains("preInfinity") || value.contains("postInfinity"));
}

json ExpandCompactCurve(const json& value)
{
    json fields = json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
    {
        // The keys are sorted before they are encoded, so an index in a later error, such as
        // m_Curve[0], counts in time order and not in the order given.
        if (it.key() == "keys" && it->is_array())
        {
            json keys = *it;
            auto timeOf = [](const json& key) {
                // A malformed key sorts as time 0 instead of throwing in the comparison; Encode
                // reports it afterwards.
                return key.is_array() && !key.empty() && key[0].is_number() ? key[0].get<double>() : 0.0;
            };
            // Keys at equal times keep the order in which they were given.
            std::stable_sort(keys.begin(), keys.end(), [&](const json& a, const json& b) { return timeOf(a) < timeOf(b); });
            fields["m_Curve"] = keys;
        }
        else if (it.key() == "keys")
            fields["m_Curve"] = *it;
        else if (it.key() == "preInfinity")
            fields["m_PreInfinity"] = *it;
        else if (it.key() == "postInfinity")
            fields["m_PostInfinity"] = *it;
        else
            fields[it.key()] = *it;
    }
    return fields;
}

// Builds the new encoding. PatchNode goes down as long as the JSON gives objects for structs, Walk
// copies what is not named, and Encode takes over where a value replaces a whole node. A bad value
// is recorded and the encoding goes on, so that one run can report several; the output is of use
// only while HasErrors is false.
class Patch
{
public:
    Patch(FieldPatcher::ReferenceResolver& resolver, std::vector<std::string>& errors) : m_Resolver(resolver), m_Errors(errors) {}

    bool HasErrors() const { return m_ErrorCount > 0; }

    // Copies (out not null) or skips the node's encoding; false when the bytes end first.
    bool Walk(const TypeTree& node, InputCursor& in, Output* out)
    {
        if (node.m_IsArray)
        {
            // The count is read here directly, so the count child of the array node is never
            // walked.
            const uint8_t* countBytes = in.Take(4);
            const TypeTree* element = ArrayElement(node);
            if (countBytes == nullptr || element == nullptr)
                return false;
            int32_t count;
            std::memcpy(&count, countBytes, 4);
            // Every element takes a byte at least.
            if (count < 0 || size_t(count) > in.size - in.position)
                return false;
            if (out != nullptr)
                out->Put(count);
            for (int32_t i = 0; i < count; ++i)
                if (!Walk(*element, in, out))
                    return false;
        }
        else if (node.m_Children.empty())
        {
            // A leaf without a size cannot be stepped over, so nothing after it could be found.
            if (node.m_ByteSize <= 0)
                return false;
            const uint8_t* bytes = in.Take(size_t(node.m_ByteSize));
            if (bytes == nullptr)
                return false;
            if (out != nullptr)
                out->Append(bytes, size_t(node.m_ByteSize));
        }
        else
        {
            for (const TypeTree& child : node.m_Children)
                if (!Walk(child, in, out))
                    return false;
        }
        AlignAfter(node, in, out);
        return !in.failed;
    }

    // The node's present encoding with the fields the value names replaced.
    bool PatchNode(const TypeTree& node, const json& value, InputCursor& in, Output& out, const std::string& path)
    {
        if (IsCompactCurve(node, value))
            return PatchNode(node, ExpandCompactCurve(value), in, out, path);
        // An object given for a struct changes only the fields it names: {"x": 1} for a vector of
        // x, y and z keeps the present y and z. The children are visited in tree order, not in
        // JSON order, because the input can only be read forwards.
        if (value.is_object() && !node.m_IsArray && !node.m_Children.empty() && !IsPPtr(node))
        {
            CheckFieldNames(node, value, path);
            for (const TypeTree& child : node.m_Children)
            {
                auto given = FindFieldValue(node, child, value);
                if (given != value.end())
                {
                    if (!PatchNode(child, *given, in, out, path + "." + child.m_FieldName))
                        return false;
                }
                else if (!Walk(child, in, &out))
                    return false;
            }
            AlignAfter(node, in, &out);
            return !in.failed;
        }
        // The old bytes of a replaced node are stepped over first, so that the input stands at the
        // next field whatever the length of the new value.
        if (!Walk(node, in, nullptr))
            return false;
        Encode(node, value, out, path);
        return true;
    }

    // The value, encoded as the node describes it.
    void Encode(const TypeTree& node, const json& value, Output& out, const std::string& path)
    {
        if (IsCompactCurve(node, value))
        {
            Encode(node, ExpandCompactCurve(value), out, path);
            return;
        }
        // The order of these tests matters. A reference has children too and would otherwise be
        // taken for a struct, and a container has to hand a list or a string on to its array node
        // before the test that matches an array to the children by position.
        if (IsPPtr(node))
            EncodeReference(node, value, out, path);
        else if (node.m_IsArray)
            EncodeArray(node, value, out, path);
        else if (node.m_Children.empty())
            EncodeScalar(node, value, out, path);
        else if (const TypeTree* array = ContainerArray(node); array != nullptr && !value.is_object())
            Encode(*array, value, out, path);
        else if (value.is_object())
        {
            // Unlike in PatchNode there are no present bytes to fall back on: a field left out
            // becomes zero or empty. So {"x": 1} as an element of a list gets a y of 0, even if
            // the old element at that index had another.
            CheckFieldNames(node, value, path);
            for (const TypeTree& child : node.m_Children)
            {
                auto given = FindFieldValue(node, child, value);
                if (given != value.end())
                    Encode(child, *given, out, path + "." + child.m_FieldName);
                else
                    EncodeDefault(child, out);
            }
        }
        else if (value.is_array() && value.size() == node.m_Children.size())
        {
            // A plain list fills the children by position in tree order, so [1, 2, 3] suits a
            // struct of three fields.
            size_t i = 0;
            for (const TypeTree& child : node.m_Children)
            {
                Encode(child, value[i], out, path + "." + child.m_FieldName);
                ++i;
            }
        }
        else
        {
            Error(path, Format("expected an object of the fields of '%s' or an array of its %d values, not %s", node.m_TypeName.c_str(),
                               int(node.m_Children.size()), DescribeJson(value).c_str()));
            // EncodeDefault pads after the node itself, hence the return before the AlignAfter
            // below.
            EncodeDefault(node, out);
            return;
        }
        AlignAfter(node, out);
    }

private:
    void Error(const std::string& path, const std::string& reason)
    {
        // The errors are counted apart from the list, which belongs to the caller and may already
        // hold errors from elsewhere.
        m_Errors.push_back(path + ": " + reason);
        m_ErrorCount++;
    }

    // Input and output are padded each by its own position. When the text "abc" is replaced by
    // "abcde", the old bytes end at 4 + 3 = 7 and pad to 8, while the new ones end at 4 + 5 = 9
    // and pad to 12.
    static void AlignAfter(const TypeTree& node, InputCursor& in, Output* out)
    {
        if ((node.m_MetaFlags & kAlignBytesFlag) == 0)
            return;
        in.Align();
        if (out != nullptr)
            out->Align();
    }
    static void AlignAfter(const TypeTree& node, Output& out)
    {
        if (node.m_MetaFlags & kAlignBytesFlag)
            out.Align();
    }

    void CheckFieldNames(const TypeTree& node, const json& value, const std::string& path)
    {
        // Gathers the names that the node accepts, old ones included; a key outside this set is an
        // error, not silently ignored.
        std::set<std::string> names;
        for (const TypeTree& child : node.m_Children)
        {
            names.insert(child.m_FieldName);
            const TransferNameConversions::OldFieldNames* oldNames = OldNamesOf(node, child);
            if (oldNames == nullptr)
                continue;
            // Counts under how many of its names the field is given. Two old names together are
            // refused just like an old and the present one, since only one value could be used.
            int given = value.contains(child.m_FieldName) ? 1 : 0;
            for (const char* oldName : *oldNames)
            {
                names.insert(oldName);
                given += value.contains(oldName) ? 1 : 0;
            }
            if (given > 1)
                Error(path + "." + child.m_FieldName, Format("'%s' is given both under its name and under an old name", child.m_FieldName.c_str()));
        }
        for (auto it = value.begin(); it != value.end(); ++it)
            if (names.count(it.key()) == 0)
                Error(path + "." + it.key(), Format("'%s' has no field '%s'", node.m_TypeName.c_str(), it.key().c_str()));
    }

    // Writes the node as zeros: numbers 0, arrays and strings with a count of 0, references null.
    // It pads as Encode does, so the fields after it stay where the tree expects them.
    void EncodeDefault(const TypeTree& node, Output& out)
    {
        if (node.m_IsArray)
            out.Put(int32_t(0));
        else if (node.m_Children.empty())
            out.bytes.resize(out.bytes.size() + size_t(std::max(node.m_ByteSize, 0)), 0);
        else
            for (const TypeTree& child : node.m_Children)
                EncodeDefault(child, out);
        AlignAfter(node, out);
    }

    void EncodeReference(const TypeTree& node, const json& value, Output& out, const std::string& path)
    {
        // Stays 0, the null reference, when the value is null or is refused.
        int32_t instanceID = 0;
        if (value.is_string())
        {
            // The label alone is not enough: the resolver also gets the class that the field
            // points to and, for a script's pointer, the script class's name.
            std::string error, scriptClass;
            const int pointee = PointeeClassID(node.m_TypeName, &scriptClass);
            if (!m_Resolver.Resolve(value.get<std::string>(), pointee, scriptClass, instanceID, error))
            {
                Error(path, error);
                // Drops whatever the resolver may have written before it failed.
                instanceID = 0;
            }
        }
        else if (!value.is_null())
            Error(path, Format("expected null or the label of an object for a %s, not %s", node.m_TypeName.c_str(), DescribeJson(value).c_str()));
        // Memory mode: the bare instance ID, then 0.
        out.Put(instanceID);
        out.Put(int32_t(0));
        AlignAfter(node, out);
    }

    void EncodeArray(const TypeTree& node, const json& value, Output& out, const std::string& path)
    {
        const TypeTree* element = ArrayElement(node);
        if (element == nullptr)
        {
            Error(path, "the field has no element type");
            out.Put(int32_t(0));
            return;
        }
        if (value.is_string() && element->m_Children.empty() && element->m_TypeName == "char")
        {
            // The count is in bytes, not characters, so a letter that takes two bytes in UTF-8
            // counts twice.
            const std::string& text = value.get_ref<const std::string&>();
            out.Put(int32_t(text.size()));
            out.Append(text.data(), text.size());
        }
        else if (value.is_array())
        {
            out.Put(int32_t(value.size()));
            for (size_t i = 0; i < value.size(); ++i)
                Encode(*element, value[i], out, path + "[" + std::to_string(i) + "]");
        }
        else
        {
            Error(path, Format("expected %s, not %s", element->m_TypeName == "char" ? "a string" : "an array", DescribeJson(value).c_str()));
            out.Put(int32_t(0));
        }
        AlignAfter(node, out);
    }

    void EncodeScalar(const TypeTree& node, const json& value, Output& out, const std::string& path)
    {
        const std::string& type = node.m_TypeName;
        const int size = node.m_ByteSize;
        // Remembers where the value begins, so that the resize at the end can give it exactly the
        // node's size whatever the branches wrote.
        const size_t start = out.bytes.size();
        // A field of type bool takes only true or false. A byte flagged as holding a bool takes
        // these as well, but an integer given for it goes on to EncodeInteger.
        if (type == "bool" || (size == 1 && (node.m_MetaFlags & kByteHoldsBoolFlag) != 0 && value.is_boolean()))
        {
            if (value.is_boolean())
                out.Put(uint8_t(value.get<bool>() ? 1 : 0));
            else
                Error(path, "expected true or false, not " + DescribeJson(value));
        }
        else if (type == "float" || type == "double")
        {
            if (!value.is_number())
                Error(path, "expected a number, not " + DescribeJson(value));
            else if (type == "float")
            {
                // The range is checked on the double, before narrowing: 1e39 is refused, as a
                // float ends near 3.4e38. Digits beyond a float's precision are rounded without an
                // error.
                const double number = value.get<double>();
                if (std::isfinite(number) && std::fabs(number) > double(std::numeric_limits<float>::max()))
                    Error(path, Format("%s does not fit in a float", DescribeJson(value).c_str()));
                else
                    out.Put(float(number));
            }
            else
                out.Put(value.get<double>());
        }
        else if (type == "char" && value.is_string())
        {
            // The size is in bytes, so a single letter outside ASCII is refused too. A char given
            // as a number goes to EncodeInteger instead.
            const std::string& text = value.get_ref<const std::string&>();
            if (text.size() == 1)
                out.Put(text[0]);
            else
                Error(path, "expected a one-character string, not " + DescribeJson(value));
        }
        else if (size == 1 || size == 2 || size == 4 || size == 8)
            EncodeInteger(type, size, value, out, path);
        else
            Error(path, Format("fields of type '%s' cannot be set", type.c_str()));
        // A refused value still takes its place, so that the walk goes on.
        out.bytes.resize(start + size_t(std::max(size, 0)), 0);
        AlignAfter(node, out);
    }

    void EncodeInteger(const std::string& type, int size, const json& value, Output& out, const std::string& path)
    {
        // A number written with a fraction, even 1.0, is a floating-point value in JSON terms and
        // is refused.
        if (!value.is_number_integer())
        {
            Error(path, "expected an integer, not " + DescribeJson(value));
            return;
        }
        // Signedness is taken from the first letter of the type name alone.
        const bool isUnsigned = type[0] == 'U';
        const int bits = size * 8;
        uint64_t raw;
        bool fits;
        if (value.is_number_unsigned())
        {
            const uint64_t number = value.get<uint64_t>();
            // For a two-byte signed field the limit is the largest int64 shifted right by 48,
            // which is 32767, so 32768 is refused; for a one-byte unsigned field it is 256, so 255
            // fits. 64 bits are tested first because shifting a 64-bit value by 64 is undefined.
            fits = isUnsigned ? (bits == 64 || number < (uint64_t(1) << bits)) : number <= uint64_t(std::numeric_limits<int64_t>::max() >> (64 - bits));
            raw = number;
        }
        else
        {
            const int64_t number = value.get<int64_t>();
            // The parser stores numbers without a minus sign as unsigned, so parsed values that
            // get here are negative. An unsigned field refuses them, and a signed byte takes them
            // down to -128.
            if (isUnsigned)
                fits = number >= 0 && (bits == 64 || uint64_t(number) < (uint64_t(1) << bits));
            else
                fits = bits == 64 || (number >= -(int64_t(1) << (bits - 1)) && number < (int64_t(1) << (bits - 1)));
            raw = uint64_t(number);
        }
        if (!fits)
        {
            Error(path, Format("%s does not fit in %s", DescribeJson(value).c_str(), type.c_str()));
            return;
        }
        // Written with the low byte first, the order in which ScalarText puts integers together
        // again.
        uint8_t bytes[8];
        for (int i = 0; i < size; ++i)
            bytes[i] = uint8_t(raw >> (8 * i));
        out.Append(bytes, size_t(size));
    }

    // Both are held by reference and have to outlive the patch.
    FieldPatcher::ReferenceResolver& m_Resolver;
    std::vector<std::string>& m_Errors;
    int m_ErrorCount = 0;
};

// Covers both a true bool and a byte that is flagged as one, so that messages show true or false
// for either.
bool IsBoolNode(const TypeTree& node)
{
    return node.m_TypeName == "bool" || (node.m_ByteSize == 1 && (node.m_MetaFlags & kByteHoldsBoolFlag) != 0);
}

std::string ScalarText(const TypeTree& node, const uint8_t* bytes)
{
    const std::string& type = node.m_TypeName;
    if (type == "float")
    {
        float value;
        std::memcpy(&value, bytes, sizeof(value));
        return Format("%g", double(value));
    }
    if (type == "double")
    {
        double value;
        std::memcpy(&value, bytes, sizeof(value));
        return Format("%g", value);
    }
    if (IsBoolNode(node))
        return bytes[0] != 0 ? "true" : "false";
    // Collects at most eight bytes, low byte first; a larger leaf is shown by its first eight
    // alone.
    uint64_t raw = 0;
    for (int i = 0; i < node.m_ByteSize && i < 8; ++i)
        raw |= uint64_t(bytes[i]) << (8 * i);
    if (type[0] == 'U' || node.m_ByteSize > 8)
        return std::to_string(raw);
    const int bits = node.m_ByteSize * 8;
    // Extends the sign of a narrow value: the byte 0xFE has its top bit set, so the bits above it
    // are filled with ones and it prints as -2, not 254. An eight-byte value needs no filling, and
    // a shift by 64 would be undefined.
    if (bits < 64 && (raw >> (bits - 1)) != 0)
        raw |= ~uint64_t(0) << bits;
    return std::to_string(int64_t(raw));
}

// Whether two stored values count as the same. Only float and double get a tolerance; other types
// must match byte for byte.
bool ScalarsAgree(const TypeTree& node, const uint8_t* a, const uint8_t* b)
{
    double x;
    double y;
    if (node.m_TypeName == "float")
    {
        float fx;
        float fy;
        std::memcpy(&fx, a, sizeof(fx));
        std::memcpy(&fy, b, sizeof(fy));
        x = fx;
        y = fy;
    }
    else if (node.m_TypeName == "double")
    {
        std::memcpy(&x, a, sizeof(x));
        std::memcpy(&y, b, sizeof(y));
    }
    else
        return std::memcmp(a, b, size_t(node.m_ByteSize)) == 0;
    // NaN is unequal even to itself, so without this a field that holds NaN in both encodings
    // would be reported as changed.
    if (std::isnan(x) || std::isnan(y))
        return std::isnan(x) && std::isnan(y);
    // The tolerance is relative to the larger value: 1000 and 1000.0005 agree, as they differ by
    // less than 0.001. Near zero it shrinks as well, so 0 and 1e-9 differ.
    return x == y || std::fabs(x - y) <= 1e-6 * std::max(std::fabs(x), std::fabs(y));
}

// Walks two encodings of one type tree side by side.
class ChangeFinder
{
public:
    // Only pointers into the two buffers are kept. A finder serves one comparison, as its cursors
    // are not set back.
    ChangeFinder(const dynamic_array<uint8_t>& a, const dynamic_array<uint8_t>& b) : m_A{a.data(), a.size()}, m_B{b.data(), b.size()} {}

    // False when the encodings end early or stop matching the tree; change.field is set when a
    // value differs.
    bool Compare(const TypeTree& node, const std::string& path, FieldPatcher::Change& change)
    {
        // Text is caught before the general cases, so that a change shows both whole strings
        // instead of one differing character or two lengths.
        if (const TypeTree* array = ContainerArray(node); array != nullptr && ArrayElement(*array) != nullptr &&
                                                            ArrayElement(*array)->m_TypeName == "char" && ArrayElement(*array)->m_Children.empty())
            return CompareText(node, *array, path, change);
        if (node.m_IsArray)
        {
            const uint8_t* countA = m_A.Take(4);
            const uint8_t* countB = m_B.Take(4);
            const TypeTree* element = ArrayElement(node);
            if (countA == nullptr || countB == nullptr || element == nullptr)
                return false;
            int32_t a;
            int32_t b;
            std::memcpy(&a, countA, 4);
            std::memcpy(&b, countB, 4);
            if (a < 0 || b < 0)
                return false;
            // With different lengths the elements cannot be paired, so the counts are reported.
            // Neither list is read past its count, which leaves the cursors unfit for further
            // comparing.
            if (a != b)
            {
                change = {path, Format("a list of %d", a), Format("a list of %d", b)};
                return true;
            }
            // An empty field name means that no difference has been found yet; the first one ends
            // the loop.
            for (int32_t i = 0; i < a && change.field.empty(); ++i)
                if (!Compare(*element, path + "[" + std::to_string(i) + "]", change))
                    return false;
        }
        else if (node.m_Children.empty())
        {
            if (node.m_ByteSize <= 0)
                return false;
            const uint8_t* a = m_A.Take(size_t(node.m_ByteSize));
            const uint8_t* b = m_B.Take(size_t(node.m_ByteSize));
            if (a == nullptr || b == nullptr)
                return false;
            if (!ScalarsAgree(node, a, b))
                change = {path, ScalarText(node, a), ScalarText(node, b)};
        }
        else
        {
            for (const TypeTree& child : node.m_Children)
            {
                // A container's array node is no field of its own.
                const std::string childPath = child.m_IsArray ? path : path.empty() ? child.m_FieldName : path + "." + child.m_FieldName;
                if (!Compare(child, childPath, change))
                    return false;
                // Leaves without aligning, since the callers stop at the first difference and read
                // nothing more.
                if (!change.field.empty())
                    return true;
            }
        }
        Align(node);
        return !m_A.failed && !m_B.failed;
    }

private:
    bool CompareText(const TypeTree& node, const TypeTree& array, const std::string& path, FieldPatcher::Change& change)
    {
        // Index 0 is the encoding before, index 1 the one after; both texts are read in full
        // before they are compared.
        std::string texts[2];
        InputCursor* cursors[2] = {&m_A, &m_B};
        for (int i = 0; i < 2; ++i)
        {
            const uint8_t* countBytes = cursors[i]->Take(4);
            if (countBytes == nullptr)
                return false;
            int32_t count;
            std::memcpy(&count, countBytes, 4);
            const uint8_t* text = count >= 0 ? cursors[i]->Take(size_t(count)) : nullptr;
            if (text == nullptr)
                return false;
            texts[i].assign(reinterpret_cast<const char*>(text), size_t(count));
        }
        if (texts[0] != texts[1])
            change = {path, "'" + texts[0] + "'", "'" + texts[1] + "'"};
        // The padding may be flagged on the array node or on the container around it, so both are
        // honoured, inner one first, as in Walk.
        Align(array);
        Align(node);
        return !m_A.failed && !m_B.failed;
    }

    void Align(const TypeTree& node)
    {
        if ((node.m_MetaFlags & kAlignBytesFlag) == 0)
            return;
        m_A.Align();
        m_B.Align();
    }

    InputCursor m_A;
    InputCursor m_B;
};

// Reads the buffer into the object; the bytes the walk took, or -1 past the end.
long ReadBack(Object& object, dynamic_array<uint8_t>& buffer)
{
    MemoryCacheReader reader(buffer);
    BinaryReadTransfer transfer;
    transfer.Init(reader, 0, buffer.size(), kTransferObjectCopy);
    object.TransferRead(transfer);
    const bool outOfBounds = transfer.GetCache().IsOutOfBounds();
    const size_t consumed = transfer.End();
    // No buffer size equals -1, so a single comparison in Apply catches both a read past the end
    // and one that stops early.
    return outOfBounds ? -1 : long(consumed);
}
} // namespace

bool FieldPatcher::Apply(Object& object, const json& fields, const std::string& path, std::vector<std::string>& errors)
{
    const std::string& className = ObjectClassName(&object);
    if (!fields.is_object())
    {
        errors.push_back(path + ": expected an object of field values, not " + DescribeJson(fields));
        return false;
    }

    TypeTree tree;
    GenerateTypeTree(object, tree, kTransferObjectCopy);
    if (tree.m_Children.empty())
    {
        // Without a tree each name is unknown, and giving no fields at all still succeeds.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            errors.push_back(path + "." + it.key() + Format(": '%s' has no field '%s'", tree.m_TypeName.c_str(), it.key().c_str()));
        return fields.empty();
    }
    // Kept until the end: it is the source of the fields left alone and also the copy from which
    // the object is restored.
    dynamic_array<uint8_t> present(kMemSerialization);
    WriteObjectToBuffer(object, present, kTransferObjectCopy);

    Patch patch(m_Resolver, errors);
    // The type tree must describe the whole encoding, or no field could be found in it.
    InputCursor probe{present.data(), present.size()};
    if (!patch.Walk(tree, probe, nullptr) || probe.position != present.size())
    {
        errors.push_back(path + Format(": the fields of '%s' cannot be set by name: its type tree does not describe its data", className.c_str()));
        return false;
    }

    // The probe has used up its cursor, so patching starts with a new one at the beginning.
    InputCursor in{present.data(), present.size()};
    Output out;
    const bool walked = patch.PatchNode(tree, fields, in, out, path);
    // Bad values are reported before a mismatch of the tree. Up to here the object has only been
    // written out, so a refusal leaves its fields as they were.
    if (patch.HasErrors())
        return false;
    if (!walked || in.position != present.size())
    {
        errors.push_back(path + Format(": the fields of '%s' cannot be set by name: its type tree does not describe its data", className.c_str()));
        return false;
    }

    dynamic_array<uint8_t> patched(kMemSerialization);
    patched.assign(out.bytes.data(), out.bytes.data() + out.bytes.size());
    // The first step that alters the object. Its own reading code has to take exactly the bytes
    // built, or a field has landed in the wrong place.
    const long consumed = ReadBack(object, patched);
    if (consumed != long(patched.size()))
    {
        errors.push_back(path + Format(": '%s' did not read back the values given (it read %ld of %d bytes)", className.c_str(), consumed,
                                       int(patched.size())));
        // The failed read may have filled some fields already, so the old encoding is read back
        // over them.
        ReadBack(object, present);
        return false;
    }
    return true;
}

bool FieldPatcher::FindChange(Object& object, const dynamic_array<uint8_t>& before, const dynamic_array<uint8_t>& after, Change& change)
{
    // Clears what an earlier call left, since an empty field name is what stands for no change.
    change = Change();
    TypeTree tree;
    GenerateTypeTree(object, tree, kTransferObjectCopy);
    ChangeFinder finder(before, after);
    if (!finder.Compare(tree, std::string(), change))
    {
        // The tree does not describe the data: all that can be said is that it changed.
        if (before.size() == after.size() && std::memcmp(before.data(), after.data(), before.size()) == 0)
            return false;
        change = {"(" + ObjectClassName(&object) + ")", "the described value", "another"};
        return true;
    }
    // Floats that differ only within the tolerance give no change, even though the bytes are not
    // the same.
    return !change.field.empty();
}
