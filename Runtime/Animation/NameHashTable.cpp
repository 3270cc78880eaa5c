#include "Runtime/Animation/NameHashTable.h"

#include <cstring>

#include "Runtime/Utilities/Crc32.h"

uint32_t HashNameIntoTable(NameHashTable& table, const std::string& name)
{
    // The bytes up to the first zero byte, as the name's C string.
    const uint32_t hash = Crc32Finish(Crc32Update(Crc32Begin(), name.c_str(), std::strlen(name.c_str())));
    table.emplace(hash, name.c_str());
    return hash;
}

std::string NameOfHash(const NameHashTable& table, uint32_t hash)
{
    auto found = table.find(hash);
    return found != table.end() ? found->second : std::string();
}
