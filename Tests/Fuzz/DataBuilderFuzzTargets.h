#pragma once

// Entry functions of the data builder's fuzz targets: a JSON description built into a data folder,
// a JSON object of fields set on an engine object by the field patcher, and the text of an OBJ
// file imported as mesh geometry. Each takes any bytes and must neither crash, hang nor read or
// write outside its buffers; what is refused is refused with an error text. The libFuzzer mains in
// this folder call them, and the Tools tests run them over their corpora.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/File.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/FieldPatcher.h"
#include "Tools/DataBuilder/MeshGeometry.h"
#include "Tools/DataBuilder/ObjImporter.h"

namespace DataBuilderFuzz
{
inline void EnsureEngine()
{
    static const bool started = [] {
        InitializeEngineForDataBuilder();
        return true;
    }();
    (void)started;
}

// Kept for the life of the process (the removal at exit runs after static destructors).
inline const std::string& OutputFolder()
{
    static const std::string* folder = [] {
        char pattern[] = "/tmp/vezer-fuzz-builder-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        std::atexit([] { DeleteTree(OutputFolder().substr(0, OutputFolder().size() - 5)); });
        return new std::string(std::string(pattern) + "/Data");
    }();
    return *folder;
}

// The label "self" names the object patched; no other label names anything.
class SelfResolver : public FieldPatcher::ReferenceResolver
{
public:
    explicit SelfResolver(Object& object) : m_Object(object) {}
    bool Resolve(const std::string& label, int pointeeClassID, const std::string&, int32_t& instanceID, std::string& error) override
    {
        if (label == "self" && (pointeeClassID < 0 || m_Object.IsDerivedFrom(pointeeClassID)))
        {
            instanceID = m_Object.GetInstanceID();
            return true;
        }
        error = "no object has the label '" + label + "'";
        return false;
    }

private:
    Object& m_Object;
};
} // namespace DataBuilderFuzz

// Any bytes as a data folder's JSON description: built, or refused with errors.
inline int FuzzDataBuilderDescription(const uint8_t* data, size_t size)
{
    DataBuilderFuzz::EnsureEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    DataBuildResult result;
    const bool built = BuildDataFolder(text, DataBuilderFuzz::OutputFolder(), result);
    if (built != result.errors.empty())
        __builtin_trap();
    DeleteTree(DataBuilderFuzz::OutputFolder());
    return 0;
}

// The first byte picks the class of the object patched; the rest is the JSON object of its fields.
inline int FuzzFieldPatcher(const uint8_t* data, size_t size)
{
    static const char* const kClasses[] = {"Transform", "Camera", "Light", "Material", "MeshRenderer", "LineRenderer",
                                           "AudioSource", "TimeManager", "RenderSettings", "Texture2D", "Mesh", "GameObject"};
    if (size < 1)
        return 0;
    DataBuilderFuzz::EnsureEngine();
    const int classID = ClassIDOfNameCString(kClasses[data[0] % (sizeof(kClasses) / sizeof(kClasses[0]))]);
    const nlohmann::json fields = nlohmann::json::parse(data + 1, data + size, nullptr, false);
    if (fields.is_discarded() || classID <= 0)
        return 0;
    Object* object = CreateObjectOfClass(classID, 0, kMemDefault, kCreateObjectDefault);
    if (object == nullptr)
        return 0;
    object->Reset();
    DataBuilderFuzz::SelfResolver resolver(*object);
    FieldPatcher patcher(resolver);
    std::vector<std::string> errors;
    const bool applied = patcher.Apply(*object, fields, "fields", errors);
    if (applied != errors.empty())
        __builtin_trap();
    DestroyObjectNow(object);
    return 0;
}

// Any bytes as the text of an OBJ file: geometry whose every index names one of its vertices.
inline int FuzzObjImport(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    MeshGeometry geometry;
    bool hasNormals = false;
    std::vector<std::string> errors;
    if (!ReadObjGeometry(text, "fuzz.obj", geometry, hasNormals, errors))
    {
        if (errors.empty())
            __builtin_trap();
        return 0;
    }
    for (const MeshGeometry::SubMesh& subMesh : geometry.subMeshes)
        for (int32_t index : subMesh.indices)
            if (index < 0 || size_t(index) >= geometry.vertices.size())
                __builtin_trap();
    if ((!geometry.normals.empty() && geometry.normals.size() != geometry.vertices.size()) ||
        (!geometry.uv.empty() && geometry.uv.size() != geometry.vertices.size()))
        __builtin_trap();
    return 0;
}
