/*
 * Keeps a material's saved values, run-time sheet, render queue, keyword set and shadow hashes in
 * step with its shader. BuildProperties is the centre: it makes the sheet from the shader, lays
 * the saved values over it, joins the shader's user list and recomputes the hashes. The sheet is
 * built on demand, so accessors and pass methods first make sure it is there, and a null sheet
 * means the shader still waits for its parse. Setters write the saved value, then the sheet, then
 * refresh the hashes that depend on the property. The creation functions at the end assemble new
 * materials from these same steps.
 */
#include "Runtime/Shaders/Material.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/ShaderScriptGlobals.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kQueueMask = 0x7FFFFFFFu;

Shader* ResolveShader(int instanceID) { return PPtr<Shader>(instanceID).Get(); }

// The shader's runtime form; none while the shader waits to be parsed again.
ShaderScript::IntShader* RuntimeShaderOf(const Shader* shader)
{
    return shader != nullptr && !shader->NeedsReparse() ? shader->GetShader() : nullptr;
}

// The defaults of the properties the shader declares join the saved values (missing ones only).
void AddShaderDefaults(VezerPropertySheet& saved, const Shader* shader)
{
    // While the shader waits for its parse nothing is added here, and the saved values stay as
    // they are.
    const ShaderScript::IntShader* runtime = RuntimeShaderOf(shader);
    if (runtime != nullptr && runtime->GetDefaultProperties() != nullptr)
        saved.AddNewShaderscriptProps(*runtime->GetDefaultProperties());
}

// The values a Color property holds in the sheet back in gamma space.
ColorRGBAf ColorFromSheetSpace(const PropertySheet& sheet, FastPropertyName name, const ColorRGBAf& color)
{
    // Only properties the sheet knows as colours are converted, and only in linear colour space;
    // other vectors come back as stored. Alpha is passed through in both cases.
    if (GetActiveColorSpace() != kLinearColorSpace || !sheet.IsColorProperty(name))
        return color;
    return ColorRGBAf(LinearToGammaSpace(color.r), LinearToGammaSpace(color.g), LinearToGammaSpace(color.b), color.a);
}

// gShaderKeywords with the material's keywords for the length of one pass.
class MaterialKeywordScope
{
public:
    // The material's bits are added to the global ones, never replacing them: global 0101 with
    // material 0010 gives 0111 for the pass. The destructor puts the saved set back on whichever
    // return path the caller takes.
    explicit MaterialKeywordScope(ShaderKeywordSet keywords) : m_Saved(gShaderKeywords) { gShaderKeywords.mask |= keywords.mask; }
    ~MaterialKeywordScope() { gShaderKeywords = m_Saved; }

private:
    ShaderKeywordSet m_Saved;
};

// Instance IDs rather than pointers, so that a default material destroyed in the meantime is
// noticed when its ID no longer resolves. 0 means none has been made yet.
int s_DefaultMaterialID = 0;
int s_RenderLoopDefaultMaterialID = 0;
} // namespace

