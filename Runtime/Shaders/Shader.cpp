/*
 * Turns shader source text into a runtime shader to draw with, and falls back on one shared
 * default when that fails. ShaderParse builds the runtime shader, finding the shaders a text names
 * through FindShaderForParser, which can parse those first; PostParse then selects subshaders and
 * looks up the shadow passes. Shaders without a runtime shader of their own point at
 * gDefaultIntShader, so a pointer comparison tells owned from shared. m_Shader is null after
 * AwakeOnLoadingThread or ForgetDefaultShader has let go of the default, and the drawing and query
 * methods test for that.
 */
#include "Runtime/Shaders/Shader.h"

#include "External/ShaderScript/IntShader.h"
#include "External/ShaderScript/ParserShader.h"
#include "External/ShaderScript/Pass.h"
#include "External/ShaderScript/ShaderBuilder.h"
#include "External/ShaderScript/ShaderParser.h"
#include "External/ShaderScript/ShaderScriptGlobals.h"
#include "External/ShaderScript/SubShader.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstring>

namespace
{
// Draws everything in opaque magenta without culling.
const char kDefaultShaderSource[] = "Shader \"Default\" {\tSubShader { Tags { \"ForceSupported\" = \"True\" } Pass{ Cull Off "
                                    "SetTexture[_Dummy] { constantColor (1,0,1,1) combine constant }}}\t \n}";
// Pins the text to 150 characters without its terminator, so an accidental edit stops the build.
static_assert(sizeof(kDefaultShaderSource) - 1 == 150);

constexpr int kNullRenderer = 4;
// Shaders parse the shaders they name first; a chain longer than this is cut there, and the shader
// at the cut is parsed again when it is next needed.
constexpr int kMaxNestedShaderParses = 32;

// Shared by pointer between shader objects and owned by none of them; only CleanupShaders deletes
// it.
ShaderScript::IntShader* gDefaultIntShader = nullptr;
Shader* gDefaultShader = nullptr;
bool gShaderScriptStarted = false;
// Number of ShaderParse calls now on the stack, over all shader objects.
int gNestedParses = 0;

// The names a shader being built looks up, through its asset's dependency list.
class AssetShaderLookup : public ShaderScript::ShaderLookup
{
public:
    AssetShaderLookup(std::vector<PPtr<Shader>>& dependencies, bool baked) : m_Dependencies(dependencies), m_Baked(baked) {}
    ShaderScript::IntShader* FindShader(const std::string& name) override
    {
        // GetOwnShader turns a shader that is still being parsed, or that sits on the default,
        // into null, so the builder is never handed a half-built or shared runtime shader.
        Shader* shader = FindShaderForParser(name, m_Dependencies, m_Baked);
        return shader != nullptr ? shader->GetOwnShader() : nullptr;
    }

private:
    std::vector<PPtr<Shader>>& m_Dependencies;
    bool m_Baked;
};

void StartDefaultShader()
{
    if (gShaderScriptStarted)
        return;
    // Set before the parse, so that a call made while the default is being built returns at once
    // instead of starting a second build.
    gShaderScriptStarted = true;
    InitShaderScript();
    std::vector<PPtr<Shader>> none;
    AssetShaderLookup lookup(none, false);
    std::unique_ptr<ParserShader> tree;
    ShaderErrors errors;
    // This can run from the constructor of a shader made while another text is being parsed, and
    // parsing changes the current name; the outer parse needs its own name back.
    const std::string savedName = GetCurrentShaderName();
    gDefaultIntShader = ShaderScript::ParseShader(kDefaultShaderSource, std::strlen(kDefaultShaderSource), &lookup, tree, errors,
                                                  GetShaderParsePlatform());
    SetCurrentShaderName(savedName);
    // Without a device no pass can run, which is no fault of the source.
    if (!errors.empty() && IsGfxDevice())
        ErrorString("Default Shader has errors! Something is wrong.");
    // Without a device nothing can run; the default is then an empty shader, never none.
    if (gDefaultIntShader == nullptr)
        gDefaultIntShader = new ShaderScript::IntShader();
    if (gDefaultShader != nullptr)
    {
        gDefaultShader->PostParse();
    }
}

bool LightModeIs(const ShaderScript::Pass& pass, const char* mode)
{
    // The tag's ID is looked up once. Tag values are IDs too, so the value is turned back into its
    // text to compare without regard to letter case; -1 means that the pass has no such tag.
    static const int lightModeTag = ShaderTagID("LIGHTMODE");
    const int value = FindShaderTag(pass.GetTags(), lightModeTag);
    return value != -1 && CompareIgnoringCase(GetShaderTagName(value).c_str(), mode) == 0;
}

ShaderScript::Pass* FindPassWithLightMode(const ShaderScript::IntShader& shader, const char* mode)
{
    // Searches every subshader, not only the active one, and the first match in source order wins.
    // Passes beyond the valid count are skipped.
    for (int s = 0; s < shader.GetSubShaderCount(); ++s)
    {
        const ShaderScript::SubShader& subShader = shader.GetSubShader(s);
        for (int p = 0; p < subShader.GetValidPassCount() && p < subShader.GetPassCount(); ++p)
            if (LightModeIs(*subShader.GetPass(p), mode))
                return subShader.GetPass(p);
    }
    return nullptr;
}
} // namespace

