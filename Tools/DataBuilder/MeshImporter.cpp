/*
 * Turns a JSON mesh description into the data of a Mesh. ImportMesh and ImportMeshFile both lead
 * to MeshDescriptionReader::Read, which checks the keys, fills one MeshGeometry from an OBJ file,
 * a shape or listed arrays, compares it with the vertex count, reads flags and name, and lastly
 * has Apply hand the geometry to the mesh. That geometry is state shared by the reader's methods,
 * so their order matters: bind poses come before the skin, and the counts are checked before
 * Apply. A refusal adds a line to the caller's error list and makes the result false. The table at
 * the end offers the import to the data builder.
 */
#include "Tools/DataBuilder/MeshImporter.h"
#include "Tools/DataBuilder/DescriptionJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"
#include "Tools/DataBuilder/MeshShapes.h"
#include "Tools/DataBuilder/ObjImporter.h"

using json = nlohmann::json;

namespace
{
// ReadSkin writes weight[k] and boneIndex[k] of a BoneInfluence for k below this, so it must not
// exceed the arrays there. The error text for a bad skin entry spells out the 4 separately.
constexpr int kMaxBonesPerVertex = 4;

// The position of a name is the topology number stored in the submesh, so "quads" gives 2. The
// order has to agree with the kPrimitive constants used in CheckAgainstVertexCount.
const char* const kTopologyNames[] = {"triangles", "triangleStrip", "quads", "lines", "lineStrip", "points"};
// Also used by position: "medium" becomes level 2 in m_MeshCompression, so reordering the names
// would change what existing descriptions mean.
const char* const kCompressionNames[] = {"off", "low", "medium", "high"};

// Compares without regard to case, so "Rock.OBJ" counts as an .obj name.
bool EndsWith(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    // The length test comes first because text.size() - n would wrap around for a text shorter
    // than the suffix.
    return text.size() >= n && CompareIgnoringCase(text.substr(text.size() - n), suffix) == 0;
}

// Reads one description into one mesh. Nothing resets m_Good or m_Geometry, and the readers append
// to the geometry, so each description needs a reader of its own.
class MeshDescriptionReader
{
public:
    MeshDescriptionReader(const std::string& sourceFolder, const std::string& path, std::vector<std::string>& errors)
        : m_SourceFolder(sourceFolder), m_Path(path), m_Errors(errors)
    {
    }

    bool Read(const json& description, Mesh& mesh);

private:
    // Records a refusal and returns false, so that a caller can leave with return Error(...). Path
    // "a.mesh" and key "skin[2]" give "a.mesh.skin[2]: reason"; an empty key blames the whole
    // description and gives "a.mesh: reason". Callers that ignore the result carry on to collect
    // more errors, and m_Good remembers the failure.
    bool Error(const std::string& key, const std::string& reason)
    {
        m_Errors.push_back(m_Path + (key.empty() ? "" : "." + key) + ": " + reason);
        m_Good = false;
        return false;
    }
    // An absolute name is used as it stands, and so is any name when the source folder is empty.
    std::string Location(const std::string& name) const
    {
        return IsAbsoluteFilePath(name) || m_SourceFolder.empty() ? name : JoinPath(m_SourceFolder, name);
    }

    // Rows of N finite numbers (N from least to N when least < N); false with an error otherwise.
    template<size_t N>
    bool ReadRows(const json& description, const char* key, std::vector<std::array<float, N>>& rows, size_t least = N);
    bool ReadIndices(const json& value, const std::string& key, std::vector<int32_t>& indices);
    bool ReadListedGeometry(const json& description);
    bool ReadSkin(const json& description);
    bool CheckAgainstVertexCount();
    bool ReadFlags(const json& description, Mesh& mesh);
    void Apply(Mesh& mesh);

