#pragma once

// A material whose textures are the outputs of one graph of a substance package. It keeps the
// graph's inputs with their values, the textures receiving the outputs and, once linked, the
// shared SubstanceData. Scripts change inputs and ask for rebuilds on the main thread; the
// substance system links and computes on its worker. Every read or write of input values and
// flags holds the process-wide inputs mutex (recursive).

#include <cstdint>
#include <string>
#include <vector>

#include "External/SubstanceEngine/SubstanceEngine.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Procedural/SubstanceInput.h"
#include "Runtime/Serialize/Hash128.h"
#include "Runtime/Serialize/PPtr.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/Mutex.h"

#include <atomic>

class ProceduralTexture;
class SubstanceArchive;
class Texture2D;
struct SubstanceData;

// Bits of ProceduralMaterial::m_Flags.
enum ProceduralMaterialFlags : uint32_t
{
    kProceduralGenerateAtLoad = 0x1,    // old data only; moved into m_LoadingBehavior
    kProceduralAnimated = 0x4,          // fed "$time" every frame
    kProceduralSharedTextures = 0x8,    // still shows the textures of the material it was cloned from
    kProceduralBakedSizeAndSeed = 0x20, // "$outputsize" and "$randomseed" baked into the linked data
    kProceduralRebuildAfterLink = 0x40, // rebuild after the next link although the behaviour is 0
    kProceduralKeepLinkedData = 0x80,   // linked alone: keeps its linked data in the package
    kProceduralBroken = 0x800,          // references or linking failed; never queued
    kProceduralReadable = 0x1000,       // uploads keep an RGBA copy of 32-bit outputs
};

// m_LoadingBehavior.
enum ProceduralLoadingBehavior
{
    kProceduralLoadingNothing = 0,
    kProceduralLoadingGenerate = 1,
    kProceduralLoadingBakeAndKeep = 2,
    kProceduralLoadingBakeAndDiscard = 3,
    kProceduralLoadingCache = 4,
};

// The image an image input hands the render engine, and its record.
struct TextureInputSlot
{
    Texture2D* texture = nullptr;
    ImageBuffer image;
    SubstanceTextureInput record = {};
    // The 16-bit copy for the 16-bit pixel codes, under label Substance.
    uint8_t* buffer16 = nullptr;
};

class ProceduralMaterial : public Material
{
public:
    static constexpr int kClassID = kClassProceduralMaterial;

    ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AwakeOnLoadingThread() override;
    Material* CloneForRenderer() override { return Clone(); }

    // After Material's: m_Width, m_Height, m_Textures, m_Flags, m_LoadingBehavior,
    // m_SubstancePackage, m_Inputs, m_PrototypeName (aligned), m_AnimationUpdateRate, m_Hash.
    DECLARE_OBJECT_SERIALIZE()

    // A new material with this one's package, graph, textures (shared until a rebuild) and inputs.
    ProceduralMaterial* Clone();
    // mode 1 on the loading thread, 0 elsewhere.
    void ResolveReferences(int mode);
    void UnshareTextures();
    void RebuildTextures();
    void RebuildTexturesImmediately();
    void ReleaseData();
    SubstanceInput* FindInput(const std::string& name);

    // The process-wide lock of every material's inputs.
    static Mutex& GetInputsMutex();

    // Script-facing setters: build a value and queue it (nothing for an unknown name).
    void SetInputVector(const std::string& name, const float value[4]);
    void SetInputTexture(const std::string& name, Texture2D* texture);
    // Budget levels: set_cacheSize and get_cacheSize.
    void SetCacheSize(int size);
    int GetCacheSize() const;
    void ClearCache();

    std::string GetPreset() const;
    bool SetPreset(const std::string& text);

    SubstanceArchive* GetPackage() const { return m_Package; }
    void SetPackage(SubstanceArchive* archive);
    SubstanceData* GetData() const { return m_Data; }
    void SetData(SubstanceData* data) { m_Data = data; }
    SubstanceRenderHandle* GetRenderHandle() const;
    const std::string& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const std::string& name) { m_PrototypeName = name; }
    std::vector<PPtr<ProceduralTexture>>& GetTextureReferences() { return m_Textures; }
    std::vector<ProceduralTexture*>& GetGeneratedTextures() { return m_GeneratedTextures; }
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    const std::vector<SubstanceInput>& GetInputs() const { return m_Inputs; }
    std::vector<TextureInputSlot>& GetTextureInputSlots() { return m_TextureInputSlots; }
    const Hash128& GetHash() const { return m_Hash; }
    void SetHash(const Hash128& hash) { m_Hash = hash; }

    uint32_t GetFlags() const { return m_Flags.load(); }
    bool HasFlag(uint32_t flag) const { return (m_Flags.load() & flag) != 0; }
    void SetFlags(uint32_t flags) { m_Flags.store(flags); }
    void AddFlags(uint32_t flags) { m_Flags.fetch_or(flags); }
    void ClearFlags(uint32_t flags) { m_Flags.fetch_and(~flags); }
    int GetLoadingBehavior() const { return m_LoadingBehavior.load(); }
    void SetLoadingBehavior(int behavior) { m_LoadingBehavior.store(behavior); }
    bool IsLoadTimeGenerated() const { return HasFlag(kProceduralAnimated) || GetLoadingBehavior() != 0; }
    int GetAnimationUpdateRate() const { return m_AnimationUpdateRate; }
    void SetAnimationUpdateRate(int milliseconds) { m_AnimationUpdateRate = milliseconds; }
    float GetLastAnimationTime() const { return m_LastAnimationTime; }
    void SetLastAnimationTime(float time) { m_LastAnimationTime = time; }
    int GetMaterialLoadGeneration() const { return m_LoadGeneration; }

private:
    void FreeTextureInputSlots();

    PPtr<SubstanceArchive> m_SubstancePackage;
    SubstanceArchive* m_Package = nullptr;
    SubstanceData* m_Data = nullptr;
    std::string m_PrototypeName;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<ProceduralTexture*> m_GeneratedTextures;
    std::vector<SubstanceInput> m_Inputs;
    Hash128 m_Hash;
    std::vector<TextureInputSlot> m_TextureInputSlots;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0.0f;
    // Read by the worker while the main thread may set bits: atomic.
    std::atomic<uint32_t> m_Flags{0};
    std::atomic<int32_t> m_LoadingBehavior{1};
    int32_t m_LoadGeneration = 0;
};

// Every procedural material, by instance ID: waits for the loads, then unloads and reloads the
// textures of those that show baked data and rebuilds the others.
void ReloadAllProceduralMaterials(bool unload, bool reload);

// A new master texture limit for every texture: the plain ones reload (SetMasterTextureLimit), the
// procedural ones are computed again with fewer top levels.
void SetMasterTextureLimitOfAllTextures(int limit);

void RegisterProceduralMaterialClassID();
