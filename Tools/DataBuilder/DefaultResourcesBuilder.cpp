/*
 * Builds the resource files that accompany a data folder's own description, from sources under
 * VEZER_SOURCE_DIR. The work runs in three passes: the standard shaders into one file, then the
 * engine's shaders and the table's resources into a second file, which DefaultResourcesFile makes
 * on first use and later passes share. Objects are created and placed through the DataBuilder and
 * registered under a built-in label, by which later steps find them. Script fields are not applied
 * here but queued as pending descriptions. A failed source adds an error and the loop goes on to
 * the next one, so a single run can report several problems.
 */
#include "Tools/DataBuilder/DefaultResourcesBuilder.h"

#include <algorithm>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DefaultResources.h"
#include "Tools/DataBuilder/DescriptionJson.h"
#include "Tools/DataBuilder/FontImporter.h"
#include "Tools/DataBuilder/MeshImporter.h"
#include "Tools/DataBuilder/ShaderCheck.h"
#include "Tools/DataBuilder/TextureImporter.h"

using json = nlohmann::json;

namespace
{
// The sources of the standard shaders, of the engine's shaders and of the other built-in resources
// (DefaultResources.h).
constexpr const char* kStandardShaderFolder = VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/shaders";
constexpr const char* kDefaultResourceFolder = VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin/resources";
constexpr const char* kBuiltinSourceFolder = VEZER_SOURCE_DIR "/Tools/DataBuilder/builtin";
} // namespace

void DefaultResourcesBuilder::Build()
{
    // The last two steps depend on their order: BuildDefaultFont looks up its shader by label, and
    // that label exists only after BuildDefaultResourceShaders has run. The standard shaders go to
    // a separate file and get no label.
    BuildStandardShaders();
    BuildDefaultResourceShaders();
    BuildDefaultResources();
}

void DefaultResourcesBuilder::BuildStandardShaders()
{
    std::set<std::string> entries;
    ListFolder(kStandardShaderFolder, entries);
    // Full paths, in name order.
    std::vector<std::string> files;
    // ".shader" has 7 characters, so "A.shader" (8) is taken, while a file named just ".shader"
    // would be skipped, as is anything with another ending.
    for (const std::string& name : entries)
        if (name.size() > 7 && name.compare(name.size() - 7, 7, ".shader") == 0)
            files.push_back(name);
    std::sort(files.begin(), files.end());
    // An empty list returns before NewFile, so no file without shaders is made.
    if (files.empty())
    {
        m_Builder.Error(kStandardShaderFolder, "no standard shaders were found");
        return;
    }
    FileBuild& file = m_Builder.NewFile(kBuiltinExtraFileName, 1);
    // Path ID 0 lets the file number the shaders as they come, so their order here decides their
    // identifiers: adding or renaming a source can shift those of the shaders after it.
    for (const std::string& path : files)
        MakeShader(path, file, 0);
}

Shader* DefaultResourcesBuilder::MakeShader(const std::string& path, FileBuild& file, int32_t pathId)
{
    std::string text;
    // The text is read before anything is created, so an unreadable source leaves no half-made
    // shader in the file.
    if (!ReadTextFile(text, path))
    {
        m_Builder.Error(path, "could not be read");
        return nullptr;
    }
    auto* shader = static_cast<Shader*>(m_Builder.Create(kClassShader));
    shader->Reset();
    m_Builder.Place(file, *shader, pathId);
    shader->AssignScriptText(text);
    m_Builder.Shaders().Add(*shader, path, text);
    return shader;
}

// The pointer is kept for later calls, so the FileBuild that NewFile returns must stay at the same
// address while the build goes on. The file is registered under the path objects refer to, and
// folderName gives the name it has in the data folder.
FileBuild& DefaultResourcesBuilder::DefaultResourcesFile()
{
    if (m_DefaultResources == nullptr)
    {
        m_DefaultResources = &m_Builder.NewFile(GetBuiltinResourcePath(), 1);
        m_DefaultResources->folderName = kDefaultResourcesFileName;
    }
    return *m_DefaultResources;
}

void DefaultResourcesBuilder::BuildDefaultResourceShaders()
{
    std::set<std::string> entries;
    ListFolder(kDefaultResourceFolder, entries);
    std::vector<std::string> files(entries.begin(), entries.end());
    std::sort(files.begin(), files.end());
    for (const std::string& path : files)
    {
        const std::string name = LastPathComponent(path);
        if (name.size() <= 7 || name.compare(name.size() - 7, 7, ".shader") != 0)
            continue;
        // The file name, extension included, is the key into the built-in table. A result of 0
        // means that no Shader row has this name; such a file is an error, because there would be
        // no identifier to place it at.
        const int32_t localID = FindBuiltinResourceLocalID(name.c_str(), "Shader");
        if (localID == 0)
        {
            m_Builder.Error(path, "is no shader of the built-in resource table");
            continue;
        }
        // Only a shader that was really made gets a label, so a later lookup by label finds
        // nothing for one that could not be read.
        if (Shader* shader = MakeShader(path, DefaultResourcesFile(), localID))
            m_Builder.AddBuiltinLabel(name, *shader);
    }
}

