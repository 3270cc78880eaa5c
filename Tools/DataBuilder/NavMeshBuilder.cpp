/*
 * Fills a NavMesh with tile data made from its description and gives an OffMeshLink the polygon
 * reference of one of a mesh's links. The reference depends on finished mesh data, so
 * BuildNavMeshLinkKind checks the form of its description at once and defers the lookup. That
 * lookup uses OffMeshLinkPolygonRefs, which loads the data into a temporary TiledNavMesh and so
 * gets the references from the runtime's own loading.
 */
#include "Tools/DataBuilder/NavMeshBuilder.h"

#include <nlohmann/json.hpp>

#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/OffMeshLink.h"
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
        // A slot without a header holds no tile.
        if (tile->header == nullptr)
            continue;
        // The base carries the tile's part of the reference; the polygon index goes into its low
        // bits.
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
    // Problems are added straight to the builder's error list, so the result is not looked at
    // here.
    WriteNavMeshData(value, path + ".navMesh", mesh.GetMeshData(), builder.Errors());
    RefuseDecidedFields(builder, description, IsNavMeshDecidedField, path, "the navMesh description gives the mesh data");
}

bool IsNavMeshLinkDecidedField(const std::string& field)
{
    return field == "m_NavPolyRef";
}

// "navMeshLink": { "navMesh": "<label of a NavMesh>", "link": <index> } names the link of the
// mesh's description that the component stands for; its reference is known once the mesh is made.
void BuildNavMeshLinkKind(DataBuilder& builder, Object& object, const json& value, const json& description, FileBuild&, const std::string& path)
{
    const std::string at = path + ".navMeshLink";
    RefuseDecidedFields(builder, description, IsNavMeshLinkDecidedField, path, "the navMeshLink description gives the link's reference");
    // The unsigned test refuses negative and fractional indices before the conversion to size_t.
    if (!value.is_object() || !value.contains("navMesh") || !value["navMesh"].is_string() || !value.contains("link") ||
        !value["link"].is_number_unsigned())
    {
        builder.Error(at, "expected { \"navMesh\": <label of a NavMesh>, \"link\": <index of its off-mesh link> }");
        return;
    }
    const std::string label = value["navMesh"].get<std::string>();
    const size_t index = value["link"].get<size_t>();
    const int32_t instanceID = object.GetInstanceID();
    // Runs after this function has returned, so the strings and the index are captured by value,
    // and the link by its instance ID, to be found again then. The builder is captured by
    // reference and must outlive the call.
    builder.Defer([&builder, at, label, index, instanceID] {
        NavMesh* mesh = DynamicObjectCast<NavMesh>(builder.Labelled(label));
        OffMeshLink* link = FindObjectByInstanceIDAs<OffMeshLink>(instanceID);
        if (mesh == nullptr || link == nullptr)
        {
            builder.Error(at + ".navMesh", "'" + label + "' is no NavMesh");
            return;
        }
        const std::vector<uint32_t> refs = OffMeshLinkPolygonRefs(mesh->GetMeshData());
        // Data that does not load gives an empty list, so any index is refused here too.
        if (index >= refs.size())
        {
            builder.Error(at + ".link", "the mesh '" + label + "' has " + std::to_string(refs.size()) + " off-mesh links");
            return;
        }
        link->SetNavPolyRef(refs[index]);
    });
}

// The class in each entry is what the handlers' use of the object as a NavMesh or an OffMeshLink
// rests on.
const DescriptionKind kNavMeshBuilderKindEntries[] = {
    {DescriptionKind::kObjects, "navMesh", kClassNavMesh, "only a NavMesh takes a navMesh description", nullptr, BuildNavMeshKind},
    {DescriptionKind::kComponents, "navMeshLink", kClassOffMeshLink, "only an OffMeshLink takes a navMeshLink description", nullptr,
     BuildNavMeshLinkKind},
};
} // namespace

const DescriptionKindTable kNavMeshBuilderKinds = kNavMeshBuilderKindEntries;
