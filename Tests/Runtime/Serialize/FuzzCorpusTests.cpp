/*
 * Replays the stored fuzz inputs as ordinary tests, so an input that once mattered keeps being
 * run. Targets that work with this binary's object model are called directly through a table; the
 * others run as child processes and are judged by their exit status. A disabled test produces the
 * serialized-file and object inputs from the same fixtures that the round-trip test uses. It
 * writes them into the source tree, where the replay tests look for them.
 */
#include "SerializeTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "Fuzz/SerializeFuzzTargets.h"
#include "Fuzz/WebStreamFuzzTargets.h"
#include "Common/TemporaryFolder.h"
#include "Runtime/Utilities/File.h"

namespace
{
// Pairs a corpus folder with the function that takes one input from it. The function returns 0
// when it has dealt with the input, malformed ones included.
struct FuzzTarget
{
    const char* corpus;
    int (*entry)(const uint8_t*, size_t);
};
const FuzzTarget kTargets[] = {
    {"serialized_file_header", FuzzSerializedFileHeader},
    {"serialized_file_metadata", FuzzSerializedFileMetadata},
    {"object_data", FuzzObjectData},
    {"web_stream_header", FuzzWebStreamHeader},
    {"web_stream_directory", FuzzWebStreamDirectory},
    {"cache_info", FuzzCacheInfo},
    {"bundle_file_list", FuzzBundleFileList},
    {"lzma_stream_decode", FuzzLzmaStreamDecode},
};

// Points into the source tree and not the build folder, so regenerated files land beside the
// stored ones.
std::string CorpusFolder(const char* name)
{
    return std::string(VEZER_SOURCE_DIR) + "/Tests/Fuzz/corpus/" + name;
}

// Gives the fields values that differ from an empty record, including an empty list inside a list,
// so that a field lost in writing or reading shows up in the bytes.
SerializeFuzz::Record RichRecord()
{
    SerializeFuzz::Record record;
    record.m_Int = -3;
    record.m_Bool = true;
    record.m_Byte = 7;
    record.m_Text = "corpus";
    record.m_Floats = {0.5f, 2.0f};
    record.m_Shorts.push_back(uint16_t(0x1234));
    record.m_Strings = {"a", "bc"};
    record.m_Map = {{1, "one"}, {2, "two"}};
    record.m_Set = {3, 1};
    SerializeFuzz::Element element;
    element.m_Name = "e";
    element.m_Ref.SetInstanceID(2001);
    element.m_Flag = 1;
    record.m_Elements.push_back(element);
    record.m_Nested = {{1, 2}, {}};
    record.m_Blob.push_back(uint8_t(0xAB));
    record.m_Double = 1.25;
    record.m_Ptr.SetInstanceID(1005);
    return record;
}

// Some targets take their first byte as a setting and the rest as data; this joins the two. The
// metadata inputs carry the format version there.
Bytes WithLeadingByte(uint8_t first, const Bytes& rest)
{
    Bytes bytes{first};
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// Creates the target's folder if needed and replaces a file of the same name. The assertion leaves
// only this function, so the caller goes on to its next file.
void WriteCorpusFile(const char* target, const char* name, const Bytes& bytes)
{
    std::string folder = CorpusFolder(target);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), folder + "/" + name));
}
} // namespace

