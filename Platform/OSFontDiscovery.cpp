/*
 * Lists font faces through fontconfig: it builds a configuration, queries it with an empty pattern
 * that matches every font, and copies the wanted properties into OSFontFace values. The copies own
 * their strings, so the fontconfig objects can all be released before the sorted list is returned.
 */
#include "Platform/OSFontDiscovery.h"

#include <algorithm>
#include <cctype>

#include <fontconfig/fontconfig.h>

namespace
{
// Takes the first value of a property that may hold several, such as a family name in several
// languages. The pattern owns the characters, hence the copy.
std::string StringOf(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value != nullptr ? reinterpret_cast<const char*>(value)
                                                                                               : std::string();
}

int IntOf(FcPattern* pattern, const char* object, int fallback)
{
    int value = fallback;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}
} // namespace

bool OSFontIsFontFile(const std::string& path)
{
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "/fonts.d/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string extension = path.substr(dot + 1);
    // tolower needs a value in the unsigned char range, and a plain char may be negative for
    // non-ASCII bytes.
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont";
}

std::vector<OSFontFace> OSFontListFaces(const std::string& folder)
{
    std::vector<OSFontFace> faces;
    FcConfig* config = nullptr;
    if (folder.empty())
        config = FcInitLoadConfigAndFonts();
    else
    {
        // A configuration of that folder alone, with no system folders and no cache files.
        config = FcConfigCreate();
        if (config != nullptr && !FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder.c_str())))
        {
            FcConfigDestroy(config);
            return faces;
        }
    }
    if (config == nullptr)
        return faces;
    FcPattern* pattern = FcPatternCreate();
    // Listed fonts carry only the properties named here; one left out would read as its fallback
    // below.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_SCALABLE, nullptr);
    FcFontSet* set = pattern != nullptr && objects != nullptr ? FcFontList(config, pattern, objects) : nullptr;
    if (set != nullptr)
    {
        for (int i = 0; i < set->nfont; ++i)
        {
            FcPattern* font = set->fonts[i];
            OSFontFace face;
            face.path = StringOf(font, FC_FILE);
            if (face.path.empty() || !OSFontIsFontFile(face.path))
                continue;
            face.faceIndex = IntOf(font, FC_INDEX, 0);
            face.family = StringOf(font, FC_FAMILY);
            face.style = StringOf(font, FC_STYLE);
            // A face without a weight counts as regular. A bold italic face ends with flags 3.
            if (IntOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_BOLD)
                face.styleFlags |= 2;
            // Any slant other than roman sets the flag, so oblique faces count as italic too.
            if (IntOf(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN)
                face.styleFlags |= 1;
            FcBool scalable = FcFalse;
            face.scalable = FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
            faces.push_back(face);
        }
        FcFontSetDestroy(set);
    }
    if (objects != nullptr)
        FcObjectSetDestroy(objects);
    if (pattern != nullptr)
        FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    // The face index breaks ties between the faces of one collection file, which share a path.
    std::sort(faces.begin(), faces.end(), [](const OSFontFace& a, const OSFontFace& b) {
        return a.path != b.path ? a.path < b.path : a.faceIndex < b.faceIndex;
    });
    return faces;
}
