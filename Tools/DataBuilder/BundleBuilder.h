#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Tools/DataBuilder/WebStreamWriter.h"

class DataBuilder;
class DataFolderWriter;

// The description's bundles:
//
//   "bundles": [ { "name": "<file name>", "form": "VezerWeb" (LZMA, the default) or "VezerRaw",
//                  "assets": [ <object> with an optional "path", ... ], "main": label,
//                  "knobs": { ... } } ]
//
// writes each bundle as one web stream file of that name in the data folder, holding the serialized
// file "CAB-<name without extension>": an AssetBundle at local identifier 1 whose container maps
// each asset's lower-cased "path" (default: its name) to the asset and the range of the preload
// table holding the objects made for it (a game object's hierarchy), and whose main asset is "main"
// (default: the first asset). Knobs make malformed bundles for tests: "fileName" (the contained
// file's name, any text), "overlapEntries", "headerPadding" (bytes), "levelsBeforeStreaming".

// A bundle to write: the web stream file and the options it is packed with.
struct BundleBuild
{
    std::string fileName;
    WebStreamOptions options;
    std::string containedName;
};

class BundleBuilder
{
public:
    explicit BundleBuilder(DataBuilder& builder) : m_Builder(builder) {}

    void Build(const nlohmann::json& bundles);
    // A bundle is written under the name.
    bool Writes(const std::string& fileName) const;
    // The bundle's web stream, holding its serialized file's bytes, into the folder; with the
    // CRC-32 of those bytes.
    bool Write(const BundleBuild& bundle, std::span<const uint8_t> bytes, DataFolderWriter& folder, uint32_t& crc);

private:
    void BuildBundle(const nlohmann::json& bundle, const std::string& path);

    DataBuilder& m_Builder;
    std::vector<std::unique_ptr<BundleBuild>> m_Bundles;
};
