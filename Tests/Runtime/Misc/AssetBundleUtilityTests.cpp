#include "Runtime/Misc/AssetBundleUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

void Put(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}
void Put(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

// A version 3 "VezerRaw" bundle file of the named files, each holding its own name's bytes.
Bytes BundleFile(const std::vector<std::string>& names, const std::string& text1 = "3.x.x", const std::string& text2 = "3.5.0f5",
                 const char* signature = "VezerRaw")
{
    Bytes directory;
    Put(directory, uint32_t(names.size()));
    size_t directorySize = 4;
    for (const std::string& name : names)
        directorySize += name.size() + 9;
    uint32_t offset = uint32_t(directorySize);
    for (const std::string& name : names)
    {
        Put(directory, name);
        Put(directory, offset);
        Put(directory, uint32_t(name.size()));
        offset += uint32_t(name.size());
    }
    Bytes data = directory;
    for (const std::string& name : names)
        data.insert(data.end(), name.begin(), name.end());
    Bytes header;
    Put(header, std::string(signature));
    Put(header, 3u);
    Put(header, text1);
    Put(header, text2);
    const uint32_t headerSize = uint32_t(header.size() + 8 + 8 + 8 + 8);
    const uint32_t complete = headerSize + uint32_t(data.size());
    Put(header, complete);
    Put(header, headerSize);
    Put(header, 1u);
    Put(header, 1u);
    Put(header, complete);
    Put(header, uint32_t(data.size()));
    Put(header, complete);
    Put(header, uint32_t(directorySize));
    header.insert(header.end(), data.begin(), data.end());
    return header;
}
}

TEST(BundleFileImage, ReadsTheFileListWhereverTheHeaderEnds)
{
    // Version texts of other lengths move the directory size's word; it is read where parsing ended.
    for (auto texts : {std::pair<std::string, std::string>{"3.x.x", "3.5.0f5"}, {"3.5.0", "3.5.0f5-longer-text"}, {"", ""}})
    {
        SCOPED_TRACE(texts.first + "/" + texts.second);
        const Bytes file = BundleFile({"CAB-main", "CAB-main.resS"}, texts.first, texts.second);
        std::vector<BundleFileEntry> files;
        std::string error;
        ASSERT_TRUE(ReadBundleFileImage(file.data(), file.size(), files, error)) << error;
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[1].name, "CAB-main.resS");
        EXPECT_EQ(std::string(file.begin() + files[0].offset, file.begin() + files[0].offset + files[0].size), "CAB-main");
        EXPECT_EQ(std::string(file.begin() + files[1].offset, file.begin() + files[1].offset + files[1].size), "CAB-main.resS");
    }
}

TEST(BundleFileImage, RefusesMalformedFilesWithTheirMessage)
{
    struct Case
    {
        const char* name;
        Bytes file;
        std::string expected;
    };
    Bytes shortFile = BundleFile({"CAB-a"});
    shortFile.resize(42);
    Bytes cutDirectory = BundleFile({"CAB-a"});
    cutDirectory.resize(cutDirectory.size() - 7);
    const std::vector<Case> cases = {
        {"shorter than the prefix", shortFile, "Error while reading asset bundle header!"},
        {"compressed stream", BundleFile({"CAB-a"}, "3.x.x", "3.5.0f5", "VezerWeb"),
         "This asset bundle was not created with UncompressedAssetBundle flag, expected id 'VezerRaw', got 'VezerWeb'"},
        {"traversal name", BundleFile({"../CAB-a"}), "Failed to parsed asset bundle header"},
        {"directory past the end", cutDirectory, "Failed to parsed asset bundle header"},
    };
    for (const Case& c : cases)
    {
        std::vector<BundleFileEntry> files;
        std::string error;
        EXPECT_FALSE(ReadBundleFileImage(c.file.data(), c.file.size(), files, error)) << c.name;
        EXPECT_EQ(error, c.expected) << c.name;
    }

    // A count the directory cannot hold fails before anything is reserved.
    Bytes directory = {0x10, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<BundleFileEntry> files;
    std::string error;
    EXPECT_FALSE(ReadBundleFileList(directory.data(), directory.size(), 0, 1000, files, error));
    EXPECT_TRUE(files.empty());
    EXPECT_TRUE(IsBundleFileName("CAB-x") && IsBundleFileName("BuildPlayer-level0") && IsBundleFileName("CustomAssetBundle-1"));
    EXPECT_FALSE(IsBundleFileName("sharedassets0.assets"));
}
