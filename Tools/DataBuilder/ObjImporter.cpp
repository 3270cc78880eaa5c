/*
 * Parses OBJ text with tinyobjloader, checks and collects the indices of each triangle corner,
 * then turns distinct corners into the vertices of a single submesh. Collecting comes before
 * building because one corner without a normal decides how all vertices are made. The mesh is
 * assembled in a local and moved out at the end, so a failed read adds one message to errors and
 * leaves geometry and hasNormals untouched.
 */
#include "Tools/DataBuilder/ObjImporter.h"

#include <cmath>
#include <map>
#include <tuple>

#include <tiny_obj_loader.h>

#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Utilities/Word.h"

bool ReadObjGeometry(const std::string& text, const std::string& fileName, MeshGeometry& geometry, bool& hasNormals,
                     std::vector<std::string>& errors)
{
    // Returns false so that a failed check can report and leave in one statement.
    auto error = [&](const std::string& reason) {
        errors.push_back(fileName + ": " + reason);
        return false;
    };
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    // From the text: "mtllib" lines name no file to open.
    if (!reader.ParseFromString(text, std::string(), config) || !reader.Valid())
        return error("not an OBJ file the reader takes: " + (reader.Error().empty() ? std::string("no reason given") : reader.Error()));

    const tinyobj::attrib_t& attrib = reader.GetAttrib();
    // The reader's lists are flat: three numbers for a position or normal, two for a texture
    // coordinate.
    const size_t positionCount = attrib.vertices.size() / 3, normalCount = attrib.normals.size() / 3, uvCount = attrib.texcoords.size() / 2;
    for (const std::vector<tinyobj::real_t>* values : {&attrib.vertices, &attrib.normals, &attrib.texcoords})
        for (tinyobj::real_t value : *values)
            if (!std::isfinite(value))
                return error("a position, normal or texture coordinate is not a finite number");

    // Each face corner's (position, uv, normal) indices; -1 for none.
    std::vector<std::tuple<int, int, int>> corners;
    // Runs on across shapes and counts triangles after triangulation, so a quad split in two takes
    // two numbers in the messages.
    size_t face = 0;
    for (const tinyobj::shape_t& shape : reader.GetShapes())
    {
        size_t offset = 0;
        for (unsigned char count : shape.mesh.num_face_vertices)
        {
            ++face;
            if (count != 3 || offset + 3 > shape.mesh.indices.size())
                return error(Format("face %zu has %u corners after triangulation", face, unsigned(count)));
            for (size_t k = 0; k < 3; ++k)
            {
                const tinyobj::index_t& index = shape.mesh.indices[offset + k];
                // A position is required, so a negative index is refused here, while a negative
                // normal or uv index means "none" and passes. Messages add 1 because OBJ counts
                // from one.
                if (index.vertex_index < 0 || size_t(index.vertex_index) >= positionCount)
                    return error(Format("face %zu refers to position %d; the file has %zu", face, index.vertex_index + 1, positionCount));
                if (index.normal_index >= 0 && size_t(index.normal_index) >= normalCount)
                    return error(Format("face %zu refers to normal %d; the file has %zu", face, index.normal_index + 1, normalCount));
                if (index.texcoord_index >= 0 && size_t(index.texcoord_index) >= uvCount)
                    return error(Format("face %zu refers to texture coordinate %d; the file has %zu", face, index.texcoord_index + 1, uvCount));
                corners.emplace_back(index.vertex_index, index.texcoord_index, index.normal_index);
            }
            offset += 3;
        }
    }
    if (corners.empty())
        return error("the file holds no faces");

    // One corner without a normal drops normals for the whole mesh; one corner with a uv is enough
    // to keep uvs.
    bool allNormals = true, anyUv = false;
    for (const auto& [position, uv, normal] : corners)
    {
        allNormals = allNormals && normal >= 0;
        anyUv = anyUv || uv >= 0;
    }

    MeshGeometry built;
    built.subMeshes.resize(1);
    std::map<std::tuple<int, int, int>, int32_t> vertexOf;
    std::vector<int32_t> indices;
    for (auto corner : corners)
    {
        auto& [position, uv, normal] = corner;
        // With normals dropped, corners that differ only in their normal must share a vertex: (4,
        // 2, 7) and (4, 2, -1) both become (4, 2, -1).
        if (!allNormals)
            normal = -1;
        // The size is read before the vertex is added, so a new corner gets the index its vertex
        // is about to take.
        auto [found, added] = vertexOf.try_emplace(corner, int32_t(built.vertices.size()));
        if (added)
        {
            if (built.vertices.size() + 1 >= kMaxMeshVertexCount)
                return error(Format("the faces need more than %u vertices, the most a mesh holds", kMaxMeshVertexCount - 1));
            const tinyobj::real_t* p = &attrib.vertices[3 * size_t(position)];
            built.vertices.emplace_back(-p[0], p[1], p[2]);
            if (allNormals)
            {
                const tinyobj::real_t* n = &attrib.normals[3 * size_t(normal)];
                built.normals.emplace_back(-n[0], n[1], n[2]);
            }
            if (anyUv)
            {
                // The zero pair keeps uv as long as vertices when only some corners have one.
                if (uv >= 0)
                    built.uv.emplace_back(attrib.texcoords[2 * size_t(uv)], attrib.texcoords[2 * size_t(uv) + 1]);
                else
                    built.uv.emplace_back(0.0f, 0.0f);
            }
        }
        indices.push_back(found->second);
    }
    // Mirrored in x: each triangle's winding reverses to keep facing outwards.
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        std::swap(indices[t + 1], indices[t + 2]);
    built.subMeshes[0].indices = std::move(indices);
    hasNormals = allNormals;
    geometry = std::move(built);
    return true;
}