TEST(FuzzCorpus, EveryTargetRunsOverItsCorpus)
{
    for (const FuzzTarget& target : kTargets)
    {
        SCOPED_TRACE(target.corpus);
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder(target.corpus)))
        {
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep the line from being parsed as a
            // function declaration.
            Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0) << entry.path();
            files++;
        }
        // An empty folder would otherwise pass without having tested anything.
        EXPECT_GE(files, 3);
    }

    // These targets start the engine and the scripting runtime, or the data builder's engine, or
    // the platform's URL loading, which this binary's own object model rules out: the fuzz program
    // runs each over its corpus in a process of its own.
    const std::pair<const char*, const char*> ownProcess[] = {
        {"FuzzDataFolder", "data_folder"},
        {"FuzzResourcesLoad", "resources_load"},
        {"FuzzScriptAssembly", "script_assembly"},
        {"FuzzWebRequestResponse", "web_request_response"},
        // The web clients' readers, in the scripting runtime: status 0 only when they were reached.
        {"FuzzHttpResponse", "http_response"},
        {"FuzzWebSocketFrame", "websocket_frame"},
        {"FuzzDataBuilderDescription", "data_builder_description"},
        {"FuzzFieldPatcher", "field_patcher"},
        {"FuzzObjImport", "obj_import"},
    };
    for (const auto& [name, corpus] : ownProcess)
    {
        SCOPED_TRACE(name);
#if VEZER_LIBFUZZER
        // In a libFuzzer build each target is a program of its own; otherwise one replay program
        // takes the target's name as its first argument. Input files follow in both forms.
        std::string command = std::string("'") + VEZER_BUILD_DIR + "/" + name + "'";
#else
        std::string command = std::string("'") + VEZER_BUILD_DIR + "/FuzzReplay' " + name;
#endif
        int files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder(corpus)))
        {
            // All files of a corpus go to a single process, so the slow start of its engine is
            // paid once. The quotes keep paths with spaces in one piece.
            command += " '" + entry.path().string() + "'";
            files++;
        }
        EXPECT_GE(files, 1);
        // Errors are merged into the piped output, so a failure message shows both in the order
        // they came.
        FILE* run = popen((command + " 2>&1").c_str(), "r");
        ASSERT_NE(run, nullptr);
        std::string output;
        char buffer[4096];
        // Reads to the end before closing. A child that filled the pipe would otherwise wait for a
        // reader, or be stopped by writing to a closed pipe.
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), run)) > 0;)
            output.append(buffer, n);
        const int status = pclose(run);
        // A crash ends the child by a signal and leaves no exit code, so a normal exit is checked
        // before the code is looked at.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    }
}

// A fuzz program started by hand, with only HOME set, keeps what its engine saves in folders of its
// own: the user's home stays as it was.
TEST(FuzzCorpus, TargetsStartedByHandWriteNothingIntoTheUsersHome)
{
    TemporaryFolder home;
    const std::pair<const char*, const char*> targets[] = {{"FuzzDataFolder", "data_folder"}, {"FuzzResourcesLoad", "resources_load"}};
    for (const auto& [target, corpus] : targets)
    {
        SCOPED_TRACE(target);
#if VEZER_LIBFUZZER
        std::string command = std::string("'") + VEZER_BUILD_DIR + "/" + target + "'";
#else
        std::string command = std::string("'") + VEZER_BUILD_DIR + "/FuzzReplay' " + target;
#endif
        // The variables removed here could send saved files elsewhere and hide a write; without
        // them HOME alone decides, and it names the empty folder.
        command = "env -u VEZER_TEST_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME='" + home.Path() + "' " + command;
        for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder(corpus)))
            command += " '" + entry.path().string() + "'";
        const int status = std::system((command + " >/dev/null 2>&1").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The message names the first entry found. It is evaluated only when the check fails, so
        // the folder then has an entry to name.
        EXPECT_TRUE(std::filesystem::is_empty(home.Path())) << std::filesystem::begin(std::filesystem::recursive_directory_iterator(home.Path()))->path();
    }
}

