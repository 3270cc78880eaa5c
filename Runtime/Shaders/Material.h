#pragma once

// A material binds a shader to saved property values and shader keywords. It keeps the saved
// values (m_SavedProperties, what files store) and a run-time property sheet built from the
// shader's defaults with the saved values over them, which is what drawing reads. It applies the
// shader's passes with its values and keywords, hands out per-renderer instances and offers the
// property accessors scripts use. Main thread.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/VezerPropertySheet.h"
#include "Runtime/Utilities/LinkedList.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class PropertySheet;
class Shader;
class Texture;
class ChannelBindings;

class Material : public NamedObject
{
public:
    static constexpr int kClassID = kClassMaterial;
    // Bit 31 of the stored queue: a script set it, and it no longer follows the shader.
    static constexpr uint32_t kScriptQueueFlag = 0x80000000u;

    Material(MemoryLabel label, ObjectCreationMode mode);
    ~Material() override;

    // The materials destroyed so far. An address kept for a material's instance ID stays the
    // material's while this count is unchanged.
    static uint32_t GetDestroyedCount() { return s_DestroyedCount.load(std::memory_order_relaxed); }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    int GetMemoryFootprint() const override;
    int GetClassID() const override { return kClassID; }
    // A material that makes its own per-renderer copies answers one here; null: the plain copy.
    virtual Material* CloneForRenderer() { return nullptr; }

    // m_Name, m_Shader, m_ShaderKeywords, m_SavedProperties (version 3); the remap pass visits the
    // shader and the saved textures.
    DECLARE_OBJECT_SERIALIZE()

    // The run-time sheet: the shader's defaults, then the saved values of the properties it
    // declares. Nothing while the shader waits to be parsed again.
    void BuildProperties();
    // Drops the run-time sheet and leaves the shader's users.
    void ReleaseProperties();

    // The shader, or the default shader when m_Shader does not resolve.
    Shader* GetShader() const;
    int GetShaderInstanceID() const { return m_Shader; }
    // With a shader: its defaults join the saved values (missing ones only) and the sheet is
    // rebuilt. Null: no shader; a queue that follows the shader takes the default shader's.
    void SetShader(Shader* shader);

    int GetRenderQueue();
    // A queue set by a script: kept through shader and level-of-detail changes.
    void SetCustomRenderQueue(int queue) { m_RenderQueue = int32_t(uint32_t(queue) | kScriptQueueFlag); }
    bool HasCustomRenderQueue() const { return (uint32_t(m_RenderQueue) & kScriptQueueFlag) != 0; }
    // The shader's queue, for a queue that follows the shader.
    void UpdateQueueFromShader(int queue);

    void SetShaderKeywords(const std::vector<std::string>& keywords);
    const std::vector<std::string>& GetShaderKeywords() const { return m_ShaderKeywords; }
    ShaderKeywordSet GetKeywordSet() const { return m_KeywordSet; }

    // The text of a tag of the shader (of its active subshader only when asked), else defaultValue.
    std::string GetTag(const std::string& tag, bool currentSubShaderOnly, const std::string& defaultValue) const;
    // The valid passes of the shader's active subshader.
    int GetPassCount() const;

    // Applies a pass of the shader with this material's values and keywords; the channel bindings
    // to draw with, or null when there is no such pass (or it draws nothing itself).
    const ChannelBindings* SetPass(int pass, int subShader = 0);
    // A pass of another (replacement) shader with this material's values.
    const ChannelBindings* SetPassWithShader(int pass, Shader* shader, int subShader);
    const ChannelBindings* ApplyShadowCasterPass(Shader* shader, int subShader);
    const ChannelBindings* ApplyShadowCollectorPass(Shader* shader, int subShader);

    // Property access by ID. Setters change the saved value only when one is saved for the ID,
    // and the run-time sheet always (a property the shader does not declare lives there until the
    // sheet is rebuilt). Declared colours are made linear in linear colour space.
    void SetColor(FastPropertyName name, const ColorRGBAf& color);
    void SetColorComponent(FastPropertyName name, int component, float value);
    ColorRGBAf GetColor(FastPropertyName name);
    void SetFloat(FastPropertyName name, float value);
    float GetFloat(FastPropertyName name);
    bool HasProperty(FastPropertyName name);
    void SetMatrix(FastPropertyName name, const float matrix[16]);
    // The identity when absent or not 16 floats long.
    void GetMatrix(FastPropertyName name, float matrix[16]);
    void SetTexture(FastPropertyName name, Texture* texture);
    // The saved texture; null when none is saved.
    Texture* GetTexture(FastPropertyName name) const;
    void SetTextureOffset(FastPropertyName name, const Vector2f& offset);
    void SetTextureScale(FastPropertyName name, const Vector2f& scale);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTexEnvComponent(FastPropertyName name, int component, float value);
    Vector2f GetTextureOffset(FastPropertyName name);
    Vector2f GetTextureScale(FastPropertyName name);
    void SetBuffer(FastPropertyName name, uint32_t handle);

    // Replaces the saved values and the sheet by copies of other's.
    void CopyPropertiesFromMaterial(Material& other);

    // The run-time sheet, built first when needed (null only while the shader waits for a parse).
    PropertySheet* GetProperties();
    PropertySheet* GetPropertiesIfBuilt() const { return m_Properties; }
    VezerPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    const VezerPropertySheet& GetSavedProperties() const { return m_SavedProperties; }

    int GetOwnerRendererID() const { return m_OwnerRendererID; }
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    uint32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }

    // Main-thread creation: registered, reset and awoken (mode 4); see the free functions below.
    static Material* CreateMaterial(Shader& shader, int hideFlags);
    static Material* CreateWithShaderSource(const std::string& source, int hideFlags);
    static Material* CreateMaterialCopy(Material& material, int hideFlags);

    // The node of the shader's users list.
    ListNode<Material>& GetShaderUserNode() { return m_ShaderUserNode; }

private:
    static inline std::atomic<uint32_t> s_DestroyedCount{0};
    friend Material* GetInstantiatedMaterial(Material* material, Object* renderer);

    void UpdateKeywordSet();
    void UpdateShadowHashes();
    void PropertyChanged(FastPropertyName name);
    void JoinShaderUsers(Shader& shader);

    int32_t m_Shader = 0;
    PropertySheet* m_Properties = nullptr;
    int32_t m_RenderQueue = 2000;
    int32_t m_OwnerRendererID = 0;
    VezerPropertySheet m_SavedProperties;
    ListNode<Material> m_ShaderUserNode;
    // The shader whose user list holds m_ShaderUserNode; only meaningful while the node is in a list.
    Shader* m_UserOfShader = nullptr;
    std::vector<std::string> m_ShaderKeywords;
    ShaderKeywordSet m_KeywordSet;
    uint32_t m_ShadowCollectorHash = 0;
    uint32_t m_ShadowCasterHash = 0;
};

// A registered material, reset and awoken with the mode.
Material* CreateMaterialObject(AwakeFromLoadMode mode, MemoryLabel label);
// The renderer's own copy of a material (null: the default material): the material itself when it
// already is that renderer's instance, else a new "<name> (Instance)" sharing the shader.
Material* GetInstantiatedMaterial(Material* material, Object* renderer);
// The "Diffuse" material, made again when it was destroyed (hide flags 13).
Material* GetDefaultMaterial();
// A hidden material without shader for renderers that have none.
Material* GetRenderLoopDefaultMaterial();

void RegisterMaterialClassID();