ShaderScript::IntShader* GetDefaultIntShader()
{
    StartDefaultShader();
    return gDefaultIntShader;
}

int GetShaderParsePlatform()
{
    const GfxDevice* device = GetGfxDevicePtr();
    return device != nullptr ? device->GetRenderer() : kNullRenderer;
}

Shader::Shader(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode)
{
    StartDefaultShader();
    m_Shader = gDefaultIntShader;
    // An object made off the main thread is left without subshader selection and with null shadow
    // passes until a later PostParse.
    if (mode != kCreateObjectFromNonMainThread)
        PostParse();
}

Shader::~Shader()
{
    DestroyOwnShader();
    m_Users.Clear();
    // Without this GetDefaultShader would go on returning a destroyed object; now its next call
    // makes a new one.
    if (gDefaultShader == this)
        gDefaultShader = nullptr;
}

// Deletes the runtime shader only when it is this object's own, then points back at the shared
// default. The shadow passes belong to the runtime shader, so they have to go with it.
void Shader::DestroyOwnShader()
{
    if (m_Shader != nullptr && m_Shader != gDefaultIntShader)
        delete m_Shader;
    m_Shader = gDefaultIntShader;
    ClearShadowPasses();
}

void Shader::DropRuntimeShader()
{
    DestroyOwnShader();
    m_NeedsReparse = true;
}

void Shader::ForgetDefaultShader()
{
    // Must run before the default is deleted. A runtime shader of the object's own is left in
    // place.
    if (m_Shader == gDefaultIntShader)
    {
        m_Shader = nullptr;
        ClearShadowPasses();
    }
}

void Shader::ClearShadowPasses()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

ShaderScript::IntShader* Shader::GetOwnShader() const
{
    if (m_Parsing || m_Shader == nullptr || m_Shader == gDefaultIntShader)
        return nullptr;
    return m_Shader;
}

bool Shader::ReleaseExternalResources()
{
    // The default's GPU resources are left alone, since other shaders draw with the same object.
    if (GetOwnShader() != nullptr)
        m_Shader->ReleaseGpuResources();
    return true;
}

void Shader::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    TextAsset::AwakeAfterLoad(mode);
    const std::string& text = GetScriptText();
    ShaderParse(text.data(), text.size());
    PostParse();
}

void Shader::AwakeOnLoadingThread()
{
    // Leaves m_Shader null until a parse on the main thread; the flag makes EnsureParsed do that
    // parse.
    if (m_Shader == gDefaultIntShader)
    {
        m_Shader = nullptr;
        ClearShadowPasses();
        m_NeedsReparse = true;
    }
}

