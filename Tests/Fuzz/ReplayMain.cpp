// The fuzz replay program of every build without libFuzzer: `FuzzReplay <target> file...` runs the
// target (named after its Fuzz*.cpp file, as the libFuzzer build names its binaries) once on each
// file named, after installing the quiet logging a libFuzzer target installs. Status 0 when every
// file was read and ran, 1 when a file could not be read, 2 for an unknown target (the known ones
// are listed); a crash or a sanitizer report ends the process.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "Fuzz/FuzzTargetMain.h"

int main(int argc, char** argv)
{
    const FuzzTargetTable::Target* target = nullptr;
    for (const FuzzTargetTable::Target& known : FuzzTargetTable::Targets())
    {
        if (argc > 1 && std::strcmp(known.name, argv[1]) == 0)
            target = &known;
    }
    if (target == nullptr)
    {
        std::fprintf(stderr, "usage: %s <target> file...\ntargets:\n", argv[0]);
        for (const FuzzTargetTable::Target& known : FuzzTargetTable::Targets())
            std::fprintf(stderr, "  %s\n", known.name);
        return 2;
    }

    PrivateFolders::Make("vezer-fuzz");
    FuzzLog::InstallQuietLogging();
    int status = 0;
    for (int i = 2; i < argc; ++i)
    {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in)
        {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            status = 1;
            continue;
        }
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "Running: %s\n", argv[i]);
        target->entry(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "Executed %d inputs\n", argc - 2);
    return status;
}