Material::Material(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_ShaderUserNode(this) {}

Material::~Material()
{
    s_DestroyedCount.fetch_add(1, std::memory_order_relaxed);
    ReleasePropertySheet(m_Properties);
    m_Properties = nullptr;
    m_ShaderUserNode.RemoveFromList();
}

IMPLEMENT_OBJECT_SERIALIZE(Material)

template<class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.SetVersion(3);
    // The ID travels as a PPtr so that the transfer sees an object reference, and is written back
    // afterwards because a read or a remap may have changed it. The user node is not moved here,
    // so until the material awakes it can still sit in the previous shader's list. The render
    // queue is not transferred, so a queue set by a script is not stored with the material.
    PPtr<Shader> shader(m_Shader);
    transfer.Transfer(shader, "m_Shader");
    m_Shader = shader.GetInstanceID();
    transfer.Transfer(m_ShaderKeywords, "m_ShaderKeywords");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

// The template's body is visible only in this file, so a transfer type used from elsewhere needs
// its instantiation here.
template void Material::Transfer(BinaryWriteTransfer& transfer);
template void Material::Transfer(BinaryReadTransfer& transfer);
template void Material::Transfer(PPtrRemapTransfer& transfer);
template void Material::Transfer(TypeTreeTransfer& transfer);

int Material::GetMemoryFootprint() const
{
    return int(sizeof(Material)) + (m_Properties != nullptr ? int(m_Properties->GetMemorySize()) : 0);
}

Shader* Material::GetShader() const
{
    // A shader empties its user list as it is destroyed: while the node is in one, that list's shader
    // is alive, and it is the one found by m_Shader unless m_Shader was read in since.
    if (m_ShaderUserNode.IsInList() && m_UserOfShader->GetInstanceID() == m_Shader)
        return m_UserOfShader;
    // Falling back to the default shader leaves m_Shader unchanged, so the material returns to its
    // own shader as soon as that ID resolves. Callers still check for null, as there may be no
    // default shader either.
    Shader* shader = ResolveShader(m_Shader);
    return shader != nullptr ? shader : GetDefaultShader();
}

void Material::BuildProperties()
{
    // The old sheet goes first, so the early return below leaves m_Properties null and a later
    // GetProperties tries again.
    ReleasePropertySheet(m_Properties);
    m_Properties = nullptr;

    Shader* shader = GetShader();
    ShaderScript::IntShader* runtime = RuntimeShaderOf(shader);
    if (runtime == nullptr)
        return; // waiting for a parse
    // A queue that follows the shader is refreshed on each build; one with the script flag is left
    // alone.
    if (!HasCustomRenderQueue())
        m_RenderQueue = runtime->GetQueue();
    m_Properties = shader->MakeProperties();
    m_Properties->SetOwnerMaterial(this);
    // Must follow MakeProperties: the sheet starts with the shader's defaults, and the saved
    // values overwrite them.
    m_SavedProperties.AssignDefinedPropertiesTo(*m_Properties);

    // Resolved by ID and not through GetShader, so a material drawing with the fallback does not
    // become a user of the default shader.
    if (Shader* own = ResolveShader(m_Shader))
        JoinShaderUsers(*own);
    // Comes last because the hashes are computed from the finished sheet. They also use
    // m_KeywordSet, which is why Reset and AwakeAfterLoad update the keywords before they build.
    UpdateShadowHashes();
}

void Material::JoinShaderUsers(Shader& shader)
{
    m_ShaderUserNode.RemoveFromList();
    shader.AddMaterialUser(m_ShaderUserNode);
    // Not cleared when the node leaves the list, so the pointer may be stale by then; GetShader
    // tests IsInList() before it reads it.
    m_UserOfShader = &shader;
}

void Material::ReleaseProperties()
{
    ReleasePropertySheet(m_Properties);
    m_Properties = nullptr;
    m_ShaderUserNode.RemoveFromList();
}

PropertySheet* Material::GetProperties()
{
    // Tried again on each call while the sheet is missing, so the first access after the shader's
    // parse builds it.
    if (m_Properties == nullptr)
        BuildProperties();
    return m_Properties;
}

void Material::UpdateKeywordSet()
{
    // The set is rebuilt from the stored names, so a keyword dropped from the list loses its bit
    // as well.
    m_KeywordSet.Reset();
    for (const std::string& keyword : m_ShaderKeywords)
        m_KeywordSet.Enable(GetShaderKeyword(keyword));
}

void Material::UpdateShadowHashes()
{
    // Zeroed first, so that 0 remains whenever the shader, the sheet or the pass is missing. As
    // the shader is resolved by ID, a material on the fallback shader has 0 for both.
    m_ShadowCasterHash = 0;
    m_ShadowCollectorHash = 0;
    Shader* shader = ResolveShader(m_Shader);
    if (shader == nullptr || m_Properties == nullptr)
        return;
    if (ShaderScript::Pass* caster = shader->GetShadowCasterPass())
        m_ShadowCasterHash = caster->ComputeStateHash(m_KeywordSet, m_Properties);
    if (ShaderScript::Pass* collector = shader->GetShadowCollectorPass())
        m_ShadowCollectorHash = collector->ComputeStateHash(m_KeywordSet, m_Properties);
}

// The cheap counterpart of UpdateShadowHashes, run after a single property was set: a hash is
// recomputed only if its pass depends on that property.
void Material::PropertyChanged(FastPropertyName name)
{
    Shader* shader = ResolveShader(m_Shader);
    if (shader == nullptr || m_Properties == nullptr)
        return;
    auto dependsOn = [&](const ShaderScript::Pass& pass) {
        const std::vector<int>& properties = pass.GetDependentProperties();
        // The binary search needs the pass's IDs in ascending order as signed ints. With {2, 5,
        // 9}, a change to 5 rehashes the pass and a change to 4 keeps the old hash.
        return std::binary_search(properties.begin(), properties.end(), name.index);
    };
    if (ShaderScript::Pass* caster = shader->GetShadowCasterPass(); caster != nullptr && dependsOn(*caster))
        m_ShadowCasterHash = caster->ComputeStateHash(m_KeywordSet, m_Properties);
    if (ShaderScript::Pass* collector = shader->GetShadowCollectorPass(); collector != nullptr && dependsOn(*collector))
        m_ShadowCollectorHash = collector->ComputeStateHash(m_KeywordSet, m_Properties);
}

void Material::Reset()
{
    NamedObject::Reset();
    // Leaves the shader's list and drops the sheet before the saved values are cleared; the sheet
    // made at the end then holds defaults only. The keyword names are kept, and just the set is
    // derived from them again.
    ReleaseProperties();
    m_SavedProperties.Clear();
    AddShaderDefaults(m_SavedProperties, GetShader());
    UpdateKeywordSet();
    BuildProperties();
}

void Material::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeAfterLoad(mode);
    UpdateKeywordSet();
    // m_Shader may have just been read with a new value. Releasing takes the node out of the old
    // shader's list, which BuildProperties would not do when the new shader is missing or
    // unparsed.
    ReleaseProperties();
    BuildProperties();
}

