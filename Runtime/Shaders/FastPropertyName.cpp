/*
 * Turns property names into integer IDs and back through one process-wide table. Init looks a name
 * up under the mutex, then tries the built-in tables, and otherwise appends it to a vector whose
 * position becomes the ID. GetName reverses this, picking the table by the ID's top two bits.
 */
#include "Runtime/Shaders/FastPropertyName.h"

#include "Runtime/GfxDevice/BuiltinShaderParams.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace
{
struct NameTable
{
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names; // the names of counter IDs, by ID
};

NameTable& GetNameTable()
{
    static NameTable table;
    return table;
}
} // namespace

int FastPropertyName::Init(const char* name)
{
    if (name == nullptr)
        return index = -1;
    NameTable& table = GetNameTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Every name seen once is in the table, the built-in ones with their tagged ID.
    auto found = table.ids.find(name);
    if (found != table.ids.end())
        return index = found->second;
    int builtin = 0;
    if (FindBuiltinVectorProperty(name, builtin))
        index = builtin | kBuiltinVectorTag;
    else if (FindBuiltinMatrixProperty(name, builtin))
        index = builtin | kBuiltinMatrixTag;
    else if (FindBuiltinTextureProperty(name, builtin))
        index = builtin | kBuiltinTextureTag;
    else
    {
        // The first name that is not built in gets 0, the next 1. Built-ins add nothing to names,
        // so position and ID stay equal.
        index = int(table.names.size());
        table.names.emplace_back(name);
    }
    table.ids.emplace(name, index);
    return index;
}

std::string FastPropertyName::GetName() const
{
    static const char* const kNoName = "<noninit>";
    // Must come before the switch: -1 has both top bits set and would be taken for a texture.
    if (index == -1)
        return kNoName;
    const char* builtin = nullptr;
    switch (index & kBuiltinKindMask)
    {
    case kBuiltinVectorTag: builtin = GetBuiltinVectorPropertyName(BuiltinIndex()); break;
    case kBuiltinMatrixTag: builtin = GetBuiltinMatrixPropertyName(BuiltinIndex()); break;
    case kBuiltinTextureTag: builtin = GetBuiltinTexturePropertyName(BuiltinIndex()); break;
    default:
    {
        NameTable& table = GetNameTable();
        std::lock_guard<std::mutex> lock(table.mutex);
        // Copied out while the lock is held, as a later emplace_back may move the strings.
        return size_t(index) < table.names.size() ? table.names[size_t(index)] : std::string(kNoName);
    }
    }
    return builtin != nullptr ? std::string(builtin) : std::string(kNoName);
}
