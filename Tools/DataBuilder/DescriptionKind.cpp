/*
 * Merges the kind tables of the builder files into one ordered list and answers questions from it:
 * the kinds a taker has, and the keys its descriptions may hold. Both answers come from the same
 * list, so a row added to a table shows up in each of them. RefuseDecidedFields stands apart and
 * only reports fields that a kind settles by itself.
 */
#include "Tools/DataBuilder/DescriptionKind.h"

#include <nlohmann/json.hpp>

#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// The builder takes the kinds in this order, and names their keys in this order.
const DescriptionKindTable kDescriptionKindTables[] = {
    kTextureImporterKinds,
    kTextAssetImporterKinds,
    kMeshImporterKinds,
    kFontImporterKinds,
    kAudioImporterKinds,
    kAnimationClipImporterKinds,
    kMuscleClipImporterKinds,
    kAvatarImporterKinds,
    kAnimatorControllerImporterKinds,
    kShaderCheckKinds,
    kSpriteAtlasBuilderKinds,
    kNavMeshBuilderKinds,
    kProceduralBuilderKinds,
    kTerrainDataBuilderKinds,
};

std::vector<const DescriptionKind*> KindsOf(DescriptionKind::Taker taker)
{
    // The pointers lead into the tables' own rows, which therefore have to stay in place for as
    // long as the lists are used.
    std::vector<const DescriptionKind*> kinds;
    for (const DescriptionKindTable& table : kDescriptionKindTables)
        for (const DescriptionKind& kind : table)
            if (kind.taker == taker)
                kinds.push_back(&kind);
    return kinds;
}
} // namespace

std::span<const DescriptionKind* const> GetDescriptionKinds(DescriptionKind::Taker taker)
{
    // Both lists are built on the first call and kept, so the span handed out stays valid after
    // the return.
    static const std::vector<const DescriptionKind*> kObjectKinds = KindsOf(DescriptionKind::kObjects);
    static const std::vector<const DescriptionKind*> kComponentKinds = KindsOf(DescriptionKind::kComponents);
    return taker == DescriptionKind::kObjects ? kObjectKinds : kComponentKinds;
}

std::vector<const char*> DescriptionKeys(DescriptionKind::Taker taker, std::initializer_list<const char*> own)
{
    std::vector<const char*> keys(own);
    for (const DescriptionKind* kind : GetDescriptionKinds(taker))
        if (kind->key != nullptr)
            keys.push_back(kind->key);
    return keys;
}

void RefuseDecidedFields(DataBuilder& builder, const nlohmann::json& description, bool (*decided)(const std::string& field), const std::string& path,
                         const char* reason)
{
    // A description whose "fields" is missing or is no object adds no error here.
    if (auto fields = description.find("fields"); fields != description.end() && fields->is_object())
        for (auto it = fields->begin(); it != fields->end(); ++it)
            if (decided(it.key()))
                builder.Error(path + ".fields." + it.key(), reason);
}