bool Shader::SetScriptText(const std::string& text, bool keepAsIs)
{
    TextAsset::SetScriptText(text, keepAsIs);
    ClearShadowPasses();
    // Parses the text as the base class stored it rather than the argument, so that runtime shader
    // and stored text agree.
    const std::string& stored = GetScriptText();
    ShaderParse(stored.data(), stored.size());
    PostParse();
    return IsSupported();
}

// Replaces the runtime shader and takes over the name from the text, but leaves subshaders and
// shadow passes to PostParse. The old runtime shader is gone even when the new text fails.
void Shader::ShaderParse(const char* text, size_t length)
{
    m_NeedsReparse = false;
    DestroyOwnShader();
    // The first parse sees a count of 0, so 32 parses can be nested and the 33rd is cut. The
    // m_Parsing test stops a shader from being parsed inside its own parse, as when A names B and
    // B names A. A cut shader stays on the default and keeps its previous name.
    if (gNestedParses >= kMaxNestedShaderParses || m_Parsing)
    {
        // Left for its next use; meanwhile it is not found by the shaders that name it.
        m_NeedsReparse = true;
        return;
    }
    ++gNestedParses;
    m_Parsing = true;
    AssetShaderLookup lookup(m_Dependencies, m_ShaderIsBaked);
    std::unique_ptr<ParserShader> tree;
    ShaderErrors errors;
    ShaderScript::IntShader* parsed = ShaderScript::ParseShader(text, length, &lookup, tree, errors, GetShaderParsePlatform());
    m_Parsing = false;
    --gNestedParses;
    ClearShadowPasses();
    // Still this shader's name although others may have been parsed in between, because
    // EnsureParsed puts the name back. It is taken before the result is tested, so a failed shader
    // also has a name to print.
    m_ParsedName = GetCurrentShaderName();
    if (parsed == nullptr)
    {
        ConsolePrintf("Unsupported: %s\n", m_ParsedName.c_str());
        m_Shader = gDefaultIntShader;
    }
    else
        m_Shader = parsed;
}

// The two passes kept here serve the whole shader: they are used when a subshader has no shadow
// pass of its own.
void Shader::PostParse()
{
    if (m_Shader == nullptr)
        return;
    m_Shader->SelectSubShaders();
    m_ShadowCasterPass = FindPassWithLightMode(*m_Shader, "SHADOWCASTER");
    m_ShadowCollectorPass = FindPassWithLightMode(*m_Shader, "SHADOWCOLLECTOR");
}

void Shader::EnsureParsed()
{
    if (!m_NeedsReparse || m_Parsing)
        return;
    // The call can come from the middle of another shader's parse. If A names B, "A" is saved,
    // parsing B makes "B" current, and "A" is put back before A reads its own name.
    const std::string savedName = GetCurrentShaderName();
    const std::string& text = GetScriptText();
    ShaderParse(text.data(), text.size());
    PostParse();
    SetCurrentShaderName(savedName);
}

bool Shader::IsSupported() const { return m_Shader != nullptr && m_Shader != gDefaultIntShader; }

int Shader::GetActiveSubShaderIndex() const { return m_Shader != nullptr ? m_Shader->GetActiveSubShaderIndex() : -1; }

int Shader::GetSubShaderCount() const { return m_Shader != nullptr ? m_Shader->GetSubShaderCount() : 0; }

int Shader::GetRenderQueue() const
{
    return m_Shader != nullptr ? m_Shader->GetQueue() : ShaderScript::IntShader::kDefaultQueue;
}

PropertySheet* Shader::MakeProperties() const
{
    // A null runtime shader borrows the default's properties, so a sheet can be made before the
    // first parse.
    ShaderScript::IntShader* shader = m_Shader != nullptr ? m_Shader : GetDefaultIntShader();
    return shader->MakeProperties();
}

