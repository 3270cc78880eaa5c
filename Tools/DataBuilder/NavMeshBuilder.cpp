#include "Tools/DataBuilder/NavMeshBuilder.h"

#include <nlohmann/json.hpp>

#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/TiledNavMesh.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"
#include "Tools/DataBuilder/NavMeshImporter.h"

using json = nlohmann::json;

std::vector<uint32_t> OffMeshLinkPolygonRefs(const std::vector<uint8_t>& meshData)
{
    std::vector<uint32_t> refs;
    TiledNavMesh mesh;
    if (NavStatusFailed(mesh.InitFromMeshData(meshData.data(), meshData.size())))
        return refs;
    for (int s = 0; s < mesh.GetSlotCount(); ++s)
    {
        const NavTile* tile = mesh.GetTile(s);
        if (tile->header == nullptr)
            continue;
        for (int i = 0; i < tile->header->offMeshLinkCount; ++i)
            refs.push_back(mesh.PolygonRefBase(tile) | uint32_t(tile->offMeshLinks[i].polygon));
    }
    return refs;
}

namespace
{
bool IsNavMeshDecidedField(const std::string& field)
{
    return field == "m_MeshData";
}

void BuildNavMeshKind(DataBuilder& builder, Object& object, const json& value, const json& description, FileBuild&, const std::string& path)
{
    NavMesh& mesh = static_cast<NavMesh&>(object);
    WriteNavMeshData(value, path + ".navMesh", mesh.GetMeshData(), builder.Errors());
    RefuseDecidedFields(builder, description, IsNavMeshDecidedField, path, "the navMesh description gives the mesh data");
}

const DescriptionKind kNavMeshBuilderKindEntries[] = {
    {DescriptionKind::kObjects, "navMesh", kClassNavMesh, "only a NavMesh takes a navMesh description", nullptr, BuildNavMeshKind},
};
} // namespace

const DescriptionKindTable kNavMeshBuilderKinds = kNavMeshBuilderKindEntries;
