#pragma once

// The runtime form of one shader: its subshaders (its own in source order, then its fallback's),
// the subshader chosen for each rendering path under the level-of-detail limit, the active
// subshader whose tags, queue and passes stand for the shader, its default property values, its
// fallback and its named dependencies. Built by the builder or in code; owned by its shader asset.
// Main thread.

#include "External/ShaderScript/ShaderScriptGlobals.h"

#include <string>
#include <utility>
#include <vector>

class PropertySheet;

namespace ShaderScript
{
class IntShader;
class SubShader;

// Rendering paths: indices of IntShader::GetPathSubShader.
enum RenderingPath
{
    kPathVertexLit = 0,
    kPathVertexLitLightmaps = 1,
    kPathForward = 2,
    kPathPrePass = 3,
    kRenderingPathCount = 4
};

// How a shader being built finds another shader by name (fallbacks, dependencies, used passes).
// It answers only shaders that have a runtime form: one not loaded, one whose text is being parsed
// right now and one that failed to parse are not found, which is what stops fallback cycles.
class ShaderLookup
{
public:
    virtual ~ShaderLookup() = default;
    virtual IntShader* FindShader(const std::string& name) = 0;
};

// "BACKGROUND" 1000, "GEOMETRY" 2000, "ALPHATEST" 2450, "TRANSPARENT" 3000, "OVERLAY" 4000, any case,
// optionally followed by a signed number that is added. False for any other text.
bool ParseQueueTag(const std::string& text, int& queue);

class IntShader
{
public:
    static constexpr int kDefaultQueue = 2000;

    IntShader() = default;
    ~IntShader();
    IntShader(const IntShader&) = delete;
    IntShader& operator=(const IntShader&) = delete;

    // Appends a subshader (owned from now on).
    void AddSubShader(SubShader* subShader);
    int GetSubShaderCount() const { return int(m_SubShaders.size()); }
    SubShader& GetSubShader(int index) const { return *m_SubShaders[size_t(index)]; }

    // Chooses the subshader of each path and the active one, the queue and the projector flag.
    void SelectSubShaders();
    // Stores the shader's own limit (-1: the global one) and reselects when it changed.
    void SetMaximumLOD(int lod);
    int GetMaximumLOD() const { return m_MaximumLOD; }
    int GetPathSubShader(int path) const { return path >= 0 && path < kRenderingPathCount ? m_PathSubShader[path] : -1; }
    int GetActiveSubShaderIndex() const { return m_ActiveSubShader; }
    int GetQueue() const { return m_Queue; }
    bool GetIgnoreProjector() const { return m_IgnoreProjector; }
    // The value ID of a tag of the active subshader only, or of the first subshader that has it.
    int GetTag(int name, bool activeOnly) const;
    int GetQueueForSubShader(int index) const;

    // Default property values (the shader holds one reference; null: none).
    void SetDefaultProperties(PropertySheet* sheet);
    PropertySheet* GetDefaultProperties() const { return m_DefaultProperties; }
    // A new sheet copied from the defaults (the caller holds its one reference).
    PropertySheet* MakeProperties() const;

    void SetName(const std::string& name) { m_Name = name; }
    const std::string& GetName() const { return m_Name; }
    void SetFallbackName(const std::string& name) { m_FallbackName = name; }
    const std::string& GetFallbackName() const { return m_FallbackName; }
    void SetCustomEditorName(const std::string& name) { m_CustomEditorName = name; }
    const std::string& GetCustomEditorName() const { return m_CustomEditorName; }
    // (dependency name, shader name) pairs.
    std::vector<std::pair<std::string, std::string>>& GetDependencies() { return m_Dependencies; }
    // The shader name of the first dependency called name; null when none.
    const std::string* FindDependencyShaderName(const std::string& name) const;

    // Appends copies of the fallback's subshaders (which already hold its own fallback's); a
    // fallback that is not found prints a line and leaves the shader as it is.
    void ResolveFallback(ShaderLookup* lookup);
    // Reports missing dependencies, drops subshaders that cannot run (last to first) and computes
    // the channel masks of the others.
    void PostLoad(ShaderLookup* lookup);
    void ReleaseGpuResources();

private:
    std::vector<SubShader*> m_SubShaders;
    int m_PathSubShader[kRenderingPathCount] = {-1, -1, -1, -1};
    int m_ActiveSubShader = -1;
    int m_Queue = kDefaultQueue;
    int m_MaximumLOD = -1;
    bool m_IgnoreProjector = false;
    PropertySheet* m_DefaultProperties = nullptr;
    std::string m_Name;
    std::string m_CustomEditorName;
    std::string m_FallbackName;
    std::vector<std::pair<std::string, std::string>> m_Dependencies;
};
} // namespace ShaderScript