void DefaultResourcesBuilder::BuildDefaultResources()
{
    FileBuild& file = DefaultResourcesFile();
    for (const DefaultResourceSource& source : GetDefaultResourceSources())
    {
        const std::string path = JoinPath(kBuiltinSourceFolder, source.file);
        const BuiltinResourceRow* row = FindBuiltinResourceRow(source.localID);
        // -1 stands for both a missing row and a class name this program does not know. The row is
        // tested first below, so the calls after the check may dereference it.
        const int classID = row != nullptr ? ClassIDOfNameCString(row->className) : -1;
        if (row == nullptr || classID < 0)
        {
            m_Builder.Error(path, Format("local identifier %d is no built-in resource of a class this program has", source.localID));
            continue;
        }
        // Fonts, script assets and scripts leave the common path here, since they have their own
        // source formats, and a font or script asset makes more than one object. The remaining
        // classes share the single-object path below.
        if (classID == kClassFont)
        {
            BuildDefaultFont(*row, source, path);
            continue;
        }
        if (classID == kClassMonoBehaviour)
        {
            BuildDefaultScriptAsset(*row, source, path);
            continue;
        }
        if (classID == kClassMonoScript)
        {
            BuildDefaultScript(*row, source, path);
            continue;
        }
        Object* object = m_Builder.Make(classID, file, source.localID);
        if (object == nullptr)
        {
            m_Builder.Error(path, std::string("a ") + row->className + " could not be made");
            continue;
        }
        m_Builder.AddBuiltinLabel(row->name, *object);
        if (classID == kClassMesh)
            ImportMeshFile(*static_cast<Mesh*>(object), path, m_Builder.Errors());
        else if (classID == kClassTexture2D)
        {
            // The object name is the last part of the row's name without its extension: a row
            // named "GameSkin/box.png" would give "box". The label keeps the full row name.
            static_cast<Texture2D*>(object)->SetName(StripExtension(LastPathComponent(row->name)).c_str());
            // The importer takes its settings as a description, so one is put together here from
            // the table row. The wrap mode is not part of it and is set on the texture afterwards.
            ImportTextureImage(*static_cast<Texture2D*>(object), json{{"file", path}, {"format", kTexFormatRGBA32}, {"mipmaps", source.mipmaps}},
                               std::string(), path, m_Builder.Errors());
            if (source.clamped)
                static_cast<Texture2D*>(object)->GetSettings().m_WrapMode = kTexWrapClamp;
        }
        else
            m_Builder.Error(path, std::string("the builder makes no ") + row->className + " from a file");
    }
}

void DefaultResourcesBuilder::BuildDefaultScriptAsset(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path)
{
    // Without the engine's assembly the asset could get no script instance: it is left out (the
    // reason is a warning of its own).
    if (!m_Builder.ScriptsLoaded())
        return;
    json description;
    if (!ReadSourceJson(path, description))
        return;
    if (description.is_object() && !m_Builder.CheckKeys(description, {"name", "script", "fields"}, path))
        return;
    // On a JSON value that is not an object, find returns end(), so these lookups can come before
    // the is_object test. Nothing is placed until the whole condition below has passed.
    const auto name = description.find("name");
    const auto scriptFields = description.find("script");
    const auto fields = description.find("fields");
    const BuiltinResourceRow* scriptRow = FindBuiltinResourceRow(source.scriptLocalID);
    if (!description.is_object() || name == description.end() || !name->is_string() || scriptFields == description.end() ||
        !scriptFields->is_object() || fields == description.end() || !fields->is_object() || scriptRow == nullptr)
    {
        m_Builder.Error(path, "expected a name, the script's fields and the asset's fields");
        return;
    }
    FileBuild& file = DefaultResourcesFile();
    // The script has no row of its own in the source table (12001 for the asset at 11000), so it
    // is placed here, from the "script" part of the same source. Giving it a row as well would
    // place that identifier twice.
    PlaceDefaultScript(*scriptRow, source.scriptLocalID, *scriptFields, path + ".script");

    Object* asset = m_Builder.Create(kClassMonoBehaviour);
    asset->Reset();
    m_Builder.Place(file, *asset, source.localID);
    asset->SetName(name->get<std::string>().c_str());
    m_Builder.AddBuiltinLabel(row.name, *asset);
    json assetFields = *fields;
    // The reference is written as a built-in label, as a description would write it. The
    // assignment replaces an "m_Script" the source may have given, so the asset is tied to the
    // script named in its row.
    assetFields["m_Script"] = DataBuilder::kBuiltinLabelPrefix + std::string(scriptRow->name);
    m_Builder.AddPending(asset, std::move(assetFields), path + ".fields");
}

bool DefaultResourcesBuilder::ReadSourceJson(const std::string& path, json& value)
{
    std::string text, notRead;
    if (!ReadTextFile(text, path))
    {
        m_Builder.Error(path, "could not be read");
        return false;
    }
    if (!ParseDescriptionJson(text, path, value, notRead))
    {
        // The parser's message already says where the problem is, so it is appended as it stands.
        m_Builder.Errors().push_back(notRead);
        return false;
    }
    return true;
}

