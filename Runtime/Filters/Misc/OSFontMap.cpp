/*
 * Maps a typeface, given as family and style bits, to the font file and face index that provide
 * it. OSFontScan fills one process-wide table from a list of faces, correcting the description of
 * a few known files on the way, and OSFontFind reads it. A scan adds to what the table already
 * holds, so entries of fonts that are gone stay until OSFontClear.
 */
#include "Runtime/Filters/Misc/OSFontMap.h"

#include <map>

#include "Platform/OSFontDiscovery.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
std::map<FontRef, std::pair<std::string, int>>& Map()
{
    static std::map<FontRef, std::pair<std::string, int>> map;
    return map;
}

struct KnownRow
{
    const char* baseName;
    KnownFontFile file;
};

// The files whose description is fixed whatever the platform reports.
const KnownRow kKnownFiles[] = {
    {"ArialBold", {"Arial", "Bold", 2, 89}},
    {"ArialBoldItalic", {"Arial", "Bold Italic", 3, 89}},
    {"ArialItalic", {"Arial", "Italic", 1, 89}},
    {"Fallback", {".PhoneFallback", "Regular", 0, 25}},
    {"HiraginoKakuGothicProNW6", {"Hiragino Kaku Gothic ProN", "W6", 2, 57}},
    {"STHeiti-Medium", {"Heiti TC", "Medium", 2, 25}},
    {"_H_MarkerFeltWide", {"Marker Felt", "Wide", 2, 89}},
};

const char* CanonicalStyleName(int bits)
{
    static const char* const kNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    return kNames[bits & 3];
}
} // namespace

const KnownFontFile* OSFontLookUpKnownFile(const std::string& baseName)
{
    for (const KnownRow& row : kKnownFiles)
        if (baseName == row.baseName)
            return &row.file;
    return nullptr;
}

void OSFontScan(const std::vector<OSFontFace>& faces)
{
    auto& map = Map();
    for (const OSFontFace& listed : faces)
    {
        OSFontFace face = listed;
        if (const KnownFontFile* known = OSFontLookUpKnownFile(StripExtension(LastPathComponent(face.path))))
        {
            face.family = known->family;
            face.style = known->styleName;
            face.styleFlags = known->styleFlags;
            face.scalable = (known->faceFlags & 1) != 0;
        }
        if (!face.scalable)
            continue;
        // The two flag sets have their bits swapped: a face has 1 for italic and 2 for bold, a
        // FontRef 1 for bold and 2 for italic. Face flags 2 thus give key bits 1.
        const int bits = ((face.styleFlags & 2) != 0 ? 1 : 0) | ((face.styleFlags & 1) != 0 ? 2 : 0);
        const FontRef key(face.family, bits);
        // The first face for a key stays unless a later one bears the plain style name. A face
        // named "W6" with the bold flag takes the bold key if it is free, but one named "Bold"
        // replaces it.
        auto found = map.find(key);
        if (found == map.end())
            map.emplace(key, std::make_pair(face.path, face.faceIndex));
        else if ((found->second.first != face.path || found->second.second != face.faceIndex) && face.style == CanonicalStyleName(bits))
            found->second = std::make_pair(face.path, face.faceIndex);
    }
}

bool OSFontFind(const FontRef& key, std::string& path, int& faceIndex)
{
    // On false, path and faceIndex are left as they were.
    auto found = Map().find(key);
    if (found == Map().end() || found->second.first.empty())
        return false;
    path = found->second.first;
    faceIndex = found->second.second;
    return true;
}

void OSFontClear() { Map().clear(); }
size_t OSFontCount() { return Map().size(); }

const std::vector<std::string>& OSFontFallbackFamilies()
{
    // The names must match the family part of the table's keys exactly; "Heiti TC", for one, is
    // also a family set by kKnownFiles.
    static const std::vector<std::string> kFamilies = {"Arial",    "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei",
                                                       "Gulim",    "MS Gothic",        "Hiragino Kaku Gothic ProN", "Heiti TC",
                                                       "AppleGothic", ".LastResort",   "LastResort"};
    return kFamilies;
}
