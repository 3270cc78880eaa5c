/*
 * Turns the description's bundles into AssetBundle objects and later packs each one as a web
 * stream. Build runs while the object graph is still being made: it opens a FileBuild for a
 * bundle, has the DataBuilder make the assets in it and records which objects belong to each
 * asset. The BundleBuild kept in m_Bundles carries the file name and packing options until
 * DataBuilder::WriteFiles has serialised the objects and passes the bytes to Write.
 * FileBuild::bundle points at what m_Bundles owns, so this builder has to outlive the writing.
 */
#include "Tools/DataBuilder/BundleBuilder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Utilities/Crc32.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DataFolderWriter.h"
#include "Tools/DataBuilder/DescriptionJson.h"

using json = nlohmann::json;

void BundleBuilder::Build(const json& bundles)
{
    if (!bundles.is_array())
    {
        m_Builder.Error("bundles", "expected an array of bundles");
        return;
    }
    for (size_t i = 0; i < bundles.size(); ++i)
        BuildBundle(bundles[i], ElementPath("bundles", i));
}

// Problems are reported through m_Builder and leave the bundle or asset out; the loops go on, so
// one run reports as many mistakes as it can. The bundle joins m_Bundles only at the end.
void BundleBuilder::BuildBundle(const json& bundle, const std::string& path)
{
    if (!bundle.is_object())
    {
        m_Builder.Error(path, "expected an object describing a bundle");
        return;
    }
    m_Builder.CheckKeys(bundle, {"name", "form", "assets", "main", "knobs"}, path);
    auto name = bundle.find("name");
    // The name becomes a file in the data folder beside the player's own, so it may hold no folder
    // and may not be a name such as "level0".
    if (name == bundle.end() || !name->is_string() || !IsSinglePathComponent(name->get<std::string>()) || DataBuilder::IsDataFileName(name->get<std::string>()))
    {
        m_Builder.Error(path + ".name", "a bundle needs a plain file name that no player data file has");
        return;
    }
    for (const auto& other : m_Bundles)
    {
        if (other->fileName == name->get<std::string>())
        {
            m_Builder.Error(path + ".name", "another bundle has this name");
            return;
        }
    }
    auto build = std::make_unique<BundleBuild>();
    build->fileName = name->get<std::string>();
    // A form that is no string becomes an empty string, which the next check refuses with a proper
    // path, where reading it as a string would throw.
    const std::string form = bundle.value("form", json("VezerWeb")).is_string() ? bundle.value("form", std::string("VezerWeb")) : std::string();
    if (form != "VezerWeb" && form != "VezerRaw")
    {
        m_Builder.Error(path + ".form", "expected \"VezerWeb\" or \"VezerRaw\"");
        return;
    }
    build->options.compressed = form == "VezerWeb";
    // "Menu.bundle" gives "CAB-menu"; the knob "fileName" can replace it below.
    build->containedName = "CAB-" + ToLowerCopy(StripExtension(build->fileName));
    if (auto knobs = bundle.find("knobs"); knobs != bundle.end())
    {
        const std::string knobsPath = path + ".knobs";
        if (!knobs->is_object())
            m_Builder.Error(knobsPath, "expected an object");
        else
        {
            m_Builder.CheckKeys(*knobs, {"fileName", "overlapEntries", "headerPadding", "levelsBeforeStreaming"}, knobsPath);
            if (auto value = knobs->find("fileName"); value != knobs->end() && value->is_string())
                build->containedName = value->get<std::string>();
            if (auto value = knobs->find("overlapEntries"); value != knobs->end() && value->is_boolean())
                build->options.overlapEntries = value->get<bool>();
            // The bound is applied in 64 bits, before the narrowing: 2^32 + 5 becomes 16777216,
            // not 5.
            if (auto value = knobs->find("headerPadding"); value != knobs->end() && value->is_number_unsigned())
                build->options.headerPadding = uint32_t(std::min<uint64_t>(value->get<uint64_t>(), 1u << 24));
            if (auto value = knobs->find("levelsBeforeStreaming"); value != knobs->end() && value->is_number_integer())
                build->options.levelsBeforeStreaming = int(std::clamp<int64_t>(value->get<int64_t>(), 0, 1 << 20));
        }
    }

    // Automatic identifiers start at 2 because the AssetBundle itself takes 1 below.
    FileBuild& file = m_Builder.NewFile(build->containedName, 2);
    // The address stays good when m_Bundles grows, since moving a unique_ptr does not move what it
    // owns.
    file.bundle = build.get();
    const int bundleClass = ClassIDOfNameCString("AssetBundle");
    AssetBundle* assetBundle = bundleClass >= 0 ? DynamicObjectCast<AssetBundle>(m_Builder.Create(bundleClass)) : nullptr;
    if (assetBundle == nullptr)
    {
        m_Builder.Error(path, "this program has no AssetBundle class");
        return;
    }
    assetBundle->Reset();
    m_Builder.Place(file, *assetBundle, 1);
    assetBundle->SetName(build->fileName.c_str());

    auto assets = bundle.find("assets");
    if (assets == bundle.end() || !assets->is_array())
    {
        m_Builder.Error(path + ".assets", "expected an array of assets");
        return;
    }
    Object* firstAsset = nullptr;
    for (size_t i = 0; i < assets->size(); ++i)
    {
        const std::string assetPath = ElementPath(path + ".assets", i);
        // A copy, because "path" belongs to the bundle: BuildEntry would report it as an unknown
        // key, so it is taken out first.
        json description = (*assets)[i];
        std::string key;
        if (description.is_object())
        {
            if (auto given = description.find("path"); given != description.end())
            {
                if (!given->is_string() || given->get_ref<const std::string&>().empty())
                {
                    m_Builder.Error(assetPath + ".path", "expected a non-empty string");
                    continue;
                }
                key = given->get<std::string>();
                description.erase("path");
            }
            else if (description.contains("name") && description["name"].is_string())
                key = description["name"].get<std::string>();
        }
        // BuildEntry appends what it makes to file.objects, so the objects from this index on are
        // the asset's. With 1 object before and 4 after, an empty preload table gets three
        // pointers, and the asset's range is index 0, size 3.
        const size_t placedBefore = file.objects.size();
        Object* asset = m_Builder.BuildEntry(description, file, assetPath);
        if (asset == nullptr)
            continue;
        if (key.empty())
        {
            m_Builder.Error(assetPath, "an asset of a bundle needs a path or a name");
            continue;
        }
        AssetInfo info;
        info.preloadIndex = int(assetBundle->m_PreloadTable.size());
        for (size_t placed = placedBefore; placed < file.objects.size(); ++placed)
        {
            PPtr<Object> pointer;
            pointer.SetInstanceID(file.objects[placed].second->GetInstanceID());
            assetBundle->m_PreloadTable.push_back(pointer);
        }
        info.preloadSize = int(assetBundle->m_PreloadTable.size()) - info.preloadIndex;
        info.asset.SetInstanceID(asset->GetInstanceID());
        assetBundle->m_Container.emplace(ToLowerCopy(key), info);
        if (firstAsset == nullptr)
        {
            firstAsset = asset;
            // Stands unless "main" names another: the first asset that could be built, which need
            // not be the first one listed.
            assetBundle->m_MainAsset = info;
        }
    }
    if (auto main = bundle.find("main"); main != bundle.end())
    {
        // The label yields an object; its instance ID then finds the container entry, so that the
        // main asset carries the same preload range as that entry.
        const Object* found = main->is_string() ? m_Builder.Labelled(main->get<std::string>()) : nullptr;
        if (found == nullptr)
            m_Builder.Error(path + ".main", "expected the label of one of the bundle's assets");
        else
        {
            for (const auto& [key, info] : assetBundle->m_Container)
                if (info.asset.GetInstanceID() == found->GetInstanceID())
                    assetBundle->m_MainAsset = info;
        }
    }
    m_Bundles.push_back(std::move(build));
}

// DataBuilder::WriteFiles asks this to tell which names in the output folder belong to the build.
bool BundleBuilder::Writes(const std::string& fileName) const
{
    return std::any_of(m_Bundles.begin(), m_Bundles.end(), [&](const auto& bundle) { return bundle->fileName == fileName; });
}

// On failure the reason is among the builder's errors and crc is left untouched.
bool BundleBuilder::Write(const BundleBuild& bundle, std::span<const uint8_t> bytes, DataFolderWriter& folder, uint32_t& crc)
{
    std::vector<WebStreamFile> contained = {{bundle.containedName, std::vector<uint8_t>(bytes.begin(), bytes.end())}};
    std::vector<uint8_t> stream;
    std::string error;
    if (!WriteWebStream(contained, bundle.options, stream, error))
    {
        m_Builder.Error(bundle.fileName, error);
        return false;
    }
    if (!folder.WriteFile(bundle.fileName, stream.data(), stream.size(), m_Builder.Errors()))
        return false;
    // Taken over the serialized file before packing, so the form and the packing knobs do not
    // change it.
    crc = Crc32Finish(Crc32Update(Crc32Begin(), bytes.data(), bytes.size()));
    return true;
}