const ChannelBindings* Shader::ApplyPass(int subShaderIndex, int passIndex, const PropertySheet* sheet)
{
    if (m_Shader == nullptr || subShaderIndex < 0 || subShaderIndex >= m_Shader->GetSubShaderCount())
        return nullptr;
    ShaderScript::SubShader& subShader = m_Shader->GetSubShader(subShaderIndex);
    if (passIndex < 0 || passIndex >= subShader.GetPassCount())
        return nullptr;
    return subShader.GetPass(passIndex)->ApplyPass(sheet);
}

// The subshader decides first: if it does not cast shadows the answer is false, even when another
// subshader has a caster pass. With an index out of range, such as -1, only the shader-wide pass
// counts.
bool Shader::CanCastShadows(int subShaderIndex) const
{
    if (m_Shader != nullptr && subShaderIndex >= 0 && subShaderIndex < m_Shader->GetSubShaderCount())
    {
        const ShaderScript::SubShader& subShader = m_Shader->GetSubShader(subShaderIndex);
        if (!subShader.CastsShadows())
            return false;
        if (subShader.GetShadowCasterPass() != nullptr)
            return true;
    }
    return m_ShadowCasterPass != nullptr;
}

// Prefers the subshader's own pass to the shader-wide one, as CanCastShadows does, but does not
// ask whether the subshader casts shadows; callers that care ask CanCastShadows first.
const ChannelBindings* Shader::ApplyShadowCasterPass(int subShaderIndex, const PropertySheet* sheet)
{
    if (m_Shader != nullptr && subShaderIndex >= 0 && subShaderIndex < m_Shader->GetSubShaderCount())
    {
        ShaderScript::SubShader& subShader = m_Shader->GetSubShader(subShaderIndex);
        if (subShader.GetShadowCasterPass() != nullptr)
            return subShader.ApplyShadowCasterPass(sheet);
    }
    return m_ShadowCasterPass != nullptr ? m_ShadowCasterPass->ApplyPass(sheet) : nullptr;
}

const ChannelBindings* Shader::ApplyShadowCollectorPass(int subShaderIndex, const PropertySheet* sheet)
{
    if (m_Shader != nullptr && subShaderIndex >= 0 && subShaderIndex < m_Shader->GetSubShaderCount())
    {
        ShaderScript::SubShader& subShader = m_Shader->GetSubShader(subShaderIndex);
        if (subShader.GetShadowCollectorPass() != nullptr)
            return subShader.ApplyShadowCollectorPass(sheet);
    }
    return m_ShadowCollectorPass != nullptr ? m_ShadowCollectorPass->ApplyPass(sheet) : nullptr;
}

int Shader::FindSubShaderWithTag(int tag, int value) const
{
    if (m_Shader == nullptr)
        return -1;
    for (int i = 0; i < m_Shader->GetSubShaderCount(); ++i)
        if (FindShaderTag(m_Shader->GetSubShader(i).GetTags(), tag) == value)
            return i;
    return -1;
}

Shader* Shader::GetDependency(const std::string& name)
{
    if (m_Shader == nullptr)
        return nullptr;
    // Resolves in two steps: the dependency's name gives a shader name, and that name gives the
    // shader. The second step can parse the found shader and add it to m_Dependencies, which is
    // why the method is not const.
    const std::string* shaderName = m_Shader->FindDependencyShaderName(name);
    if (shaderName == nullptr || shaderName->empty())
        return nullptr;
    return FindShaderForParser(*shaderName, m_Dependencies, m_ShaderIsBaked);
}

void Shader::SetMaximumLOD(int lod)
{
    if (m_Shader != nullptr && lod != m_Shader->GetMaximumLOD())
    {
        m_Shader->SetMaximumLOD(lod);
        // The queue belongs to the runtime shader, so the materials that follow it are told again
        // after the limit changes.
        UpdateUserQueues();
    }
}

