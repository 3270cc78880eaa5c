#pragma once

// The shader asset: the ShaderScript source text of one shader and the runtime shader parsed from
// it. It parses when loaded and whenever its text is set; a text that does not parse, or none of
// whose subshaders can run on the device, uses the shared built-in default shader (opaque magenta,
// no culling) and prints "Unsupported: <name>". It keeps the materials built from it, its shadow
// passes, and the level-of-detail controls. Main thread; a loading thread only detaches a shader
// from the shared default runtime shader.

#include "Runtime/Misc/TextAsset.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Utilities/LinkedList.h"

#include <string>
#include <vector>

class ChannelBindings;
class Material;
class PropertySheet;

namespace ShaderScript
{
class IntShader;
class Pass;
}

class Shader : public TextAsset
{
public:
    static constexpr int kClassID = kClassShader;

    Shader(MemoryLabel label, ObjectCreationMode mode);
    ~Shader() override;
    int GetClassID() const override { return kClassID; }

    bool ReleaseExternalResources() override;
    // The text asset's step, then the parse of the text.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // A shader still on the shared default forgets it and is parsed again when first needed.
    void AwakeOnLoadingThread() override;
    // The name the source gives after the keyword Shader (empty before the first parse).
    const char* GetName() const override { return m_ParsedName.c_str(); }

    // The text asset's fields, then m_Dependencies and m_ShaderIsBaked (aligned to 4 after it).
    DECLARE_OBJECT_SERIALIZE()

    // Stores the text and parses it; true when it gave a runtime shader of its own.
    bool SetScriptText(const std::string& text, bool keepAsIs) override;
    const std::string& GetDefinedName() const override { return m_ParsedName; }

    // Parses length bytes of text into the runtime shader (the default one when it fails), then
    // the caller runs PostParse.
    void ShaderParse(const char* text, size_t length);
    // Chooses the subshaders and finds the shadow-caster and shadow-collector passes.
    void PostParse();
    // Parses the text again when the runtime shader was dropped (device reload, loading thread).
    void EnsureParsed();
    // Destroys its own runtime shader and marks the shader for a new parse.
    void DropRuntimeShader();
    // Lets go of the shared default runtime shader (shut-down).
    void ForgetDefaultShader();

    // The runtime shader; the shared default one when this shader cannot run.
    ShaderScript::IntShader* GetShader() const { return m_Shader; }
    // The runtime shader while it is this shader's own, not the default; null while being parsed.
    ShaderScript::IntShader* GetOwnShader() const;
    bool IsParsing() const { return m_Parsing; }
    bool NeedsReparse() const { return m_NeedsReparse; }
    bool IsSupported() const;
    int GetActiveSubShaderIndex() const;
    int GetSubShaderCount() const;
    int GetRenderQueue() const;
    // A new sheet of the runtime shader's defaults; the caller holds its one reference.
    PropertySheet* MakeProperties() const;
    // The pass's channel bindings to draw with; null for a grab pass or indices out of range.
    const ChannelBindings* ApplyPass(int subShaderIndex, int passIndex, const PropertySheet* sheet);
    bool CanCastShadows(int subShaderIndex) const;
    const ChannelBindings* ApplyShadowCasterPass(int subShaderIndex, const PropertySheet* sheet);
    const ChannelBindings* ApplyShadowCollectorPass(int subShaderIndex, const PropertySheet* sheet);
    ShaderScript::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    ShaderScript::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // The first subshader whose tag holds the value (tag IDs), or -1.
    int FindSubShaderWithTag(int tag, int value) const;
    // The shader a named dependency of the source names; null when none or not found.
    Shader* GetDependency(const std::string& name);

    // Materials whose properties were built from this shader; they stay alive when the shader dies.
    void AddMaterialUser(ListNode<Material>& node) { m_Users.PushBack(node); }
    List<Material>& GetMaterialUsers() { return m_Users; }
    // Every user material whose queue follows the shader takes the runtime shader's queue.
    void UpdateUserQueues();

    // The shader's own level-of-detail limit (-1: the global one).
    void SetMaximumLOD(int lod);
    int GetMaximumLOD() const;

    std::vector<PPtr<Shader>>& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }

private:
    void ClearShadowPasses();
    void DestroyOwnShader();

    ShaderScript::IntShader* m_Shader;
    ShaderScript::Pass* m_ShadowCasterPass = nullptr;
    ShaderScript::Pass* m_ShadowCollectorPass = nullptr;
    List<Material> m_Users;
    std::string m_ParsedName;
    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsReparse = false;
    bool m_Parsing = false;
};

// The built-in default shader object (hidden, hide flags 13), made on first use.
Shader* GetDefaultShader();
// The shared runtime shader of everything that cannot run.
ShaderScript::IntShader* GetDefaultIntShader();

// The limit every shader without its own is held to. Changing it reselects every shader's
// subshaders.
void SetGlobalMaximumLOD(int lod);
int GetGlobalMaximumLOD();

// After the device recreated its resources: every shader with its own runtime shader is parsed
// again (never the default shader object).
void ReloadAllShaders();

// The renderer type shader texts are parsed for: the current device's, 4 (the null device, which
// keeps every program) without one.
int GetShaderParsePlatform();

// Destroys the default runtime shader and cleans the shader language's state (shut-down).
void CleanupShaders();

void RegisterShaderClassID();