void Material::SetShader(Shader* shader)
{
    // Done before anything else, because BuildProperties returns without touching the node when
    // the shader is unparsed, and the material would stay listed under its former shader.
    m_ShaderUserNode.RemoveFromList();
    if (shader != nullptr)
    {
        // The ID has to be set before BuildProperties, which finds the shader through it. The
        // defaults are added first as well, so that they are among the saved values laid over the
        // sheet.
        m_Shader = shader->GetInstanceID();
        AddShaderDefaults(m_SavedProperties, shader);
        BuildProperties();
        return;
    }
    m_Shader = 0;
    if (!HasCustomRenderQueue())
    {
        Shader* fallback = GetDefaultShader();
        m_RenderQueue = fallback != nullptr ? fallback->GetRenderQueue() : ShaderScript::IntShader::kDefaultQueue;
    }
}

int Material::GetRenderQueue()
{
    // Building first lets a queue that follows the shader take the shader's value.
    if (m_Properties == nullptr)
        BuildProperties();
    // Bit 31 is only the script flag and is masked off: SetCustomRenderQueue(3000) stores
    // 0x80000BB8, and 3000 is returned.
    return int(uint32_t(m_RenderQueue) & kQueueMask);
}

void Material::UpdateQueueFromShader(int queue)
{
    if (!HasCustomRenderQueue())
        m_RenderQueue = queue;
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords)
{
    m_ShaderKeywords = keywords;
    // The set must be current before the hashes are computed from it.
    UpdateKeywordSet();
    UpdateShadowHashes();
}

std::string Material::GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue) const
{
    const ShaderScript::IntShader* runtime = RuntimeShaderOf(GetShader());
    if (runtime == nullptr)
        return defaultValue;
    const int value = runtime->GetTag(ShaderTagID(tag), currentSubShaderOnly);
    // A negative value means the shader has no such tag; any other is the ID of the tag's text.
    return value >= 0 ? GetShaderTagName(value) : defaultValue;
}

int Material::GetPassCount() const
{
    const ShaderScript::IntShader* runtime = RuntimeShaderOf(GetShader());
    if (runtime == nullptr)
        return 0;
    const int active = runtime->GetActiveSubShaderIndex();
    // The active index is checked against both ends, so a shader without a usable subshader counts
    // as having no passes.
    return active >= 0 && active < runtime->GetSubShaderCount() ? runtime->GetSubShader(active).GetValidPassCount() : 0;
}


const ChannelBindings* Material::SetPass(int pass, int subShader)
{
    // Lives until the method returns, so the material's keywords are in force throughout ApplyPass
    // and gone afterwards.
    MaterialKeywordScope keywords(m_KeywordSet);
    Shader* shader = GetShader();
    if (m_Properties == nullptr)
        BuildProperties();
    return shader != nullptr ? shader->ApplyPass(subShader, pass, m_Properties) : nullptr;
}

const ChannelBindings* Material::SetPassWithShader(int pass, Shader* shader, int subShader)
{
    if (shader == GetShader())
        return SetPass(pass, subShader);
    MaterialKeywordScope keywords(m_KeywordSet);
    if (m_Properties == nullptr)
        BuildProperties();
    // The sheet is still the one built from the material's own shader, so the replacement shader
    // is given that shader's defaults and this material's values.
    return shader != nullptr ? shader->ApplyPass(subShader, pass, m_Properties) : nullptr;
}

