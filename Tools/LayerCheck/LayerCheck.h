#pragma once

#include <string>
#include <utility>
#include <vector>

// The include checker: every source file of the tree belongs to one layer, and includes only files
// of its own layer or of the layers below it. The layers and their paths are one table in the
// repository ("Tools/Layers.txt"); this reads it, walks the tree and reports each include that runs
// up the layers.

struct LayerTable
{
    struct Layer
    {
        std::string name;
        std::vector<std::string> prefixes;  // relative to the root; "Runtime/Misc/" or "Runtime/Misc/Player."
    };
    std::vector<Layer> layers;           // lowest first
    std::vector<std::string> scanRoots;  // folders whose sources are checked
    std::vector<std::string> skipped;    // prefixes never checked (generated or foreign files)
    // Upward includes tolerated while they are being removed: (including file, included file).
    std::vector<std::pair<std::string, std::string>> exceptions;

    // The index of the layer of a path: the layer of its longest matching prefix; -1 for none.
    int LayerOf(const std::string& path) const;
};

// Reads the table text. False, with a message naming the line, for a malformed line.
bool ParseLayerTable(const std::string& text, LayerTable& table, std::string& error);

struct LayerViolation
{
    std::string file;      // the including file, relative to the root
    int line = 0;          // 1-based
    std::string included;  // the included file, relative to the root
    std::string message;   // one readable line
};

// Checks every source file (.h, .hpp, .cpp, .c, .inl) below the scan roots: a quoted include that
// names a file of the tree must not belong to a higher layer, and every scanned file must belong
// to a layer. Includes of files outside the tree (system and package headers) are not checked.
std::vector<LayerViolation> CheckLayers(const std::string& root, const LayerTable& table);
