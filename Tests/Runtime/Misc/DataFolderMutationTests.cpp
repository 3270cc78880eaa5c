// Seeded byte mutations of whole data folders through the whole-folder fuzz target's path: each
// mutated folder is started, loaded, run a frame and destroyed in process, as the player would.
// Nothing may crash, hang or trip a sanitizer, and every input the start refuses is refused with
// an error line that names the file; its errors stay few (one per object whose read failed, and the
// follow-up lines some refusals have), never a flood. The inputs are the corpus's demo folder (its "mainData" changed) and its folder
// with two levels (its level file "level0" changed); the seeds are fixed, so every run repeats the
// same inputs. VEZER_DATA_MUTATIONS=<count> runs that many of each instead of 1,000;
// VEZER_DATA_MUTATIONS_KEEP=<folder> writes each input there before it runs, as the whole-folder
// fuzz target reads it ("<file>-<seed>"), so that the last one written is the one a crash stopped.
//
// The runs share one process of their own (a re-executed copy of this binary, which has not set up
// the engine): the scripting runtime starts once per process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>

#include "Fuzz/DataFolderFuzzTarget.h"
#include "Runtime/Utilities/ConsoleCapture.h"
#include "Runtime/Utilities/Word.h"

namespace
{
DataFolderFuzz::Files CorpusFolder(const char* name)
{
    std::ifstream in(std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/data_folder/" + name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DataFolderFuzz::SplitInput(bytes.data(), bytes.size());
}

int MutationCount()
{
    const char* given = std::getenv("VEZER_DATA_MUTATIONS");
    return given != nullptr && std::atoi(given) > 0 ? std::atoi(given) : 1000;
}

// 1 to 16 bytes of the file changed, at places and to values drawn from the seed (the engine's
// raw output, which the standard fixes, so every library draws the same inputs).
std::vector<uint8_t> Mutated(const std::vector<uint8_t>& file, uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::vector<uint8_t> bytes = file;
    const int count = 1 + int(random() % 16);
    for (int i = 0; i < count; ++i)
    {
        const size_t at = size_t(random() % bytes.size());
        bytes[at] = uint8_t(bytes[at] ^ (1 + random() % 255));
    }
    return bytes;
}

// The refusal of an input: its error lines, and whether one names the file.
struct Refusal
{
    int errorLines = 0;
    bool namesFile = false;
};

Refusal ErrorLines(const ConsoleCapture& console, const std::string& file)
{
    Refusal refusal;
    for (const ConsoleCapture::Print& print : console.Prints())
        // The corpus folders have no built-in resource files: the start names them on every run,
        // whatever the mutation.
        if (print.kind == kConsolePrintError && print.text.rfind("The built-in resource file '", 0) != 0)
        {
            ++refusal.errorLines;
            refusal.namesFile = refusal.namesFile || print.text.find(file) != std::string::npos;
        }
    return refusal;
}

// More than this many error lines for one refused input is a flood.
constexpr int kMostErrorLinesOfARefusal = 8;

struct Tally
{
    int runs = 0;
    int refused = 0;
    int errorLines = 0;  // of the refused inputs
    int failures = 0;
};

// Runs the mutations of one file of the folder; prints each refusal that does not name the file
// or floods the console.
void RunMutations(const char* corpus, int fileIndex, uint64_t firstSeed, int count, Tally& tally)
{
    const DataFolderFuzz::Files folder = CorpusFolder(corpus);
    if (folder.size() <= size_t(fileIndex) || folder[size_t(fileIndex)].empty())
    {
        std::fprintf(stderr, "the corpus folder '%s' has no %s\n", corpus, DataFolderFuzz::kFileNames[fileIndex]);
        ++tally.failures;
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const uint64_t seed = firstSeed + uint64_t(i);
        DataFolderFuzz::Files files = folder;
        files[size_t(fileIndex)] = Mutated(folder[size_t(fileIndex)], seed);
        if (const char* keep = std::getenv("VEZER_DATA_MUTATIONS_KEEP"))
        {
            const std::vector<uint8_t> input = DataFolderFuzz::JoinInput(files);
            WriteBytesToFile(input.data(), input.size(), Format("%s/%s-%llu", keep, DataFolderFuzz::kFileNames[fileIndex], (unsigned long long)seed));
        }
        ConsoleCapture console;
        const DataFolderFuzz::Outcome outcome = DataFolderFuzz::RunFolder(files);
        ++tally.runs;
        if (outcome.started)
            continue;
        ++tally.refused;
        const Refusal refusal = ErrorLines(console, DataFolderFuzz::kFileNames[fileIndex]);
        tally.errorLines += refusal.errorLines;
        if (!refusal.namesFile || refusal.errorLines > kMostErrorLinesOfARefusal)
        {
            ++tally.failures;
            std::fprintf(stderr, "%s of '%s', seed %llu: refused with %d error lines%s:\n%s\n", DataFolderFuzz::kFileNames[fileIndex], corpus,
                         (unsigned long long)seed, refusal.errorLines, refusal.namesFile ? "" : ", none naming the file", console.Text().c_str());
        }
    }
}

// The whole run, in the re-executed process: status 0 when every refusal named its file.
[[noreturn]] void RunAllMutationsAndExit()
{
    // The console is captured per run; what it prints besides would only fill the log.
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    const int count = MutationCount();
    const auto start = std::chrono::steady_clock::now();
    Tally mainData;
    Tally level;
    RunMutations("demo", 0, 1, count, mainData);
    RunMutations("two_levels", 2, 100001, count, level);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "mainData: %d runs, %d refused with %d error lines; level0: %d runs, %d refused; %.1f s\n", mainData.runs, mainData.refused,
                 mainData.errorLines, level.runs, level.refused, seconds);
    std::exit(mainData.failures + level.failures == 0 ? 0 : 1);
}
} // namespace

TEST(DataFolderMutation, MutatedMainDataAndLevelFilesLoadRunAndAreDestroyedOrAreRefusedNamingTheFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAllMutationsAndExit(), testing::ExitedWithCode(0), "mainData: [0-9]+ runs");
}