const ChannelBindings* Material::ApplyShadowCasterPass(Shader* shader, int subShader)
{
    MaterialKeywordScope keywords(m_KeywordSet);
    if (m_Properties == nullptr)
        BuildProperties();
    return shader != nullptr ? shader->ApplyShadowCasterPass(subShader, m_Properties) : nullptr;
}

const ChannelBindings* Material::ApplyShadowCollectorPass(Shader* shader, int subShader)
{
    MaterialKeywordScope keywords(m_KeywordSet);
    if (m_Properties == nullptr)
        BuildProperties();
    return shader != nullptr ? shader->ApplyShadowCollectorPass(subShader, m_Properties) : nullptr;
}

// The saved colour keeps the value as given, while the sheet receives the converted one. The saved
// part is written even without a sheet, so the colour reaches the sheet at the next build.
void Material::SetColor(FastPropertyName name, const ColorRGBAf& color)
{
    PropertySheet* sheet = GetProperties();
    auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second = color;
    if (sheet == nullptr)
        return;
    sheet->SetVector(name, ColorToSheetSpace(*sheet, name, color).GetPtr());
    PropertyChanged(name);
}

void Material::SetColorComponent(FastPropertyName name, int component, float value)
{
    // Components 0 to 3 are r, g, b and a; others are ignored before anything is built or written.
    if (component < 0 || component > 3)
        return;
    PropertySheet* sheet = GetProperties();
    auto saved = m_SavedProperties.m_Colors.find(name);
    if (saved != m_SavedProperties.m_Colors.end())
        saved->second[component] = value;
    if (sheet == nullptr)
        return;
    // Has to follow the write to the saved colour, because value is overwritten with its linear
    // form here. Component 3 is alpha and is not converted.
    if (component < 3 && GetActiveColorSpace() == kLinearColorSpace && sheet->IsColorProperty(name))
        value = GammaToLinearSpace(value);
    sheet->SetVectorComponent(name, component, value);
    PropertyChanged(name);
}

ColorRGBAf Material::GetColor(FastPropertyName name)
{
    const PropertySheet* sheet = GetProperties();
    // Read from the sheet, so a colour that was set without having a saved entry is found too.
    const float* value = sheet != nullptr ? sheet->FindOwnVector(name) : nullptr;
    if (value == nullptr)
        return ColorRGBAf(0, 0, 0, 0);
    return ColorFromSheetSpace(*sheet, name, ColorRGBAf(value[0], value[1], value[2], value[3]));
}

void Material::SetFloat(FastPropertyName name, float value)
{
    PropertySheet* sheet = GetProperties();
    auto saved = m_SavedProperties.m_Floats.find(name);
    if (saved != m_SavedProperties.m_Floats.end())
        saved->second = value;
    if (sheet == nullptr)
        return;
    sheet->SetFloat(name, value);
    PropertyChanged(name);
}

float Material::GetFloat(FastPropertyName name)
{
    const PropertySheet* sheet = GetProperties();
    const float* value = sheet != nullptr ? sheet->FindOwnFloat(name) : nullptr;
    return value != nullptr ? *value : 0.0f;
}

bool Material::HasProperty(FastPropertyName name)
{
    const PropertySheet* sheet = GetProperties();
    return sheet != nullptr && sheet->HasProperty(name);
}

// Matrices have no saved counterpart: the value lives in the sheet alone and is gone after a
// rebuild, for example by SetShader. Without a sheet the call has no effect.
void Material::SetMatrix(FastPropertyName name, const float matrix[16])
{
    PropertySheet* sheet = GetProperties();
    if (sheet == nullptr)
        return;
    sheet->SetMatrix(name, matrix);
    PropertyChanged(name);
}

void Material::GetMatrix(FastPropertyName name, float matrix[16])
{
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int count = 0;
    const PropertySheet* sheet = GetProperties();
    const float* value = sheet != nullptr ? sheet->GetMatrix(name, count) : nullptr;
    // Sixteen floats are copied in either case, so the count test also keeps the copy from reading
    // past a shorter value.
    std::memcpy(matrix, value != nullptr && count == 16 ? value : kIdentity, sizeof(float) * 16);
}

void Material::SetTexture(FastPropertyName name, Texture* texture)
{
    PropertySheet* sheet = GetProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Texture = PPtr<Texture>(texture);
    if (sheet == nullptr)
        return;
    sheet->SetTexture(name, texture);
    PropertyChanged(name);
}