    const std::string& m_SourceFolder;
    const std::string& m_Path;
    std::vector<std::string>& m_Errors;
    // Goes false with the first refusal and is not set back. The OBJ and shape readers get the
    // error list directly and bypass Error, so Read sets this by hand when they fail.
    bool m_Good = true;
    // Filled from exactly one of the three geometry sources; Apply is the only place that passes
    // it on to the mesh.
    MeshGeometry m_Geometry;
    // Starts as the description's request; Read also turns it on for an OBJ file without normals.
    // Apply acts on the final value.
    bool m_RecalculateNormals = false;
};

template<size_t N>
bool MeshDescriptionReader::ReadRows(const json& description, const char* key, std::vector<std::array<float, N>>& rows, size_t least)
{
    auto found = description.find(key);
    // A missing key is no error: rows stays empty, which the later steps take as a channel the
    // mesh does not have.
    if (found == description.end())
        return true;
    const std::string expected = least == N ? Format("%zu numbers", N) : Format("%zu to %zu numbers", least, N);
    if (!found->is_array())
        return Error(key, "expected an array of rows of " + expected);
    rows.clear();
    rows.reserve(found->size());
    for (size_t i = 0; i < found->size(); ++i)
    {
        const json& row = (*found)[i];
        // A row may be shorter than N, but not shorter than least. The array starts at zero, so
        // the colour row [1, 0, 0] with N = 4 and least = 3 becomes {1, 0, 0, 0}; a caller has to
        // look at the JSON row to tell a missing fourth number from a 0.
        bool good = row.is_array() && row.size() >= least && row.size() <= N;
        std::array<float, N> values{};
        for (size_t k = 0; good && k < row.size(); ++k)
        {
            // The bound lies under the largest float, about 3.4e38, so the conversion below cannot
            // turn a large double such as 1e39 into infinity.
            good = row[k].is_number() && std::isfinite(row[k].get<double>()) && std::fabs(row[k].get<double>()) <= 3.0e38;
            if (good)
                values[k] = row[k].get<float>();
        }
        if (!good)
            return Error(Format("%s[%zu]", key, i), row.dump() + " is not a row of " + expected);
        rows.push_back(values);
    }
    return true;
}

// Appends the list to indices. The mesh's real vertex count is not consulted here;
// CheckAgainstVertexCount does that once the geometry is complete.
bool MeshDescriptionReader::ReadIndices(const json& value, const std::string& key, std::vector<int32_t>& indices)
{
    if (!value.is_array())
        return Error(key, "expected an array of vertex indices");
    indices.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i)
    {
        // The range is tested in 64 bits before the value is narrowed: 4294967296 cut to 32 bits
        // would become 0 and pass. A number written as 2.0 is floating point in JSON and is
        // refused.
        if (!value[i].is_number_integer() || value[i].get<int64_t>() < 0 || value[i].get<int64_t>() >= int64_t(kMaxMeshVertexCount))
            return Error(Format("%s[%zu]", key.c_str(), i), value[i].dump() + " is not a vertex index");
        indices.push_back(value[i].get<int32_t>());
    }
    return true;
}

