#include "Tools/DataBuilder/ShaderCheck.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/ShaderErrors.h"
#include "External/ShaderScript/ShaderParser.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/Word.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"

using json = nlohmann::json;

namespace
{
// Shader texts are checked for the null renderer, which keeps the programs of every platform.
constexpr int kShaderCheckRenderer = 4;
// The builder's label of a shader by the name its source gives.
constexpr const char* kShaderLabelPrefix = "#shader:";
} // namespace

void ShaderCheck::Add(Shader& shader, const std::string& path, const std::string& text)
{
    m_Shaders.push_back({&shader, path, text});
}

void ShaderCheck::Check()
{
    json shaders = json::array();
    for (const auto& [shader, path, text] : m_Shaders)
    {
        ShaderErrors errors;
        std::unique_ptr<ParserShader> tree = ParseShaderIntermediate(text.data(), text.size(), kShaderCheckRenderer, errors);
        for (const ShaderError& message : errors)
            if (!message.warning)
                m_Builder.Error(path, Format("line %d: %s", message.line, message.message.c_str()));
        if (tree == nullptr || ShaderErrorsHaveErrors(errors))
            continue;
        // A shader is known by the name its source gives; materials refer to it as "#shader:<name>"
        // (the first shader of a name keeps it).
        if (*shader->NamedObject::GetName() == '\0')
            shader->SetName(tree->name.c_str());
        m_Builder.AddBuilderLabel(kShaderLabelPrefix + tree->name, *shader);
        shaders.push_back(json::array({DataBuilder::InstanceLabel(*shader), tree->name}));
    }
    if (Object* mapper = m_Builder.Manager(kClassScriptMapper))
        m_Builder.AddDerivedField(mapper, "m_Shaders", json{{"m_ObjectToName", shaders}});
}

namespace
{
// A shader of the description: its text from the script file, or from the fields, which are
// applied later.
void AddShader(DataBuilder& builder, Object& object, const json&, const json& description, FileBuild&, const std::string& path)
{
    auto& shader = static_cast<Shader&>(object);
    std::string text = shader.GetScriptText();
    if (auto fields = description.find("fields"); fields != description.end() && fields->is_object())
        if (auto script = fields->find("m_Script"); script != fields->end() && script->is_string())
            text = script->get<std::string>();
    builder.Shaders().Add(shader, path, text);
}

const DescriptionKind kShaderCheckKindEntries[] = {
    {DescriptionKind::kObjects, nullptr, kClassShader, nullptr, nullptr, AddShader},
};
} // namespace

const DescriptionKindTable kShaderCheckKinds = kShaderCheckKindEntries;
