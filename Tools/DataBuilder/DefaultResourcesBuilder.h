#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class DataBuilder;
struct BuiltinResourceRow;
struct DefaultResourceSource;
struct FileBuild;
class Shader;

// The project's standard shaders: the file the player finds under this name in the data folder
// (in its folder "Resources/").
constexpr const char* kBuiltinExtraFolder = "Resources/";
constexpr const char* kBuiltinExtraFileName = "Resources/vezer_builtin_extra";
// The engine's own resources: written into the data folder under this name (objects refer to the
// file by GetBuiltinResourcePath(), which the player maps to it).
constexpr const char* kDefaultResourcesFileName = "vezer default resources";

// What every data folder gets beside its description: the project's standard shaders (the files of
// Tools/DataBuilder/builtin/shaders, in name order) in "Resources/vezer_builtin_extra", and the
// engine's own resource file "vezer default resources": its shaders (the files of
// Tools/DataBuilder/builtin/resources), each at the local identifier of its built-in resource,
// then the other built-in resources from the sources DefaultResources.h lists, the built-in fonts
// with their glyph textures and materials, and the built-in script assets with their scripts
// (those only when the engine's script assembly is loaded). A description refers to them by
// "#builtin:<name>" (the primitive meshes "#builtin:Cube.fbx", ...).
class DefaultResourcesBuilder
{
public:
    explicit DefaultResourcesBuilder(DataBuilder& builder) : m_Builder(builder) {}

    void Build();

    // Why a built-in resource's label has no object (for a pointer to pointeeClassID, -1 for any):
    // the engine's table does not list the name, lists it with other classes only, or the builder
    // writes no source for it.
    static std::string UnwrittenBuiltinResource(const std::string& name, int pointeeClassID);

private:
    void BuildStandardShaders();
    // A shader of a source file at pathId (0: the file's next), its text checked with the others;
    // null (with an error) when the file cannot be read.
    Shader* MakeShader(const std::string& path, FileBuild& file, int32_t pathId);
    // The engine's resource file, made on first use.
    FileBuild& DefaultResourcesFile();
    void BuildDefaultResourceShaders();
    void BuildDefaultResources();
    // The built-in font with its glyph texture and its material, from one font description.
    void BuildDefaultFont(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path);
    // A built-in script asset (the GUI skin) with its script, from a description of both.
    void BuildDefaultScriptAsset(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path);
    void BuildDefaultScript(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path);
    // A source file's JSON; false (with an error) when it cannot be read or is no JSON.
    bool ReadSourceJson(const std::string& path, nlohmann::json& value);
    // The MonoScript of a built-in row, its fields (class, namespace, assembly) read later.
    void PlaceDefaultScript(const BuiltinResourceRow& row, int32_t localID, const nlohmann::json& fields, const std::string& path);

    DataBuilder& m_Builder;
    FileBuild* m_DefaultResources = nullptr;
};