// Reads the channels, then the submeshes, then the skin. All channels are parsed into plain arrays
// first, so a malformed row stops the read before m_Geometry is touched. Whether the channels have
// matching lengths is left to CheckAgainstVertexCount.
bool MeshDescriptionReader::ReadListedGeometry(const json& description)
{
    std::vector<std::array<float, 3>> vertices, normals;
    std::vector<std::array<float, 4>> tangents, colors;
    std::vector<std::array<float, 2>> uv, uv2;
    if (!ReadRows(description, "vertices", vertices) || !ReadRows(description, "normals", normals) ||
        !ReadRows(description, "tangents", tangents) || !ReadRows(description, "uv", uv) || !ReadRows(description, "uv2", uv2) ||
        !ReadRows(description, "colors", colors, 3))
        return false;
    for (const auto& v : vertices)
        m_Geometry.vertices.emplace_back(v[0], v[1], v[2]);
    for (const auto& v : normals)
        m_Geometry.normals.emplace_back(v[0], v[1], v[2]);
    for (const auto& v : tangents)
        m_Geometry.tangents.emplace_back(v[0], v[1], v[2], v[3]);
    for (const auto& v : uv)
        m_Geometry.uv.emplace_back(v[0], v[1]);
    for (const auto& v : uv2)
        m_Geometry.uv2.emplace_back(v[0], v[1]);
    auto colorRows = description.find("colors");
    for (size_t i = 0; i < colors.size(); ++i)
    {
        const auto& c = colors[i];
        // A colour of three numbers is opaque. The array's fourth element is 0 in that case, so
        // the size of the JSON row decides: [1, 0, 0] gets alpha 1, while [1, 0, 0, 0] keeps alpha
        // 0.
        const float alpha = (*colorRows)[i].size() == 3 ? 1.0f : c[3];
        // Colours are stored as bytes, so a channel outside the range, such as 2.5, is refused
        // rather than clipped.
        for (float channel : {c[0], c[1], c[2], alpha})
            if (channel < 0.0f || channel > 1.0f)
                return Error(Format("colors[%zu]", i), (*colorRows)[i].dump() + " is not a colour: each channel is from 0 to 1");
        m_Geometry.colors.emplace_back(ColorChannelToByte(c[0]), ColorChannelToByte(c[1]), ColorChannelToByte(c[2]), ColorChannelToByte(alpha));
    }

    auto triangles = description.find("triangles");
    auto subMeshes = description.find("submeshes");
    // Both keys define the submeshes, so giving both is refused instead of letting one win
    // silently.
    if (triangles != description.end() && subMeshes != description.end())
        return Error("triangles", "give either \"triangles\" or \"submeshes\"");
    if (triangles != description.end())
    {
        // The short form is a single submesh whose topology keeps its default value.
        m_Geometry.subMeshes.resize(1);
        return ReadIndices(*triangles, "triangles", m_Geometry.subMeshes[0].indices) && ReadSkin(description);
    }
    if (subMeshes == description.end())
        return Error("submeshes", "a listed mesh needs \"triangles\" or \"submeshes\"");
    if (!subMeshes->is_array() || subMeshes->empty())
        return Error("submeshes", "expected an array of one or more submeshes");
    for (size_t s = 0; s < subMeshes->size(); ++s)
    {
        const json& subMesh = (*subMeshes)[s];
        const std::string key = Format("submeshes[%zu]", s);
        if (!subMesh.is_object())
            return Error(key, "expected an object with \"topology\" and \"indices\"");
        // Without this a misspelt "topology" would go unnoticed and the submesh would be built
        // with the default one.
        for (auto it = subMesh.begin(); it != subMesh.end(); ++it)
            if (it.key() != "topology" && it.key() != "indices")
                return Error(key + "." + it.key(), "not a key of a submesh (\"topology\", \"indices\")");
        MeshGeometry::SubMesh built;
        if (auto topology = subMesh.find("topology"); topology != subMesh.end())
        {
            // get_ref throws on a value that is not a string, so is_string is tested first; a
            // number then matches no name and ends in the error below.
            auto name = std::find_if(std::begin(kTopologyNames), std::end(kTopologyNames),
                                     [&](const char* n) { return topology->is_string() && topology->get_ref<const std::string&>() == n; });
            if (name == std::end(kTopologyNames))
                return Error(key + ".topology", topology->dump() +
                                                    " is not a topology: expected \"triangles\", \"triangleStrip\", \"quads\", \"lines\", \"lineStrip\" or \"points\"");
            built.topology = int(name - std::begin(kTopologyNames));
        }
        auto indices = subMesh.find("indices");
        if (indices == subMesh.end())
            return Error(key + ".indices", "a submesh needs its indices");
        if (!ReadIndices(*indices, key + ".indices", built.indices))
            return false;
        m_Geometry.subMeshes.push_back(std::move(built));
    }
    return ReadSkin(description);
}

