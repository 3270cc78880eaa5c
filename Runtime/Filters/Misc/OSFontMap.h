#pragma once

// The OS font map: (family, style bits 1 bold 2 italic) to (font file, face index), built from the
// platform's face list at engine start (Font class initialisation) and freed at shut-down; and the
// families searched last for a character no named font has. Main thread.

#include <string>
#include <utility>
#include <vector>

#include "Runtime/Filters/Misc/Font.h"

struct OSFontFace;

struct KnownFontFile
{
    const char* family;
    const char* styleName;
    int styleFlags; // 1 italic, 2 bold
    long faceFlags; // bit 0 scalable
};

// The description a known file name (without folder and extension) stands for, or null. Known
// files are catalogued without the platform's description.
const KnownFontFile* OSFontLookUpKnownFile(const std::string& baseName);

// Fills the map from the faces (OSFontListFaces): unscalable faces are skipped; a key met again
// from another face is replaced only by a face whose style name is the style's canonical one
// ("Regular", "Bold", "Italic", "Bold Italic").
void OSFontScan(const std::vector<OSFontFace>& faces);
// The file and face index of a key; false when the map has none.
bool OSFontFind(const FontRef& key, std::string& path, int& faceIndex);
void OSFontClear();
size_t OSFontCount();

const std::vector<std::string>& OSFontFallbackFamilies();
