#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Runtime/Utilities/dynamic_array.h"

class Object;

// Sets an engine object's serialized fields from a JSON object by field name, with no code of the
// object's class: the object's stream encoding and type tree are made (object-copy mode, so the
// hierarchy links are not among the fields), the fields named in the JSON are re-encoded in place
// through the type tree, and the result is read back into the object.
//
// Values by the field's type:
//   bool                      true / false
//   integers, char, float     JSON numbers (range-checked; a one-character string for char)
//   string                    a JSON string
//   vector, map, set, arrays  a JSON array of element values (a map's elements are pairs)
//   structures                a JSON object naming some of the children (the others keep their
//                             values, or are zero in new array elements), or a JSON array of all of
//                             them in order ([x, y, z] for a vector)
//   AnimationCurve            also {"keys": [[time, value, inSlope, outSlope], ...], "preInfinity": m,
//                             "postInfinity": m} (modes as stored: 0 ping-pong, 1 repeat, 2 clamp;
//                             the keys are sorted by time)
//   PPtr<T>                   null, or the label of an object of the description; a game object
//                             stands for its first component that is a T
class FieldPatcher
{
public:
    class ReferenceResolver
    {
    public:
        virtual ~ReferenceResolver() = default;
        // The instance ID of the object that label names, for a pointer to class pointeeClassID (-1
        // when the type tree names no known class); false with the reason in error. A script's
        // pointer to a script class ("PPtr<$Name>") comes as MonoBehaviour with the class's name
        // in scriptClass (empty otherwise).
        virtual bool Resolve(const std::string& label, int pointeeClassID, const std::string& scriptClass, int32_t& instanceID,
                             std::string& error) = 0;
    };

    explicit FieldPatcher(ReferenceResolver& resolver) : m_Resolver(resolver) {}

    // Errors are appended as "<path>.<field...>: <reason>"; the object is changed only when there
    // are none.
    bool Apply(Object& object, const nlohmann::json& fields, const std::string& path, std::vector<std::string>& errors);

    // A field whose value differs between two encodings of one object.
    struct Change
    {
        std::string field; // "m_Field", "m_Structure.x", "m_List[2]"
        std::string given; // the value in the first encoding, as text
        std::string used;  // the value in the second
    };
    // Walks two encodings of the object (object-copy mode, as WriteObjectToBuffer makes them) by its
    // type tree: true with the first field that differs; floating-point values that agree to a
    // relative 1e-6 count as equal.
    static bool FindChange(Object& object, const dynamic_array<uint8_t>& before, const dynamic_array<uint8_t>& after, Change& change);

private:
    ReferenceResolver& m_Resolver;
};