// Bind poses are read before the skin because each bone index is checked against their number. A
// skin entry without any bind poses is therefore refused at its first bone, while bind poses
// without a skin are accepted.
bool MeshDescriptionReader::ReadSkin(const json& description)
{
    std::vector<std::array<float, 16>> poses;
    if (!ReadRows(description, "bindPoses", poses))
        return false;
    for (const auto& rows : poses)
    {
        // For example e03, the fourth number of the list, is rows[3] (r = 0, c = 3) and lands at
        // index 12.
        Matrix4x4f pose;
        // Stored by rows; element (r, c) is m[r + 4c] in memory.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                pose.GetPtr()[r + 4 * c] = rows[size_t(4 * r + c)];
        m_Geometry.bindPoses.push_back(pose);
    }
    auto skin = description.find("skin");
    if (skin == description.end())
        return true;
    if (!skin->is_array())
        return Error("skin", "expected an array of { \"weights\", \"bones\" } per vertex");
    for (size_t i = 0; i < skin->size(); ++i)
    {
        const json& entry = (*skin)[i];
        const std::string key = Format("skin[%zu]", i);
        auto weights = entry.is_object() ? entry.find("weights") : entry.end();
        auto bones = entry.is_object() ? entry.find("bones") : entry.end();
        // A size of exactly 2 leaves no room for extra keys. The tests run from left to right, so
        // weights and bones are dereferenced only when both are known to exist.
        if (!entry.is_object() || entry.size() != 2 || weights == entry.end() || bones == entry.end() || !weights->is_array() ||
            !bones->is_array() || weights->size() != bones->size() || weights->empty() || weights->size() > size_t(kMaxBonesPerVertex))
            return Error(key, "expected { \"weights\": [...], \"bones\": [...] } with 1 to 4 of each, as many weights as bones");
        // Starts at zero so that unused slots are defined: a vertex with two bones leaves slots 2
        // and 3 with weight 0 and bone 0.
        BoneInfluence influence{};
        float sum = 0.0f;
        for (size_t k = 0; k < weights->size(); ++k)
        {
            const json& weight = (*weights)[k];
            const json& bone = (*bones)[k];
            // Written as a negated range so that a NaN, for which both comparisons are false, is
            // refused too.
            if (!weight.is_number() || !(weight.get<double>() >= 0.0 && weight.get<double>() <= 1.0))
                return Error(Format("%s.weights[%zu]", key.c_str(), k), weight.dump() + " is not a weight from 0 to 1");
            if (!bone.is_number_integer() || bone.get<int64_t>() < 0 || bone.get<int64_t>() >= int64_t(m_Geometry.bindPoses.size()))
                return Error(Format("%s.bones[%zu]", key.c_str(), k),
                             bone.dump() + Format(" is not a bone: the mesh has %zu bind poses", m_Geometry.bindPoses.size()));
            influence.weight[k] = weight.get<float>();
            influence.boneIndex[k] = bone.get<int32_t>();
            sum += influence.weight[k];
        }
        // Leaves room for rounded decimals: three weights of 0.3333 sum to 0.9999 and pass, three
        // of 0.33 sum to 0.99 and fail. The weights are stored as given, not rescaled.
        if (std::fabs(sum - 1.0f) > 1e-3f)
            return Error(key + ".weights", Format("the weights sum to %g, not 1", double(sum)));
        m_Geometry.skin.push_back(influence);
    }
    return true;
}

