#include "Runtime/Animation/NameHashTable.h"

#include "Runtime/Animation/Core/ValueNameTable.h"

uint32_t HashNameIntoTable(NameHashTable& table, const std::string& name)
{
    // The bytes up to the first zero byte, as the name's C string.
    const uint32_t hash = dadarir::HashValueName(name.c_str());
    table.emplace(hash, name.c_str());
    return hash;
}

std::string NameOfHash(const NameHashTable& table, uint32_t hash)
{
    auto found = table.find(hash);
    return found != table.end() ? found->second : std::string();
}
