/*
 * Reads a layer table from text and holds a source tree to it, collecting the includes that reach
 * up the layers. ParseLayerTable fills a LayerTable; CheckLayers then gathers the sources below
 * its scan roots and compares each file's layer with that of its quoted includes, both found
 * through LayerOf. A layer's rank is its index, so the order of the table's layer lines is the
 * ranking. Paths are matched as plain strings relative to the root, written with forward slashes.
 */
#include "Tools/LayerCheck/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

bool IsSourceFile(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".c" || extension == ".inl";
}

// The file named by a quoted include on the line, or "" for any other line.
std::string QuotedInclude(const std::string& line)
{
    // Blanks may stand before and after the '#', so an indented "#  include" counts, while a line
    // starting with "//" does not.
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return "";
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0)
        return "";
    const size_t open = line.find('"', at + 7);
    if (open == std::string::npos)
        return "";
    const size_t close = line.find('"', open + 1);
    if (close == std::string::npos)
        return "";
    return line.substr(open + 1, close - open - 1);
}
}

int LayerTable::LayerOf(const std::string& path) const
{
    // With "Runtime/Misc/" in layer 1 and "Runtime/Misc/Player." in layer 3,
    // "Runtime/Misc/Player.cpp" gets 3 and "Runtime/Misc/Other.cpp" gets 1, whatever the order of
    // the layers. For equal prefixes the strict comparison keeps the lower layer.
    int best = -1;
    size_t bestLength = 0;
    for (size_t index = 0; index < layers.size(); ++index)
        for (const std::string& prefix : layers[index].prefixes)
            if (prefix.size() > bestLength && StartsWith(path, prefix))
            {
                best = int(index);
                bestLength = prefix.size();
            }
    return best;
}

bool ParseLayerTable(const std::string& text, LayerTable& table, std::string& error)
{
    // Earlier content is dropped; after a failure the table holds just the lines read before the
    // bad one.
    table = LayerTable{};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        // A '#' starts a comment anywhere in the line, so no path in the table can contain one.
        if (const size_t comment = line.find('#'); comment != std::string::npos)
            line.erase(comment);
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        std::vector<std::string> values;
        for (std::string word; words >> word;)
            values.push_back(word);
        if (values.empty())
        {
            error = "Layer table line " + std::to_string(number) + ": '" + keyword + "' names no path";
            return false;
        }
        if (keyword == "scan")
            table.scanRoots.insert(table.scanRoots.end(), values.begin(), values.end());
        else if (keyword == "skip")
            table.skipped.insert(table.skipped.end(), values.begin(), values.end());
        else if (keyword == "allow")
        {
            if (values.size() != 2)
            {
                error = "Layer table line " + std::to_string(number) + ": 'allow' takes a file and the file it includes";
                return false;
            }
            table.exceptions.emplace_back(values[0], values[1]);
        }
        else if (keyword == "layer")
        {
            if (values.size() < 2)
            {
                error = "Layer table line " + std::to_string(number) + ": layer '" + values[0] + "' has no paths";
                return false;
            }
            // "layer Base Runtime/Base/ Runtime/Math/" gives the name "Base" and two prefixes.
            // Each such line appends a new layer above the previous ones, even when a name
            // repeats.
            table.layers.push_back({values[0], std::vector<std::string>(values.begin() + 1, values.end())});
        }
        else
        {
            error = "Layer table line " + std::to_string(number) + ": unknown keyword '" + keyword + "'";
            return false;
        }
    }
    if (table.layers.empty() || table.scanRoots.empty())
    {
        error = "Layer table: no layers or no scanned folders";
        return false;
    }
    return true;
}

std::vector<LayerViolation> CheckLayers(const std::string& root, const LayerTable& table)
{
    std::vector<std::string> files;
    for (const std::string& scanRoot : table.scanRoots)
    {
        const fs::path base = fs::path(root) / scanRoot;
        std::error_code failure;
        if (!fs::is_directory(base, failure))
            continue;
        for (fs::recursive_directory_iterator it(base, failure), end; it != end; it.increment(failure))
            if (it->is_regular_file(failure) && IsSourceFile(it->path()))
                files.push_back(fs::relative(it->path(), root).generic_string());
    }
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());

    const auto skipped = [&](const std::string& path) {
        return std::any_of(table.skipped.begin(), table.skipped.end(), [&](const std::string& prefix) { return StartsWith(path, prefix); });
    };

    std::vector<LayerViolation> violations;
    for (const std::string& file : files)
    {
        // Skipping spares a file as the including side only: when another file includes it, its
        // layer still counts.
        if (skipped(file))
            continue;
        const int layer = table.LayerOf(file);
        if (layer < 0)
        {
            violations.push_back({file, 0, "", file + ": belongs to no layer (add its folder to the layer table)"});
            continue;
        }
        std::ifstream stream(fs::path(root) / file);
        std::string line;
        for (int number = 1; std::getline(stream, line); ++number)
        {
            const std::string included = QuotedInclude(line);
            if (included.empty())
                continue;
            std::error_code failure;
            // Names are looked up from the root, not from the including file's folder.
            if (!fs::is_regular_file(fs::path(root) / included, failure))
                continue;
            const int includedLayer = table.LayerOf(included);
            // An included file of no layer has -1 and passes here, since the including file's
            // layer is at least 0 by now.
            if (includedLayer <= layer)
                continue;
            // An exception matches one exact pair in one direction, so both paths must be spelled
            // as they are here, from the root.
            if (std::find(table.exceptions.begin(), table.exceptions.end(), std::make_pair(file, included)) != table.exceptions.end())
                continue;
            violations.push_back({file, number, included,
                                  file + ":" + std::to_string(number) + ": layer '" + table.layers[layer].name + "' includes \"" + included +
                                      "\" of the higher layer '" + (includedLayer >= 0 ? table.layers[includedLayer].name : "?") + "'"});
        }
    }
    return violations;
}
