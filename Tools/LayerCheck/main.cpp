// Checks that every include of the tree runs down its layers.
//   VezerLayerCheck <source root>       the table is <source root>/Tools/Layers.txt
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Tools/LayerCheck/LayerCheck.h"

// Exit status 0 means no violations, 1 that some were printed, 2 that the check could not run.
// Violations go to standard output, usage and table errors to standard error.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <source root>\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    std::ifstream file(root + "/Tools/Layers.txt");
    if (!file)
    {
        std::fprintf(stderr, "Cannot read the layer table %s/Tools/Layers.txt\n", root.c_str());
        return 2;
    }
    std::stringstream text;
    // An empty file leaves the text empty, which ParseLayerTable rejects for having no layers, so
    // it ends with status 2.
    text << file.rdbuf();
    LayerTable table;
    std::string error;
    if (!ParseLayerTable(text.str(), table, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const std::vector<LayerViolation> violations = CheckLayers(root, table);
    for (const LayerViolation& violation : violations)
        std::printf("%s\n", violation.message.c_str());
    return violations.empty() ? 0 : 1;
}
