/*
 * Pins down the serialized form of the player settings: the exact bytes, their order and padding,
 * and the type tree that describes them. Fill gives an object known values and FilledLayout spells
 * out the bytes they must produce, so writing and reading are each checked against a fixed layout
 * and not only against each other. The helpers run TransferPlayerSettingsRecord with a write, read
 * or type tree transfer, and one test uses a remap transfer. In each of these passes the record
 * also converts an old target resolution inside the object, so a pass that only writes or
 * describes can still change its settings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Common/TransferTestSupport.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PlayerSettingsTransfer.h"

using namespace RecordTransferTest;

namespace
{
// The settings come from ProduceObject with a memory label, so unique_ptr must release them
// through the matching call instead of plain delete.
struct PlayerSettingsDeleter
{
    void operator()(PlayerSettings* settings) const { DeleteObjectWithLabel(settings); }
};
typedef std::unique_ptr<PlayerSettings, PlayerSettingsDeleter> PlayerSettingsPtr;

// Builds the object directly, without the class tables or a manager slot, which is why the tests
// here need no engine fixture.
PlayerSettingsPtr MakeSettings()
{
    return PlayerSettingsPtr(static_cast<PlayerSettings*>(ProduceObject<PlayerSettings>(kMemBaseObject, kCreateObjectFromNonMainThread)));
}

// Takes a non-const reference because the pass converts the target resolution in the object after
// storing it. A second write of the same object can therefore give other bytes: a held 1 is stored
// as 1 the first time and as 6 the next.
Bytes WriteRecord(PlayerSettings& settings)
{
    MemorySink sink;
    BinaryWriteTransfer transfer;
    transfer.Init(sink, 0);
    TransferPlayerSettingsRecord(settings, transfer);
    transfer.End();
    return sink.Contents();
}

// Returns the count that End reports, which callers compare with the record's size to show that
// nothing was left over or read twice.
size_t ReadRecord(const Bytes& bytes, PlayerSettings& settings)
{
    // The reader wants pointers to writable bytes, so it works on a copy that lives until the
    // transfer is done.
    Bytes copy = bytes;
    uint8_t* blocks[] = {copy.data()};
    // One block holds the whole record; a block size one byte above the data keeps it from being
    // split.
    MemoryCacherReadBlocks source(blocks, copy.size(), copy.size() + 1);
    BinaryReadTransfer transfer;
    transfer.Init(source, 0, copy.size(), 0);
    TransferPlayerSettingsRecord(settings, transfer);
    return transfer.End();
}

std::string RecordTypeTree(PlayerSettings& settings)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &settings, sizeof(PlayerSettings));
    // TransferPlayerSettingsRecord adds only the fields, so the root node has to be opened and
    // closed here for them to hang under.
    transfer.BeginNode("Base", "PlayerSettings", &settings, 0);
    TransferPlayerSettingsRecord(settings, transfer);
    transfer.EndNode();
    std::string out;
    Describe(tree, 0, out);
    return out;
}

// Every field set to a value of its own, so that the layout below is the test's, not the defaults'.
void Fill(PlayerSettings& s)
{
    s.m_AndroidProfiler = true;
    s.m_DefaultScreenOrientation = 3;
    s.m_TargetDevice = 2;
    s.m_TargetGlesGraphics = 1;
    // 5 converts to itself, so an object filled this way can be written repeatedly with the same
    // bytes. With 1 or 2 here, the second write in the round trip test would differ from the
    // first.
    s.m_TargetResolution = 5;
    s.m_AccelerometerFrequency = 30;
    s.m_CompanyName = "Vez";
    s.m_ProductName = "Game";
    // The remap test looks for exactly this ID and replaces it.
    s.m_DefaultCursor.SetInstanceID(-1234);
    s.m_CursorHotspot = Vector2f(2.5f, 4.0f);
    s.m_DefaultScreenWidth = 1024;
    s.m_DefaultScreenHeight = 768;
    s.m_DefaultScreenWidthWeb = 960;
    s.m_DefaultScreenHeightWeb = 600;
    s.m_RenderingPath = 1;
    s.m_ActiveColorSpace = 0;
    s.m_MTRendering = true;
    s.m_UseDX11 = false;
    s.m_IosShowActivityIndicatorOnLoading = -1;
    s.m_AndroidShowActivityIndicatorOnLoading = 2;
    s.m_DisplayResolutionDialog = 1;
    s.m_AllowedAutorotateToPortrait = true;
    // The one orientation switched off, so that its place among the four flags shows in the bytes
    // as 1 0 1 1.
    s.m_AllowedAutorotateToPortraitUpsideDown = false;
    s.m_AllowedAutorotateToLandscapeRight = true;
    s.m_AllowedAutorotateToLandscapeLeft = true;
    s.m_UseOSAutorotation = false;
    s.m_Use32BitDisplayBuffer = true;
    s.m_Use24BitDepthBuffer = false;
    s.m_DefaultIsFullScreen = true;
    s.m_DefaultIsNativeResolution = false;
    s.m_RunInBackground = true;
    s.m_CaptureSingleScreen = false;
    s.m_OverrideIPodMusic = true;
    s.m_PrepareIOSForRecording = false;
    s.m_EnableHWStatistics = true;
    s.m_UsePlayerLog = true;
    s.m_StripPhysics = false;
    s.m_ForceSingleInstance = false;
    s.m_ResizableWindow = true;
    s.m_Reserved = true;
    s.m_GpuSkinning = true;
    s.m_XboxEnableAvatar = false;
    s.m_XboxEnableKinect = false;
    s.m_XboxEnableKinectAutoTracking = true;
    s.m_XboxEnableFitness = true;
    s.m_MacFullscreenMode = 2;
    // The top bit is set, so the value fits only when the field is treated as unsigned.
    s.m_XboxSpeechDB = 0xDEADBEEF;
    s.m_XboxEnableHeadOrientation = true;
    s.m_WiiHio2Usage = -1;
    s.m_WiiLoadingScreenRectPlacement = 4;
    // These fractions are exact in binary, so they can be compared byte by byte.
    s.m_WiiLoadingScreenBackground = ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f);
    s.m_WiiLoadingScreenPeriod = 1000;
    s.m_WiiLoadingScreenFileName = "";
    s.m_WiiLoadingScreenRect = Rectf(1.0f, 2.0f, 3.0f, 4.0f);
    s.m_SupportedAspectRatios.m_4_3 = true;
    s.m_SupportedAspectRatios.m_5_4 = false;
    s.m_SupportedAspectRatios.m_16_10 = true;
    s.m_SupportedAspectRatios.m_16_9 = false;
    s.m_SupportedAspectRatios.m_Others = true;
    s.m_IPhoneBundleIdentifier = "com.vezer.game";
}

// The layout of Fill's values, field by field with the record's alignment points.
Bytes FilledLayout()
{
    Layout l;
    // One byte padded to four. The orientation thus starts at offset 4 and the target resolution,
    // three ints later, at 16, which the conversion test relies on.
    l.U8(1).Align();                                     // 1
    l.I32(3).I32(2).I32(1).I32(5).I32(30).Align();       // 2-6
    // The three characters of the first name are padded to four; the second name already has four
    // and gets no padding.
    l.String("Vez").Align().String("Game").Align();      // 7, 8
    l.I32(-1234).I32(0);                                 // 9, in memory: the instance ID, then 0
    l.F32(2.5f).F32(4.0f);                               // 10
    l.I32(1024).I32(768).I32(960).I32(600).I32(1).I32(0); // 11-16
    // Two one-byte flags share a word, with two bytes of padding after them.
    l.U8(1).U8(0).Align();                               // 17, 18
    l.I32(-1).I32(2).I32(1);                             // 19-21
    // Seven flags in a row without padding between them, then one byte to complete eight. Only the
    // last flag of the run carries the alignment, so a flag added inside it would shift those
    // after it.
    l.U8(1).U8(0).U8(1).U8(1).U8(0).U8(1).U8(0).Align(); // 22-28
    // 17 flags take 17 bytes and the Align after the loop rounds them up to 20.
    for (int flag : {1, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1})
        l.U8(uint8_t(flag));                             // 29-45
    l.Align();
    l.I32(2).U32(0xDEADBEEF).U8(1).Align();              // 46-48
    l.I32(-1).I32(4);                                    // 49, 50
    l.F32(0.25f).F32(0.5f).F32(0.75f).F32(1.0f);         // 51
    l.I32(1000).String("").Align();                      // 52, 53
    l.F32(1.0f).F32(2.0f).F32(3.0f).F32(4.0f);           // 54
    // Five aspect ratio flags take five bytes and three of padding.
    l.U8(1).U8(0).U8(1).U8(0).U8(1).Align();             // 55
    l.String("com.vezer.game").Align();                  // 56
    return l.bytes;
}
} // namespace

TEST(PlayerSettingsTransferTest, WritesTheRecordFieldByFieldAndReadsItBack)
{
    PlayerSettingsPtr settings = MakeSettings();
    Fill(*settings);
    const Bytes expected = FilledLayout();
    EXPECT_EQ(WriteRecord(*settings), expected);
    EXPECT_EQ(Write(*settings), expected); // the object's own transfer operations walk the record

    // Starts from the defaults, so fields whose filled value differs, such as the upside-down
    // flag, can only match after a real read.
    PlayerSettingsPtr read = MakeSettings();
    EXPECT_EQ(ReadRecord(expected, *read), expected.size());
    EXPECT_EQ(read->m_CompanyName, "Vez");
    EXPECT_EQ(read->m_DefaultCursor.GetInstanceID(), -1234);
    EXPECT_EQ(read->m_CursorHotspot.y, 4.0f);
    EXPECT_FALSE(read->m_AllowedAutorotateToPortraitUpsideDown);
    EXPECT_TRUE(read->m_Reserved);
    EXPECT_EQ(read->m_XboxSpeechDB, 0xDEADBEEFu);
    EXPECT_EQ(read->m_WiiLoadingScreenRect.height, 4.0f);
    EXPECT_FALSE(read->m_SupportedAspectRatios.m_16_9);
    EXPECT_TRUE(read->m_SupportedAspectRatios.m_Others);
    EXPECT_EQ(read->m_IPhoneBundleIdentifier, "com.vezer.game");
    // Writing the read object again covers the fields that are not checked one by one above.
    EXPECT_EQ(WriteRecord(*read), expected);

    PlayerSettingsPtr readByObject = MakeSettings();
    EXPECT_EQ(Read(expected, *readByObject), expected.size());
    EXPECT_EQ(readByObject->m_ProductName, "Game");
    // The tree built through the object must equal the one built from the record alone, so both
    // routes describe the same fields under the same root.
    EXPECT_EQ(DescribeTypeTree(*readByObject, sizeof(PlayerSettings)), RecordTypeTree(*readByObject));
}

TEST(PlayerSettingsTransferTest, EachNonEmptyNameOfUpToFourBytesTakesFourMoreBytes)
{
    PlayerSettingsPtr settings = MakeSettings();
    settings->m_CompanyName.clear();
    settings->m_ProductName.clear();
    // The size with both names empty is the baseline for the differences below.
    const size_t empty = WriteRecord(*settings).size();
    for (const char* name : {"a", "ab", "abc", "abcd"})
    {
        settings->m_CompanyName = name;
        // Cleared on each pass because the previous one left a product name, which would already
        // add its own four bytes and make this first size empty + 8.
        settings->m_ProductName.clear();
        EXPECT_EQ(WriteRecord(*settings).size(), empty + 4) << name;
        settings->m_ProductName = name;
        EXPECT_EQ(WriteRecord(*settings).size(), empty + 8) << name;
    }
}

TEST(PlayerSettingsTransferTest, OldTargetResolutionValuesConvertInEveryKind)
{
    const struct
    {
        int stored;
        int converted;
    } cases[] = {{2, 0}, {1, 6}, {3, 3}, {0, 0}, {6, 6}};
    PlayerSettingsPtr settings = MakeSettings();
    Fill(*settings);
    for (const auto& c : cases)
    {
        // A fresh layout on each pass, as the next line patches it.
        Bytes bytes = FilledLayout();
        // Offset 16. The int is stored with its low byte first and held 5, so its upper three
        // bytes are zero and replacing this one byte replaces the value.
        bytes[4 + 4 * 3] = uint8_t(c.stored); // targetResolution, after the flag word and three ints
        PlayerSettingsPtr read = MakeSettings();
        ReadRecord(bytes, *read);
        EXPECT_EQ(read->m_TargetResolution, c.converted) << c.stored;

        // Writing stores the value as held, then converts it in the object.
        settings->m_TargetResolution = c.stored;
        EXPECT_EQ(WriteRecord(*settings), bytes) << c.stored;
        EXPECT_EQ(settings->m_TargetResolution, c.converted) << c.stored;

        // The write above has already converted the field, so the old value is put back before the
        // type tree pass is tried.
        settings->m_TargetResolution = c.stored;
        // Called for its effect on the object; the returned text is not needed.
        RecordTypeTree(*settings);
        EXPECT_EQ(settings->m_TargetResolution, c.converted) << c.stored;
    }
}

TEST(PlayerSettingsTransferTest, RemapVisitsOnlyTheDefaultCursor)
{
    // Notes each reference the remap pass offers and answers with a new ID for the default
    // cursor's, leaving others as they are.
    struct Recorder : GenerateIDFunctor
    {
        int32_t MapInstanceID(int32_t id, uint32_t metaFlags) override
        {
            seen.push_back({id, metaFlags});
            return id == -1234 ? -5678 : id;
        }
        std::vector<std::pair<int32_t, uint32_t>> seen;
    } recorder;
    PlayerSettingsPtr settings = MakeSettings();
    Fill(*settings);
    // An old value, to show that the remap pass converts it as well.
    settings->m_TargetResolution = 1;
    PPtrRemapTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&recorder);
    TransferPlayerSettingsRecord(*settings, transfer);
    // A single entry means that the integer fields were not taken for references; the pass met one
    // PPtr and wrote the mapped ID back into it.
    EXPECT_EQ(recorder.seen, (std::vector<std::pair<int32_t, uint32_t>>{{-1234, 0}}));
    EXPECT_EQ(settings->m_DefaultCursor.GetInstanceID(), -5678);
    EXPECT_EQ(settings->m_TargetResolution, 6);
}

TEST(PlayerSettingsTransferTest, TypeTreeDescribesTheRecord)
{
    PlayerSettingsPtr settings = MakeSettings();
    const std::string tree = RecordTypeTree(*settings);
    // -1 in the size column marks a node without a fixed size. The root has it because the record
    // contains strings, which show -1 too, while a struct of five flags shows 5.
    EXPECT_EQ(tree.substr(0, tree.find('\n')), "PlayerSettings Base -1 0x8000 v2");
    const char* const inOrder[] = {
        "  bool AndroidProfiler 1 0x4000\n",
        "  int accelerometerFrequency 4 0x4000\n",
        "  string companyName -1 0xc000\n",
        "  PPtr<Texture2D> defaultCursor 8 0x0\n    SInt32 m_FileID 4 0x1\n    SInt32 m_PathID 4 0x1\n",
        "  Vector2f cursorHotspot 8 0x200000\n    float x 4 0x200000\n    float y 4 0x200000\n",
        "  bool m_UseDX11 1 0x4000\n",
        "  bool use24BitDepthBuffer 1 0x4000\n",
        "  bool Override IPod Music 1 0x0\n  bool Prepare IOS For Recording 1 0x0\n",
        "  bool resizableWindow 1 0x0\n  bool reservedFlag 1 0x0\n  bool gpuSkinning 1 0x0\n",
        "  bool xboxEnableFitness 1 0x4000\n",
        "  UInt32 xboxSpeechDB 4 0x0\n  bool xboxEnableHeadOrientation 1 0x4000\n",
        "  ColorRGBA wiiLoadingScreenBackground 16 0x0\n    float r 4 0x0\n",
        "  Rectf wiiLoadingScreenRect 16 0x0 v2\n    float x 4 0x0\n    float y 4 0x0\n    float width 4 0x0\n    float height 4 0x0\n",
        ("  AspectRatios m_SupportedAspectRatios 5 0x8000\n    bool 4:3 1 0x0\n    bool 5:4 1 0x0\n    bool 16:10 1 0x0\n    bool 16:9 1 0x0\n"
         "    bool Others 1 0x4000\n"),
        "  string iPhoneBundleIdentifier -1 0xc000\n",
    };
    // Each search starts after the previous match, so the excerpts must appear in this order.
    // Fields between them may go unmentioned.
    size_t at = 0;
    for (const char* part : inOrder)
    {
        size_t found = tree.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\nin\n" << tree;
        at = found + std::strlen(part);
    }
    // 56 fields right under the root.
    int fields = 0;
    // A newline with exactly two spaces after it starts a direct child of the root; deeper nodes
    // have a third space at line + 3 and are skipped. The ++line moves past the match so that find
    // does not return it again.
    for (size_t line = 0; (line = tree.find("\n  ", line)) != std::string::npos; ++line)
        if (tree[line + 3] != ' ')
            ++fields;
    EXPECT_EQ(fields, 56);
}
