#pragma once

// The operating system's font faces, as the font configuration library knows them: every face of
// a font file whose extension (lower-cased) is "ttf", "ttc", "otf" or "dfont", with its family,
// style name and style flags. Paths come only from the configuration's own scan; nothing a caller
// names becomes a path. Main thread; a missing or unreadable folder gives no faces.

#include <string>
#include <vector>

struct OSFontFace
{
    std::string path;
    int faceIndex = 0;
    std::string family;
    std::string style;
    int styleFlags = 0; // 1 italic, 2 bold (the rasteriser's convention)
    bool scalable = false;
};

// The faces of the system's configured font folders, or, with a folder, of the font files in that
// folder only. Sorted by path, then face index.
std::vector<OSFontFace> OSFontListFaces(const std::string& folder = std::string());

// True when a path's extension is one of the font file extensions above.
bool OSFontIsFontFile(const std::string& path);
