#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Texture2D;

// One input of a procedural material's graph, as the material keeps it: what scripts are told
// about the input and what the render engine needs to send it. Plain data; the material owns its
// inputs in graph order.

// The input's value: up to four floats (integer inputs keep integral values) or a texture.
struct SubstanceValue
{
    float scalar[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    PPtr<Texture2D> texture;

    DECLARE_SERIALIZE(SubstanceValue)
};

// One value of an enumeration input and its label.
struct SubstanceEnumItem
{
    int32_t value = 0;
    std::string text;

    DECLARE_SERIALIZE_NO_PPTR(SubstanceEnumItem)
};

// Bits of SubstanceInput::flags.
enum SubstanceInputFlags : uint32_t
{
    kSubstanceInputNoHint = 0x1,        // never sent as a hint
    kSubstanceInputChanged = 0x2,       // changed since it was last sent
    kSubstanceInputCached = 0x4,        // the render engine keeps what depends on it
    kSubstanceInputMustSend = 0x8,      // sent at the next computation
    kSubstanceInputHasRange = 0x10,     // minimum and maximum apply
};

struct SubstanceInput
{
    std::string name;
    std::string label;
    std::string group;
    // The property type scripts see: 7 an enumeration, 8 a texture.
    int32_t type = 0;
    SubstanceValue value;
    // The render engine's type: 0 to 3 one to four floats, 4 an integer, 5 an image, 8 to 10 two
    // to four integers.
    int32_t internalType = 0;
    // Index in the render handle; all ones when it has none.
    uint32_t internalIndex = 0xFFFFFFFFu;
    // Identifier in the package's graph, and in the linked graph (not serialized).
    uint32_t internalIdentifier = 0;
    uint32_t linkedIdentifier = 0;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float step = 0.0f;
    uint32_t flags = 0;  // SubstanceInputFlags
    // The package output identifiers of the outputs this input changes.
    std::set<uint32_t> alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;

    DECLARE_SERIALIZE(SubstanceInput)
};

// Components of an input by its internal type: 0 and 4 one, 1 and 8 two, 2 and 9 three, 3 and 10
// four, others none.
int SubstanceComponentCount(int internalType);
// Types 4 and 8 to 10.
bool IsSubstanceIntegerType(int internalType);
// The value's components as an integer input sends them: truncated, a float beyond int's range the
// nearest end, NaN 0.
void SubstanceIntegerComponents(const SubstanceValue& value, int32_t components[4]);
