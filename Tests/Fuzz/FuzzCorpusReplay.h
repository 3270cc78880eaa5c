#pragma once

// A fuzz entry function run by the tests over its corpus folder (Tests/Fuzz/corpus/<folder>) and
// over mutations of the corpus files: bytes changed at random and ends cut off. The mutations
// come from a seeded generator, so every run replays the same inputs.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace FuzzReplay
{
typedef int (*Entry)(const uint8_t* data, size_t size);
typedef std::vector<uint8_t> Bytes;

inline std::string CorpusFolder(const char* folder)
{
    return std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/" + folder;
}

inline Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every file of the corpus folder run once, in the folder's order; their bytes.
inline std::vector<Bytes> ReplayCorpus(const char* folder, Entry entry)
{
    std::vector<Bytes> files;
    for (const auto& file : std::filesystem::directory_iterator(CorpusFolder(folder)))
    {
        files.push_back(ReadFile(file.path()));
        entry(files.back().data(), files.back().size());
    }
    return files;
}

// `count` inputs, each a copy of a file picked at random with 1 to 4 bytes set at random and, half
// of the time, cut to a random length. The files must not be empty.
inline void ReplayMutationsOf(const std::vector<Bytes>& files, Entry entry, uint32_t seed, int count)
{
    std::mt19937 random(seed);
    for (int i = 0; i < count; ++i)
    {
        Bytes bytes = files[random() % files.size()];
        const int flips = 1 + int(random() % 4);
        for (int f = 0; f < flips; ++f)
            bytes[random() % bytes.size()] = uint8_t(random());
        bytes.resize(random() % 2 ? bytes.size() : random() % bytes.size());
        entry(bytes.data(), bytes.size());
    }
}

// A target's corpus folder, entry and mutation seed.
struct Target
{
    const char* folder;
    Entry entry;
    uint32_t seed;
};

// Each target over its corpus (of two files at least) and `count` mutations of its files; false
// (naming the folder in `failed`) for a corpus of fewer files.
inline bool ReplayCorporaAndMutations(std::initializer_list<Target> targets, int count, std::string& failed)
{
    for (const Target& target : targets)
    {
        const std::vector<Bytes> files = ReplayCorpus(target.folder, target.entry);
        if (files.size() < 2)
        {
            failed = target.folder;
            return false;
        }
        ReplayMutationsOf(files, target.entry, target.seed, count);
    }
    return true;
}

// Each file of the corpus folder run once, then `perFile` mutations of it: 1 to 4 bytes set at
// random and, a quarter of the time, the end cut off at a random length. With `prefixByte` a random
// byte is put before each file's bytes first (for targets whose first byte is their own setting).
// The number of files.
inline int ReplayEachFileAndMutations(const char* folder, Entry entry, uint32_t seed, int perFile, bool prefixByte = false)
{
    std::mt19937 random(seed);
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(CorpusFolder(folder)))
    {
        Bytes bytes = ReadFile(file.path());
        if (prefixByte)
            bytes.insert(bytes.begin(), uint8_t(random()));
        entry(bytes.data(), bytes.size());
        ++files;
        for (int i = 0; i < perFile; ++i)
        {
            Bytes mutated = bytes;
            for (int changes = 1 + int(random() % 4); changes > 0 && !mutated.empty(); --changes)
                mutated[random() % mutated.size()] = uint8_t(random());
            if (random() % 4 == 0 && !mutated.empty())
                mutated.resize(random() % mutated.size());
            entry(mutated.data(), mutated.size());
        }
    }
    return files;
}
} // namespace FuzzReplay