// Checks the finished geometry, whichever source it came from. Apply passes the vertex count along
// with each channel's pointer, so a channel of any other length would not match the data handed
// over.
bool MeshDescriptionReader::CheckAgainstVertexCount()
{
    const size_t n = m_Geometry.vertices.size();
    if (n == 0)
        return Error("vertices", "the mesh has no vertices");
    // The limit itself is excluded, so the largest index a mesh can use is kMaxMeshVertexCount -
    // 2.
    if (n >= kMaxMeshVertexCount)
        return Error("vertices", Format("%zu vertices: a mesh holds at most %u", n, kMaxMeshVertexCount - 1));
    struct Channel
    {
        const char* key;
        size_t count;
    };
    const Channel channels[] = {{"normals", m_Geometry.normals.size()}, {"tangents", m_Geometry.tangents.size()},
                                {"uv", m_Geometry.uv.size()},           {"uv2", m_Geometry.uv2.size()},
                                {"colors", m_Geometry.colors.size()},   {"skin", m_Geometry.skin.size()}};
    // A count of 0 stands for an absent channel and passes; 99 normals for 100 vertices are
    // refused.
    for (const Channel& channel : channels)
        if (channel.count != 0 && channel.count != n)
            return Error(channel.key, Format("%zu values for %zu vertices: a channel holds one value per vertex", channel.count, n));
    for (size_t s = 0; s < m_Geometry.subMeshes.size(); ++s)
    {
        const MeshGeometry::SubMesh& subMesh = m_Geometry.subMeshes[s];
        const std::string key = m_Geometry.subMeshes.size() == 1 ? "triangles" : Format("submeshes[%zu].indices", s);
        // The cast to size_t also catches a negative index, which turns into a huge unsigned
        // value.
        for (size_t i = 0; i < subMesh.indices.size(); ++i)
            if (size_t(subMesh.indices[i]) >= n)
                return Error(Format("%s[%zu]", key.c_str(), i), Format("%d is not below the vertex count %zu", subMesh.indices[i], n));
        // Seven indices would leave one over after two triangles and are refused; an empty list
        // passes.
        if (subMesh.topology == kPrimitiveTriangles && subMesh.indices.size() % 3 != 0)
            return Error(key, Format("%zu indices: triangles take a multiple of 3", subMesh.indices.size()));
        if (subMesh.topology == kPrimitiveQuads && subMesh.indices.size() % 4 != 0)
            return Error(key, Format("%zu indices: quads take a multiple of 4", subMesh.indices.size()));
    }
    // Read clears an OBJ file's normals before this point when the description asks for new ones,
    // so the request does not collide with them here.
    if (m_RecalculateNormals && !m_Geometry.normals.empty())
        return Error("recalculateNormals", "the mesh lists its normals");
    return true;
}

// Writes straight into the mesh; an absent key leaves its field as it was. A bad value does not
// stop the rest, so one run reports all the wrong flags, and the returned m_Good covers them
// together.
bool MeshDescriptionReader::ReadFlags(const json& description, Mesh& mesh)
{
    auto flag = [&](const char* key, bool& value) {
        auto found = description.find(key);
        if (found == description.end())
            return;
        if (!found->is_boolean())
            Error(key, "expected true or false");
        else
            value = found->get<bool>();
    };
    flag("readable", mesh.m_IsReadable);
    flag("keepVertices", mesh.m_KeepVertices);
    flag("keepIndices", mesh.m_KeepIndices);
    if (auto compression = description.find("compression"); compression != description.end())
    {
        auto name = std::find_if(std::begin(kCompressionNames), std::end(kCompressionNames),
                                 [&](const char* n) { return compression->is_string() && compression->get_ref<const std::string&>() == n; });
        if (name == std::end(kCompressionNames))
            Error("compression", compression->dump() + " is not a compression: expected \"off\", \"low\", \"medium\" or \"high\"");
        else
            mesh.m_MeshCompression = uint8_t(name - std::begin(kCompressionNames));
    }
    if (auto usage = description.find("usage"); usage != description.end())
    {
        // The names are combined bit by bit, so a repeated one changes nothing and an empty array
        // sets the flags to 0. An unknown item ends the loop, and the flags gathered so far are
        // dropped.
        int32_t flags = 0;
        bool good = usage->is_array();
        for (size_t i = 0; good && i < usage->size(); ++i)
        {
            const json& item = (*usage)[i];
            good = item == "convexMesh" || item == "triangleMesh";
            flags |= item == "convexMesh" ? kMeshBuildConvexMesh : item == "triangleMesh" ? kMeshBuildTriangleMesh : 0;
        }
        if (!good)
            Error("usage", usage->dump() + " is not a usage: expected an array of \"convexMesh\" and \"triangleMesh\"");
        else
            mesh.m_MeshUsageFlags = flags;
    }
    return m_Good;
}