TEST(FuzzCorpus, ObjectDataRoundTripsAndHeaderTargetReadsItsObjects)
{
    SerializeFuzz::Record record = RichRecord();
    Bytes bytes = SerializeFuzz::WriteRecord(record, 0);
    SerializeFuzz::Record read;
    SerializeFuzz::ReadRecord(bytes.data(), bytes.size(), 8, 0, read);
    // Writing the record again and comparing bytes covers every field that is written, without an
    // equality test for the record type.
    EXPECT_EQ(SerializeFuzz::WriteRecord(read, 0), bytes);
    EXPECT_EQ(read.m_Map.at(2), "two");
    EXPECT_EQ(read.m_Elements.at(0).m_Ref.GetInstanceID(), 2001);

    FileFixture fixture;
    fixture.objects.push_back({1, SerializeFuzz::kClassFuzzObject, bytes});
    LogCapture log;
    Bytes file = fixture.Build();
    EXPECT_EQ(FuzzSerializedFileHeader(file.data(), file.size()), 0);
    // An empty log shows that the header target went on to read the object and found nothing to
    // report.
    EXPECT_EQ(log.Text(), "");
}

// Rewrites the corpus from the format's fixtures; run by hand with
// --gtest_also_run_disabled_tests --gtest_filter=FuzzCorpus.DISABLED_Regenerate
TEST(FuzzCorpus, DISABLED_Regenerate)
{
    SerializeFuzz::Record rich = RichRecord();
    Bytes richBytes = SerializeFuzz::WriteRecord(rich, 0);
    SerializeFuzz::Record empty;
    Bytes emptyBytes = SerializeFuzz::WriteRecord(empty, 0);

    FileFixture one;
    one.objects.push_back({1, SerializeFuzz::kClassFuzzObject, richBytes});
    WriteCorpusFile("serialized_file_header", "v9_one_object", one.Build());

    // Each fixture starts as a copy of an earlier one and changes a few things, so the order
    // matters: a later change to the source does not reach the copy.
    FileFixture two = one;
    two.objects.push_back({4, SerializeFuzz::kClassFuzzObject, emptyBytes});
    two.externals.push_back({"sharedassets0.assets", 3, {1, 2, 3, 4}});
    two.externals.push_back({"library/vezer default resources", 0, {5, 6, 7, 8}});
    WriteCorpusFile("serialized_file_header", "v9_two_objects_two_references", two.Build());

    FileFixture old = two;
    old.version = 8;
    WriteCorpusFile("serialized_file_header", "v8_metadata_at_end", old.Build());

    FileFixture wide = one;
    wide.wideIds = 1;
    WriteCorpusFile("serialized_file_header", "v9_wide_ids", wide.Build());

    Bytes cut = two.Build();
    // Keeps only the first 60 bytes of a valid file, so the input begins well and then breaks off.
    cut.resize(60);
    WriteCorpusFile("serialized_file_header", "v9_truncated", cut);

    // One data offset for each object of the fixture; the version 2 sample has a single object and
    // so passes a single offset.
    std::vector<uint32_t> offsets = {0, 128};
    WriteCorpusFile("serialized_file_metadata", "v9", WithLeadingByte(9, two.Metadata(offsets)));
    WriteCorpusFile("serialized_file_metadata", "v8", WithLeadingByte(8, old.Metadata(offsets)));
    FileFixture v5 = two;
    v5.version = 5;
    WriteCorpusFile("serialized_file_metadata", "v5", WithLeadingByte(5, v5.Metadata(offsets)));
    FileFixture v2 = one;
    v2.version = 2;
    WriteCorpusFile("serialized_file_metadata", "v2", WithLeadingByte(2, v2.Metadata({0})));

    WriteCorpusFile("object_data", "rich_memory_mode", WithLeadingByte(0, richBytes));
    // The leading byte packs two settings: the lowest bit is set for file mode, and the bits above
    // it pick the block size. Here 1 | (1 << 1) gives 3; the two samples below use 6 and 4.
    WriteCorpusFile("object_data", "rich_file_mode_small_blocks", WithLeadingByte(1 | (1 << 1), richBytes));
    WriteCorpusFile("object_data", "empty_large_blocks", WithLeadingByte(3 << 1, emptyBytes));
    // Half of the rich record, so reading it runs out of data partway through the fields.
    Bytes truncated(richBytes.begin(), richBytes.begin() + richBytes.size() / 2);
    WriteCorpusFile("object_data", "truncated", WithLeadingByte(2 << 1, truncated));
}