Texture* Material::GetTexture(FastPropertyName name) const
{
    // Looks at the saved entries and not at the sheet, so a texture set for an ID without a saved
    // entry is not returned.
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    return saved != m_SavedProperties.m_TexEnvs.end() ? saved->second.m_Texture.Get() : nullptr;
}

void Material::SetTextureOffset(FastPropertyName name, const Vector2f& offset)
{
    PropertySheet* sheet = GetProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Offset = offset;
    if (sheet == nullptr)
        return;
    sheet->SetTextureOffset(name, offset.x, offset.y);
    PropertyChanged(name);
}

void Material::SetTextureScale(FastPropertyName name, const Vector2f& scale)
{
    PropertySheet* sheet = GetProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
        saved->second.m_Scale = scale;
    if (sheet == nullptr)
        return;
    sheet->SetTextureScale(name, scale.x, scale.y);
    PropertyChanged(name);
}

void Material::SetTexEnvComponent(FastPropertyName name, int component, float value)
{
    // Also guards the index into slots below.
    if (component < 0 || component > 3)
        return;
    PropertySheet* sheet = GetProperties();
    auto saved = m_SavedProperties.m_TexEnvs.find(name);
    if (saved != m_SavedProperties.m_TexEnvs.end())
    {
        VezerTexEnv& env = saved->second;
        // The order of the slots defines the component numbers for the saved value: component 2
        // writes m_Offset.x.
        float* slots[4] = {&env.m_Scale.x, &env.m_Scale.y, &env.m_Offset.x, &env.m_Offset.y};
        *slots[component] = value;
    }
    if (sheet == nullptr)
        return;
    sheet->SetTexEnvComponent(name, component, value);
    PropertyChanged(name);
}

Vector2f Material::GetTextureOffset(FastPropertyName name)
{
    const PropertySheet* sheet = GetProperties();
    const TexEnv* env = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
    // Without a sheet or an entry the offset is (0, 0), and GetTextureScale gives (1, 1), which
    // together leave texture coordinates unchanged.
    return env != nullptr ? Vector2f(env->GetOffsetX(), env->GetOffsetY()) : Vector2f(0, 0);
}

Vector2f Material::GetTextureScale(FastPropertyName name)
{
    const PropertySheet* sheet = GetProperties();
    const TexEnv* env = sheet != nullptr ? sheet->GetTexEnv(name) : nullptr;
    return env != nullptr ? Vector2f(env->GetScaleX(), env->GetScaleY()) : Vector2f(1, 1);
}

// A buffer handle is kept in the sheet only and has to be set again after a rebuild.
void Material::SetBuffer(FastPropertyName name, uint32_t handle)
{
    if (PropertySheet* sheet = GetProperties())
        sheet->SetBuffer(name, handle);
}

void Material::CopyPropertiesFromMaterial(Material& other)
{
    // Copying from itself would release the very sheet that serves as the source and lose the
    // values that exist only there.
    if (&other == this)
        return;
    m_SavedProperties.m_TexEnvs = other.m_SavedProperties.m_TexEnvs;
    m_SavedProperties.m_Floats = other.m_SavedProperties.m_Floats;
    m_SavedProperties.m_Colors = other.m_SavedProperties.m_Colors;
    ReleasePropertySheet(m_Properties);
    m_Properties = nullptr;
    if (PropertySheet* source = other.GetProperties())
    {
        // The sheet is copied, not rebuilt, so values that were never saved, such as matrices,
        // come along. If the source has none, m_Properties stays null and is built on the next
        // access. The shader itself is not taken over.
        m_Properties = new PropertySheet(*source);
        m_Properties->SetOwnerMaterial(this);
    }
    if (!HasCustomRenderQueue())
    {
        Shader* shader = GetShader();
        if (shader != nullptr)
            m_RenderQueue = shader->GetRenderQueue();
    }
    UpdateShadowHashes();
}