void DefaultResourcesBuilder::PlaceDefaultScript(const BuiltinResourceRow& row, int32_t localID, const json& fields, const std::string& path)
{
    Object* script = m_Builder.Create(kClassMonoScript);
    script->Reset();
    script->SetName(row.name);
    m_Builder.Place(DefaultResourcesFile(), *script, localID);
    m_Builder.AddBuiltinLabel(row.name, *script);
    m_Builder.AddPending(script, fields, path);
}

// A script of the engine's assembly that the engine makes components of by class name: its
// fields ("m_ClassName", "m_Namespace", "m_AssemblyName") in a JSON object.
void DefaultResourcesBuilder::BuildDefaultScript(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path)
{
    json fields;
    if (!ReadSourceJson(path, fields))
        return;
    if (!fields.is_object() || !m_Builder.CheckKeys(fields, {"m_ClassName", "m_Namespace", "m_AssemblyName"}, path))
    {
        if (!fields.is_object())
            m_Builder.Error(path, "expected the script's fields (m_ClassName, m_Namespace, m_AssemblyName)");
        return;
    }
    PlaceDefaultScript(row, source.localID, std::move(fields), path);
}

void DefaultResourcesBuilder::BuildDefaultFont(const BuiltinResourceRow& row, const DefaultResourceSource& source, const std::string& path)
{
    FileBuild& file = DefaultResourcesFile();
    std::string text;
    json description;
    // With exceptions turned off, invalid text parses to a discarded value, which is not an
    // object. One condition thus covers an unreadable file, invalid JSON and JSON of another type.
    if (!ReadTextFile(text, path) || !(description = json::parse(text, nullptr, false)).is_object())
    {
        m_Builder.Error(path, "expected a font description (JSON object)");
        return;
    }
    auto* font = static_cast<Font*>(m_Builder.Make(kClassFont, file, source.localID));
    font->SetName(row.name);
    // The font, its texture and its material are all labelled with the font row's name, so the
    // name alone does not tell them apart; their class does.
    m_Builder.AddBuiltinLabel(row.name, *font);
    auto* texture = static_cast<Texture2D*>(m_Builder.Make(kClassTexture2D, file, source.textureLocalID));
    texture->SetName(row.name);
    m_Builder.AddBuiltinLabel(row.name, *texture);
    ImportFont(*font, *texture, description, JoinPath(kBuiltinSourceFolder, "fonts"), path, m_Builder.Errors());
    // The font's material: its shader over the glyph texture.
    Shader* shader = nullptr;
    // The cast gives null if the label has no object or one of another class. The font and its
    // texture are already placed by then; only the material is left out, with an error.
    if (const BuiltinResourceRow* shaderRow = FindBuiltinResourceRow(source.shaderLocalID))
        shader = DynamicObjectCast<Shader>(m_Builder.Labelled(DataBuilder::kBuiltinLabelPrefix + std::string(shaderRow->name)));
    if (shader == nullptr)
    {
        m_Builder.Error(path, "the font shader is not built");
        return;
    }
    auto* material = static_cast<Material*>(m_Builder.Make(kClassMaterial, file, source.materialLocalID));
    material->SetName(row.name);
    material->SetShader(shader);
    // The links from material to texture and from font to material are held as instance IDs, so
    // both objects must exist before they are linked.
    material->GetSavedProperties().GetTexEnv(FastPropertyName("_MainTex")).m_Texture = PPtr<Texture>(texture->GetInstanceID());
    m_Builder.AddBuiltinLabel(row.name, *material);
    font->m_DefaultMaterial = PPtr<Material>(material->GetInstanceID());
}

std::string DefaultResourcesBuilder::UnwrittenBuiltinResource(const std::string& name, int pointeeClassID)
{
    const std::vector<const BuiltinResourceRow*> rows = FindBuiltinResourceRowsNamed(name.c_str());
    if (rows.empty())
        return "'" + name + "' is no built-in resource";
    std::string classes;
    for (const BuiltinResourceRow* row : rows)
    {
        const int classID = ClassIDOfNameCString(row->className);
        // A row matches if its class is the wanted one or derives from it: a Texture2D row answers
        // a request for a Texture. The first match ends the search with the "not written" reason.
        if (pointeeClassID < 0 || (classID >= 0 && IsDerivedFromClassID(classID, pointeeClassID)))
            return Format("the built-in resource '%s' (%s, local identifier %d) is not written into \"%s\"", name.c_str(), row->className,
                          int(row->localID), kDefaultResourcesFileName);
        classes += (classes.empty() ? "" : ", ") + std::string(row->className);
    }
    // Reached only with a real class ID, since a negative one matches the first row. For rows of
    // class Font and Texture2D and a wanted Mesh, the text reads "is a Font, Texture2D, not a
    // Mesh".
    return "the built-in resource '" + name + "' is a " + classes + ", not a " + ClassNameOfID(pointeeClassID);
}