// Hands the checked geometry to the mesh. Vertices go first because the other channels come with
// the same count, the submesh count precedes the indices that address a submesh, and recalculated
// normals need the triangles to be in place.
void MeshDescriptionReader::Apply(Mesh& mesh)
{
    const MeshGeometry& g = m_Geometry;
    const uint32_t n = uint32_t(g.vertices.size());
    MeshClear(mesh, false);
    MeshSetVertices(mesh, g.vertices.data(), n);
    if (!g.normals.empty())
        MeshSetNormals(mesh, g.normals.data(), n);
    if (!g.tangents.empty())
        MeshSetTangents(mesh, g.tangents.data(), n);
    if (!g.uv.empty())
        MeshSetUv(mesh, 0, g.uv.data(), n);
    if (!g.uv2.empty())
        MeshSetUv(mesh, 1, g.uv2.data(), n);
    if (!g.colors.empty())
        MeshSetColors32(mesh, g.colors.data(), n);
    MeshSetSubMeshCount(mesh, uint32_t(g.subMeshes.size()));
    // A refusal is recorded without ending the loop, so each submesh is tried; Read returns m_Good
    // afterwards and so passes the failure on.
    for (size_t s = 0; s < g.subMeshes.size(); ++s)
        if (!MeshSetIndices(mesh, g.subMeshes[s].indices.data(), uint32_t(g.subMeshes[s].indices.size()), uint32_t(s), g.subMeshes[s].topology))
            Error(Format("submeshes[%zu]", s), "the mesh refused the indices");
    if (m_RecalculateNormals)
        MeshRecalculateNormals(mesh);
    // The skin and bind poses as they are stored: one influence per vertex, bones below the bind
    // pose count (checked above).
    mesh.m_BindPose.assign(g.bindPoses.data(), g.bindPoses.data() + g.bindPoses.size());
    // Assigned even when empty, like the bind poses, so a description without a skin leaves the
    // mesh with none.
    mesh.m_Skin.assign(g.skin.data(), g.skin.data() + g.skin.size());
    MeshRecalculateBounds(mesh);
    // The call that set the vertices is not checked where it is made; reading the count back shows
    // whether they were taken.
    if (MeshGetVertexCount(mesh) != n)
        Error("vertices", "the mesh refused the vertices");
}

// Works in stages that rely on each other: keys, choice of source, geometry, cross-checks, flags,
// name, Apply. A failure in any stage before Apply returns with the mesh's geometry untouched.
bool MeshDescriptionReader::Read(const json& description, Mesh& mesh)
{
    if (!description.is_object())
        return Error("", "expected a mesh description object, or the name of an .obj or .json file");
    // A new key has to be added here as well as where it is read, or it is refused as unknown.
    static const char* const kKeys[] = {"file",     "shape", "vertices", "normals",  "tangents",           "uv",
                                        "uv2",      "colors", "triangles", "submeshes", "skin",             "bindPoses",
                                        "name",     "recalculateNormals", "compression", "readable", "keepVertices", "keepIndices",
                                        "usage"};
    // Goes through all keys before giving up, so several misspellings are reported at once.
    for (auto it = description.begin(); it != description.end(); ++it)
        if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* key) { return it.key() == key; }))
            Error(it.key(), "not a key of a mesh description");
    if (!m_Good)
        return false;

    const bool hasFile = description.contains("file"), hasShape = description.contains("shape"), hasList = description.contains("vertices");
    // Counts the sources present: "shape" together with "vertices" gives 2 and a description with
    // none gives 0, and both are refused.
    if (int(hasFile) + int(hasShape) + int(hasList) != 1)
        return Error("", "a mesh description takes its geometry from one of \"file\" (an OBJ file), \"shape\" or \"vertices\"");
    // The branches below do not look at these keys for a file or a shape, so they are refused here
    // instead of being ignored.
    if (!hasList)
        for (const char* key : {"normals", "tangents", "uv", "uv2", "colors", "triangles", "submeshes", "skin", "bindPoses"})
            if (description.contains(key))
                return Error(key, std::string("only a mesh that lists its vertices lists its ") + key);

    // Read ahead of the geometry because the branches below use it to decide what becomes of the
    // source's own normals.
    if (auto recalculate = description.find("recalculateNormals"); recalculate != description.end())
    {
        if (!recalculate->is_boolean())
            return Error("recalculateNormals", "expected true or false");
        m_RecalculateNormals = recalculate->get<bool>();
    }
    if (hasFile)
    {
        const json& file = description["file"];
        if (!file.is_string() || !EndsWith(file.get<std::string>(), ".obj"))
            return Error("file", "expected the name of an .obj file");
        const std::string location = Location(file.get<std::string>());
        std::string text;
        if (!IsRegularFile(location) || !ReadTextFile(text, location))
            return Error("file", "'" + location + "' could not be read");
        bool hasNormals = false;
        // The reader is given the error list itself, so only m_Good is left to set.
        if (!ReadObjGeometry(text, location, m_Geometry, hasNormals, m_Errors))
            return m_Good = false;
        // The file's normals give way to recalculated ones when asked; faces without normals get
        // them anyway.
        if (m_RecalculateNormals)
            m_Geometry.normals.clear();
        // Stays false only when the file has normals and the description does not ask for new
        // ones.
        m_RecalculateNormals = m_RecalculateNormals || !hasNormals;
    }
    else if (hasShape)
    {
        // The shape gets a longer path, so for path "rock" a bad radius is reported as
        // "rock.shape.radius: ...".
        if (!BuildMeshShape(description["shape"], m_Geometry, m_Path + ".shape", m_Errors))
            return m_Good = false;
        // Only true is refused; an explicit false asks for nothing and passes.
        if (m_RecalculateNormals)
            return Error("recalculateNormals", "a shape has its normals");
    }
    else if (!ReadListedGeometry(description))
        return false;
    // The geometry is checked first, so flags are written to the mesh only when it has passed.
    if (!CheckAgainstVertexCount() || !ReadFlags(description, mesh))
        return false;

    if (auto name = description.find("name"); name != description.end())
    {
        if (!name->is_string())
            return Error("name", "expected a text");
        // A name the object already has wins; the description's name only fills an empty one.
        if (*mesh.GetName() == '\0')
            mesh.SetName(name->get_ref<const std::string&>().c_str());
    }
    Apply(mesh);
    return m_Good;
}
} // namespace