void Shader::UpdateUserQueues()
{
    if (m_Shader == nullptr)
        return;
    for (Material* material : m_Users)
        material->UpdateQueueFromShader(m_Shader->GetQueue());
}

int Shader::GetMaximumLOD() const { return m_Shader != nullptr ? m_Shader->GetMaximumLOD() : -1; }

IMPLEMENT_OBJECT_SERIALIZE(Shader)

template<class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    TextAsset::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    // Remapping only visits object references, so it needs the dependency list but not the flag.
    // The order of the fields is the stored format.
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_ShaderIsBaked, "m_ShaderIsBaked");
        transfer.Align();
    }
}

template void Shader::Transfer(BinaryWriteTransfer& transfer);
template void Shader::Transfer(BinaryReadTransfer& transfer);
template void Shader::Transfer(PPtrRemapTransfer& transfer);
template void Shader::Transfer(TypeTreeTransfer& transfer);

// The object is given no source text here; it draws with the shared runtime shader its constructor
// took. When creation fails nothing is remembered, and the next call tries again.
Shader* GetDefaultShader()
{
    if (gDefaultShader != nullptr)
        return gDefaultShader;
    Object* object = CreateObjectOfClass(kClassShader, 0, kMemShader, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    gDefaultShader = static_cast<Shader*>(object);
    gDefaultShader->Reset();
    gDefaultShader->PostParse();
    gDefaultShader->SetHideFlags(kHideAndDontSave);
    return gDefaultShader;
}

void SetGlobalMaximumLOD(int lod)
{
    if (lod == GetGlobalMaximumShaderLOD())
        return;
    // Stored before the loop, so that the new limit is in force when the subshaders are selected
    // again.
    SetGlobalMaximumShaderLODValue(lod);
    std::vector<Object*> shaders;
    FindAllObjectsOfClassAsObjects(kClassShader, &shaders, false);
    for (Object* object : shaders)
    {
        Shader* shader = static_cast<Shader*>(object);
        if (shader->GetShader() == nullptr)
            continue;
        shader->GetShader()->SelectSubShaders();
        shader->UpdateUserQueues();
    }
}

int GetGlobalMaximumLOD() { return GetGlobalMaximumShaderLOD(); }

void ReloadAllShaders()
{
    std::vector<Object*> objects;
    FindAllObjectsOfClassAsObjects(kClassShader, &objects, false);
    // All own runtime shaders are dropped before any text is parsed, so no shader is built on a
    // runtime shader from before the reload. Dropped shaders are marked, so one that is named
    // early can be parsed on demand.
    for (Object* object : objects)
    {
        Shader* shader = static_cast<Shader*>(object);
        if (shader->IsSupported())
            shader->DropRuntimeShader();
    }
    for (Object* object : objects)
    {
        Shader* shader = static_cast<Shader*>(object);
        // Everything but the default object is parsed, including shaders that were unsupported
        // until now, which may run this time.
        if (shader == gDefaultShader)
            continue;
        const std::string& text = shader->GetScriptText();
        shader->ShaderParse(text.data(), text.size());
        shader->PostParse();
    }
}

void CleanupShaders()
{
    if (!gShaderScriptStarted)
        return;
    std::vector<Object*> objects;
    FindAllObjectsOfClassAsObjects(kClassShader, &objects, false);
    // Every shader lets go of the default before it is deleted, or m_Shader would dangle. With the
    // started flag cleared, the next GetDefaultIntShader builds a new default.
    for (Object* object : objects)
        static_cast<Shader*>(object)->ForgetDefaultShader();
    delete gDefaultIntShader;
    gDefaultIntShader = nullptr;
    gShaderScriptStarted = false;
    CleanupShaderScript();
}

void RegisterShaderClassID()
{
    RegisterClassCallbacks(kClassShader, [] { RegisterEngineClass<Shader>(); }, nullptr, nullptr, CleanupShaders);
}
