// VezerDataBuilder <description.json> <data folder>: builds the player's data files from a JSON
// description (see DataBuilder.h). Exit status 0 when every file was written, 1 otherwise.
#include <cstdio>

#include "Tools/DataBuilder/DataBuilder.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <description.json> <data folder>\n", argv[0]);
        return 2;
    }
    InitializeEngineForDataBuilder();
    DataBuildResult result;
    const bool built = BuildDataFolderFromFile(argv[1], argv[2], result);
    for (const std::string& warning : result.warnings)
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    for (const std::string& error : result.errors)
        std::fprintf(stderr, "error: %s\n", error.c_str());
    if (!built)
        return 1;
    std::printf("Wrote %zu files to %s\n", result.files.size(), argv[2]);
    return 0;
}
