/*
 * Loads the text of a text asset or shader from the file that a description's "scriptFile" key
 * names. The table entry routes the key to ImportScriptFileKind, which passes the builder's source
 * folder and error list to ImportScriptFile. That function does the checks and assigns the text
 * last, so a failed check or read leaves the object's text alone.
 */
#include "Tools/DataBuilder/TextAssetImporter.h"

#include <nlohmann/json.hpp>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"

using json = nlohmann::json;

void ImportScriptFile(Object& object, const json& description, const std::string& sourceFolder, const std::string& path,
                      std::vector<std::string>& errors)
{
    auto error = [&](const std::string& at, const std::string& reason) { errors.push_back(at + ": " + reason); };
    auto file = description.find("scriptFile");
    if (file == description.end())
        return;
    // The table entry admits any class, so this test is what makes the cast to TextAsset at the
    // end valid.
    if (!IsDerivedFromClassID(object.GetClassID(), kClassTextAsset))
    {
        error(path + ".scriptFile", "only a text asset or a shader takes a script file");
        return;
    }
    if (!file->is_string() || file->get_ref<const std::string&>().empty())
    {
        error(path + ".scriptFile", "expected a file name");
        return;
    }
    // Reported without returning, so a problem with the file itself can be reported in the same
    // run.
    if (auto fields = description.find("fields"); fields != description.end() && fields->is_object() && fields->contains("m_Script"))
        error(path + ".fields.m_Script", "the script file gives the text");
    const std::string& name = file->get_ref<const std::string&>();
    // name[0] exists because empty names were refused above.
    const std::string filePath = name[0] == '/' || sourceFolder.empty() ? name : JoinPath(sourceFolder, name);
    std::string text;
    if (!ReadTextFile(text, filePath))
    {
        error(path + ".scriptFile", "'" + filePath + "' could not be read");
        return;
    }
    static_cast<TextAsset&>(object).AssignScriptText(text);
}

namespace
{
// Hands over the whole description instead of the key's value, since ImportScriptFile looks up
// "scriptFile" itself and also inspects "fields".
void ImportScriptFileKind(DataBuilder& builder, Object& object, const json&, const json& description, FileBuild&, const std::string& path)
{
    ImportScriptFile(object, description, builder.SourceFolder(), path, builder.Errors());
}

const DescriptionKind kTextAssetImporterKindEntries[] = {
    {DescriptionKind::kObjects, "scriptFile", DescriptionKind::kAnyClass, nullptr, nullptr, ImportScriptFileKind},
};
} // namespace

const DescriptionKindTable kTextAssetImporterKinds = kTextAssetImporterKindEntries;
