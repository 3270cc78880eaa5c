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
    std::vector<std::string> names; // by counter ID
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
    int builtin = 0;
    if (FindBuiltinVectorProperty(name, builtin))
        return index = builtin | kBuiltinVectorTag;
    if (FindBuiltinMatrixProperty(name, builtin))
        return index = builtin | kBuiltinMatrixTag;
    if (FindBuiltinTextureProperty(name, builtin))
        return index = builtin | kBuiltinTextureTag;
    NameTable& table = GetNameTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    auto found = table.ids.find(name);
    if (found != table.ids.end())
        return index = found->second;
    index = int(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(table.names.back(), index);
    return index;
}

std::string FastPropertyName::GetName() const
{
    if (index == -1)
        return std::string();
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
        return size_t(index) < table.names.size() ? table.names[size_t(index)] : std::string();
    }
    }
    return builtin != nullptr ? std::string(builtin) : std::string();
}