Material* CreateMaterialObject(AwakeFromLoadMode mode, MemoryLabel label)
{
    auto* material = static_cast<Material*>(CreateObjectOfClass(kClassMaterial, 0, label, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    // No shader is set yet, so Reset works with the default shader: the new material may already
    // hold its defaults and a sheet built from it.
    material->Reset();
    material->AwakeAfterLoad(mode);
    return material;
}

Material* Material::CreateMaterial(Shader& shader, int hideFlags)
{
    Material* material = CreateMaterialObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(shader.GetName());
    // Set before BuildProperties, which resolves the shader by this ID and replaces the sheet made
    // during creation.
    material->m_Shader = shader.GetInstanceID();
    AddShaderDefaults(material->m_SavedProperties, &shader);
    material->BuildProperties();
    return material;
}

// The shader made here is an object of its own with the same hide flags. The material refers to it
// by instance ID, and the material's destructor does not destroy it.
Material* Material::CreateWithShaderSource(const std::string& source, int hideFlags)
{
    auto* shader = static_cast<Shader*>(CreateObjectOfClass(kClassShader, 0, kMemBaseObject, kCreateObjectDefault));
    if (shader == nullptr)
        return nullptr;
    shader->Reset();
    shader->SetHideFlags(hideFlags);
    shader->SetScript(source);
    shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return CreateMaterial(*shader, hideFlags);
}

// Works from the source's saved values, so what was set only in its run-time sheet is not carried
// over, unlike in GetInstantiatedMaterial.
Material* Material::CreateMaterialCopy(Material& source, int hideFlags)
{
    Material* material = CreateMaterialObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (material == nullptr)
        return nullptr;
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.CopyMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* GetInstantiatedMaterial(Material* material, Object* renderer)
{
    if (material == nullptr)
        material = GetDefaultMaterial();
    if (material == nullptr)
        return nullptr;
    // Without a renderer the ID is 0, which is also the owner of a shared material, so that one is
    // returned as it is. For renderer 42 a shared material is copied once, and passing the copy in
    // again returns it. Passing that copy for renderer 43 makes another, with a second "
    // (Instance)" on its name.
    const int rendererID = renderer != nullptr ? renderer->GetInstanceID() : 0;
    if (material->m_OwnerRendererID == rendererID)
        return material;

    if (Material* own = material->CloneForRenderer())
    {
        own->SetName((std::string(material->GetName()) + " (Instance)").c_str());
        own->m_OwnerRendererID = rendererID;
        return own;
    }
    Material* copy = CreateMaterialObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (copy == nullptr)
        return nullptr;
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    // Creation may have built a sheet from the default shader; it must be released before
    // m_Properties is overwritten, or it would leak.
    copy->ReleaseProperties();
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRendererID = rendererID;
    if (material->m_Properties != nullptr)
    {
        copy->m_Properties = new PropertySheet(*material->m_Properties);
        copy->m_Properties->SetOwnerMaterial(copy);
    }
    // Copied with its flag bit, so a queue set by a script stays fixed in the instance.
    copy->m_RenderQueue = material->m_RenderQueue;
    copy->m_SavedProperties.m_TexEnvs = material->m_SavedProperties.m_TexEnvs;
    copy->m_SavedProperties.m_Floats = material->m_SavedProperties.m_Floats;
    copy->m_SavedProperties.m_Colors = material->m_SavedProperties.m_Colors;
    copy->m_ShaderKeywords = material->m_ShaderKeywords;
    copy->m_KeywordSet = material->m_KeywordSet;
    // The hashes can be taken over because shader, keywords and sheet values are the same as in
    // the source.
    copy->m_ShadowCasterHash = material->m_ShadowCasterHash;
    copy->m_ShadowCollectorHash = material->m_ShadowCollectorHash;
    if (Shader* shader = ResolveShader(copy->m_Shader))
        copy->JoinShaderUsers(*shader);
    return copy;
}

Material* GetDefaultMaterial()
{
    // The lookup fails once the material was destroyed, and a new one is then made. If no shader
    // is found nothing is remembered, so the next call tries again.
    if (auto* existing = dynamic_cast<Material*>(DereferencePPtr(s_DefaultMaterialID)); existing != nullptr && s_DefaultMaterialID != 0)
        return existing;
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Diffuse") : nullptr;
    if (shader == nullptr)
        shader = GetDefaultShader();
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kHideAndDontSave);
    s_DefaultMaterialID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

Material* GetRenderLoopDefaultMaterial()
{
    if (auto* existing = dynamic_cast<Material*>(DereferencePPtr(s_RenderLoopDefaultMaterialID)); existing != nullptr && s_RenderLoopDefaultMaterialID != 0)
        return existing;
    // No shader is assigned, so m_Shader stays 0 and GetShader answers the default shader.
    Material* material = CreateMaterialObject(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (material != nullptr)
    {
        material->SetHideFlags(kHideAndDontSave);
        s_RenderLoopDefaultMaterialID = material->GetInstanceID();
    }
    return material;
}

void RegisterMaterialClassID()
{
    RegisterClassCallbacks(kClassMaterial, [] { RegisterEngineClass<Material>(); }, nullptr, nullptr, nullptr);
}