bool ImportMesh(Mesh& mesh, const json& description, const std::string& sourceFolder, const std::string& path, std::vector<std::string>& errors)
{
    if (description.is_string())
    {
        const std::string& name = description.get_ref<const std::string&>();
        if (EndsWith(name, ".obj"))
            return ImportMesh(mesh, json{{"file", name}}, sourceFolder, path, errors);
        if (!EndsWith(name, ".json"))
        {
            errors.push_back(path + ": '" + name + "' is not the name of an .obj or .json file");
            return false;
        }
        return ImportMeshFile(mesh, IsAbsoluteFilePath(name) || sourceFolder.empty() ? name : JoinPath(sourceFolder, name), errors);
    }
    MeshDescriptionReader reader(sourceFolder, path, errors);
    return reader.Read(description, mesh);
}

// Calls the reader directly rather than ImportMesh, so the file has to hold a description object.
// A file holding just the name of another one is refused, which also rules out description files
// that refer to each other in a circle.
bool ImportMeshFile(Mesh& mesh, const std::string& filePath, std::vector<std::string>& errors)
{
    std::string text;
    if (!IsRegularFile(filePath) || !ReadTextFile(text, filePath))
    {
        errors.push_back(filePath + ": the mesh description could not be read");
        return false;
    }
    json description;
    std::string notRead;
    if (!ParseDescriptionJson(text, "", description, notRead))
    {
        errors.push_back(filePath + ": " + notRead);
        return false;
    }
    MeshDescriptionReader reader(ParentPath(filePath), filePath, errors);
    return reader.Read(description, mesh);
}

namespace
{
// The result can be ignored because failures reach the builder through the error list passed in.
void ImportMeshKind(DataBuilder& builder, Object& object, const json& mesh, const json&, FileBuild&, const std::string& path)
{
    ImportMesh(static_cast<Mesh&>(object), mesh, builder.SourceFolder(), path + ".mesh", builder.Errors());
}

// The class named here and the cast to Mesh in ImportMeshKind belong together; changing one
// without the other would make the cast wrong.
const DescriptionKind kMeshImporterKindEntries[] = {
    {DescriptionKind::kObjects, "mesh", kClassMesh, "only a Mesh takes a mesh description", "the mesh description gives the mesh's data and flags",
     ImportMeshKind},
};
} // namespace

const DescriptionKindTable kMeshImporterKinds = kMeshImporterKindEntries;
