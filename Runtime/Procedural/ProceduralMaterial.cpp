/*
 * Keeps the state of a procedural material: inputs, texture references, linked data and the flags
 * that say what is still to be sent. ResolveReferences turns stored references into the pointers
 * and image slots that a job uses. The setters do not render: they hand values to the
 * SubstanceSystem queue, or apply them at once without a system, and RebuildTextures requests the
 * job. A clone shares its source's textures until its first rebuild, when UnshareTextures gives it
 * its own.
 */
#include "Runtime/Procedural/ProceduralMaterial.h"

#include <algorithm>

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/TextureSizeCount.h"
#include "Runtime/Math/MathUtility.h"
#include "Runtime/Procedural/ProceduralComputation.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceData.h"
#include "Runtime/Procedural/SubstancePresets.h"
#include "Runtime/Procedural/SubstanceSystem.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/MemoryManager.h"

// Types 0 to 3 hold one to four floats; 4, 8, 9 and 10 hold one to four integers. Other types give
// 0, so loops over their components do nothing.
int SubstanceComponentCount(int internalType)
{
    switch (internalType)
    {
    case 0:
    case 4: return 1;
    case 1:
    case 8: return 2;
    case 2:
    case 9: return 3;
    case 3:
    case 10: return 4;
    default: return 0;
    }
}

bool IsSubstanceIntegerType(int internalType) { return internalType == 4 || (internalType >= 8 && internalType <= 10); }

// Writes four elements whatever the type, so the array must have room for them. Fractions are cut
// off: 2.9 gives 2.
void SubstanceIntegerComponents(const SubstanceValue& value, int32_t components[4])
{
    for (int i = 0; i < 4; ++i)
        components[i] = TruncateToIntSaturating(value.scalar[i]);
}

template<class TransferFunction>
void SubstanceValue::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    transfer.Transfer(texture, "texture");
}

template<class TransferFunction>
void SubstanceEnumItem::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(value, "value");
    transfer.Transfer(text, "text");
}

// Reading and writing share this one sequence of calls, which keeps the field order of the binary
// data the same for both.
template<class TransferFunction>
void SubstanceInput::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(label, "label");
    transfer.Transfer(group, "group");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
    transfer.Transfer(enumValues, "enumValues");
    // A freshly read input has not reached the render engine, so it is marked to be sent and not
    // cached, whatever was stored. The other bits keep their stored state.
    if constexpr (TransferFunction::IsReading())
        flags = (flags & ~uint32_t(kSubstanceInputCached | kSubstanceInputMustSend)) | kSubstanceInputMustSend;
}

// One mutex serves the inputs of all materials, so holding it for long delays work on the others
// too.
Mutex& ProceduralMaterial::GetInputsMutex()
{
    // Lives to the end of the process: materials may be destroyed during static destruction.
    static Mutex* mutex = new Mutex;
    return *mutex;
}

ProceduralMaterial::ProceduralMaterial(MemoryLabel label, ObjectCreationMode mode) : Material(label, mode)
{
    if (SubstanceSystem* system = GetSubstanceSystem())
        m_LoadGeneration = system->GetLoadGeneration();
}

ProceduralMaterial::~ProceduralMaterial()
{
    // The worker takes no object lock, so waiting for it here cannot deadlock on the lock the
    // destroying thread holds.
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->RemoveMaterial(*this);
    // The system must have let go of the material by now, because these calls free the data and
    // pixel buffers that a running job uses.
    ReleaseData();
    FreeTextureInputSlots();
    // A clone's shared textures name its source, so only textures that name this material are
    // detached.
    for (ProceduralTexture* texture : m_GeneratedTextures)
        if (texture != nullptr && texture->GetMaterial() == this)
            texture->SetMaterial(nullptr);
}

void ProceduralMaterial::FreeTextureInputSlots()
{
    for (TextureInputSlot& slot : m_TextureInputSlots)
        VEZER_FREE(kMemSubstance, slot.buffer16);
    m_TextureInputSlots.clear();
}

IMPLEMENT_OBJECT_SERIALIZE(ProceduralMaterial)

template<class TransferFunction>
void ProceduralMaterial::Transfer(TransferFunction& transfer)
{
    Material::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_Textures, "m_Textures");
    // The atomic members pass through plain locals, which are stored back only when reading.
    uint32_t flags = m_Flags.load();
    transfer.Transfer(flags, "m_Flags");
    int32_t behavior = m_LoadingBehavior.load();
    if constexpr (TransferFunction::IsReading())
    {
        // Old data keeps "generate at load" in the flags; the field after it then replaces it.
        behavior = (flags & kProceduralGenerateAtLoad) != 0 ? 1 : 0;
        flags &= ~uint32_t(kProceduralGenerateAtLoad);
        m_Flags.store(flags);
    }
    // Data without this field keeps the 0 or 1 taken from the flags; a stored 2 replaces it.
    transfer.Transfer(behavior, "m_LoadingBehavior");
    if constexpr (TransferFunction::IsReading())
        m_LoadingBehavior.store(behavior);
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    {
        Mutex::AutoLock lock(GetInputsMutex());
        transfer.Transfer(m_Inputs, "m_Inputs");
    }
    // An empty prototype name stands for the material's name, read and written.
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
    // The string before this can end at any byte, so the stream is aligned before the next field.
    transfer.Align();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Hash, "m_Hash");
}

// The template body lives in this source file, so a transfer class used from another one needs its
// instantiation here to link.
template void ProceduralMaterial::Transfer(BinaryWriteTransfer& transfer);
template void ProceduralMaterial::Transfer(BinaryReadTransfer& transfer);
template void ProceduralMaterial::Transfer(PPtrRemapTransfer& transfer);
template void ProceduralMaterial::Transfer(TypeTreeTransfer& transfer);

// Null without linked data, as after ReleaseData; StartComputation returns false in that case.
SubstanceRenderHandle* ProceduralMaterial::GetRenderHandle() const
{
    return m_Data != nullptr ? m_Data->renderHandle : nullptr;
}

void ProceduralMaterial::SetPackage(SubstanceArchive* archive)
{
    m_SubstancePackage = PPtr<SubstanceArchive>(archive);
    m_Package = archive;
}

// Mode 1 is for the loading thread and looks objects up with the any-thread call; mode 0
// dereferences them. A failure sets kProceduralBroken and returns at once, leaving the later steps
// undone, and nothing here clears that flag.
void ProceduralMaterial::ResolveReferences(int mode)
{
    if (m_Textures.empty())
    {
        AddFlags(kProceduralBroken);
        return;
    }
    Object* package = mode == 1 ? ObjectForInstanceIDAnyThread(m_SubstancePackage.GetInstanceID())
                                : DereferencePPtr(m_SubstancePackage.GetInstanceID());
    // An object of another class casts to null and counts as a missing package. Only a
    // bake-and-discard material may go on without one.
    m_Package = DynamicObjectCast<SubstanceArchive>(package);
    if (m_Package == nullptr)
        m_SubstancePackage = PPtr<SubstanceArchive>();
    if (m_Package == nullptr && GetLoadingBehavior() != kProceduralLoadingBakeAndDiscard)
    {
        AddFlags(kProceduralBroken);
        return;
    }
    {
        Mutex::AutoLock lock(GetInputsMutex());
        // Slots are numbered by image input in list order, as ApplyInputs and ApplyTextureInput
        // expect. They are added when short but not removed, and existing ones keep their pixel
        // storage.
        size_t slot = 0;
        for (const SubstanceInput& input : m_Inputs)
        {
            if (input.internalType != kSubstanceInputImage)
                continue;
            if (slot >= m_TextureInputSlots.size())
                m_TextureInputSlots.emplace_back();
            Object* texture = mode == 1 ? ObjectForInstanceIDAnyThread(input.value.texture.GetInstanceID())
                                        : DereferencePPtr(input.value.texture.GetInstanceID());
            m_TextureInputSlots[slot].texture = DynamicObjectCast<Texture2D>(texture);
            ++slot;
        }
    }
    // Filled with nulls first, so that after the early return below the vector still matches
    // m_Textures in length. Its users have to test entries for null.
    m_GeneratedTextures.assign(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i)
    {
        Object* object = mode == 1 ? ObjectForInstanceIDAnyThread(m_Textures[i].GetInstanceID())
                                   : DereferencePPtr(m_Textures[i].GetInstanceID());
        auto* texture = DynamicObjectCast<ProceduralTexture>(object);
        if (texture == nullptr)
        {
            m_GeneratedTextures[i] = nullptr;
            AddFlags(kProceduralBroken);
            return;
        }
        m_GeneratedTextures[i] = texture;
        // The first material to claim a texture keeps it, so a clone that resolves shared textures
        // leaves them with its source.
        if (texture->GetMaterial() == nullptr)
            texture->SetMaterial(this);
    }
}

void ProceduralMaterial::AwakeOnLoadingThread()
{
    ResolveReferences(1);
    const int behavior = GetLoadingBehavior();
    // Behavior 1, which Transfer derives from old data, is one that queues a link here.
    if (behavior != 0 && behavior != 2 && behavior != 3)
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->QueueLink(*this);
}

void ProceduralMaterial::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Material::AwakeAfterLoad(mode);
    SubstanceSystem* system = GetSubstanceSystem();
    // After a threaded load AwakeOnLoadingThread has already resolved the references, so this is
    // for the other loads.
    if ((mode & kDidLoadThreaded) == 0)
    {
        ResolveReferences(0);
        if (GetLoadingBehavior() != 0 && system != nullptr)
            system->QueueRebuild(*this);
    }
    if (system != nullptr)
        system->RegisterAnimated(*this);
}

ProceduralMaterial* ProceduralMaterial::Clone()
{
    auto* copy = static_cast<ProceduralMaterial*>(CreateObjectOfClass(kClassProceduralMaterial, 0, kMemBaseObject, kCreateObjectDefault));
    if (copy == nullptr)
        return nullptr;
    copy->Reset();
    copy->CopyPropertiesFromMaterial(*this);
    copy->SetShader(GetShader());
    copy->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    copy->m_SubstancePackage = m_SubstancePackage;
    copy->m_PrototypeName = m_PrototypeName;
    copy->m_Width = m_Width;
    copy->m_Height = m_Height;
    copy->m_Textures = m_Textures;
    copy->m_AnimationUpdateRate = m_AnimationUpdateRate;
    {
        Mutex::AutoLock lock(GetInputsMutex());
        copy->m_Inputs = m_Inputs;
    }
    // This replaces the whole flag word, so it must follow AwakeAfterLoad, where ResolveReferences
    // can mark a copy without textures as broken. Bits 0x08 and 0x80 end up set, 0x20 clear and
    // the rest as in the source: 0x21 becomes 0x89.
    copy->m_Flags.store((GetFlags() & ~uint32_t(0xA8)) | 0x88);
    copy->m_LoadingBehavior.store(GetLoadingBehavior());
    // The references and inputs are filled in only now, so they are resolved here.
    copy->ResolveReferences(0);
    return copy;
}

void ProceduralMaterial::RebuildTextures()
{
    // Rendering into shared textures would change the source as well. The first rebuild of a clone
    // therefore makes its own textures and queues a link.
    if (HasFlag(kProceduralSharedTextures))
    {
        UnshareTextures();
        return;
    }
    if (GetLoadingBehavior() == kProceduralLoadingBakeAndDiscard)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueRebuild(*this);
}

void ProceduralMaterial::RebuildTexturesImmediately()
{
    RebuildTextures();
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->WaitForMaterial(*this);
}

void ProceduralMaterial::UnshareTextures()
{
    ClearFlags(kProceduralSharedTextures);
    if (GetLoadingBehavior() == kProceduralLoadingBakeAndDiscard)
        return;
    // A missing source leaves a null reference, for which ResolveReferences marks the material
    // broken.
    for (PPtr<ProceduralTexture>& reference : m_Textures)
    {
        ProceduralTexture* source = reference.Get();
        ProceduralTexture* own = source != nullptr ? ProceduralTexture::CloneForMaterial(*source, this) : nullptr;
        reference = PPtr<ProceduralTexture>(own);
    }
    {
        Mutex::AutoLock lock(GetInputsMutex());
        for (SubstanceInput& input : m_Inputs)
            input.flags |= kSubstanceInputMustSend;
    }
    // The shared textures named this material's source; the own ones name it.
    m_GeneratedTextures.clear();
    ResolveReferences(0);
    if (GetLoadingBehavior() == 0)
        AddFlags(kProceduralRebuildAfterLink);
    // The copy shares its source's render handle until it links alone.
    ReleaseData();
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueLink(*this);
}

// The linked data is counted by hand and may be shared: a count of 3 drops to 2, and the last
// holder frees it. A material without data may call this too; its inputs are still marked.
void ProceduralMaterial::ReleaseData()
{
    if (m_Data != nullptr)
    {
        if (m_Data->referenceCount <= 1)
            FreeSubstanceData(m_Data);
        else
            m_Data->referenceCount -= 1;
    }
    m_Data = nullptr;
    // The next render handle knows none of the values, so every input has to be sent again.
    Mutex::AutoLock lock(GetInputsMutex());
    for (SubstanceInput& input : m_Inputs)
        input.flags |= kSubstanceInputMustSend;
}

// The result points into m_Inputs, so the caller must hold GetInputsMutex while it searches and
// while it uses the pointer. Among duplicate names the first one wins.
SubstanceInput* ProceduralMaterial::FindInput(const std::string& name)
{
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

// Four floats are read whatever the input's type, so the array must have four. An unknown name is
// ignored. A queued value is not in m_Inputs until ApplyInputValue has run.
void ProceduralMaterial::SetInputVector(const std::string& name, const float value[4])
{
    Mutex::AutoLock lock(GetInputsMutex());
    if (FindInput(name) == nullptr)
        return;
    SubstanceValue queued;
    std::copy(value, value + 4, queued.scalar);
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueInput(*this, name, queued);
    else
        ApplyInputValue(*this, name, queued);
}

void ProceduralMaterial::SetInputTexture(const std::string& name, Texture2D* texture)
{
    Mutex::AutoLock lock(GetInputsMutex());
    SubstanceInput* input = FindInput(name);
    if (input == nullptr || input->type != 8)
        return;
    // This counts inputs of type 8 where ResolveReferences counts kSubstanceInputImage, so the
    // slot numbers agree only while both mark the same inputs.
    size_t slot = 0;
    for (const SubstanceInput& other : m_Inputs)
    {
        if (&other == input)
            break;
        if (other.type == 8)
            ++slot;
    }
    // The slot takes the pointer at once, while the input's stored reference follows through the
    // queue. Null is allowed: ApplyTextureInput then paints the slot white.
    if (slot < m_TextureInputSlots.size())
        m_TextureInputSlots[slot].texture = texture;
    SubstanceValue queued;
    queued.texture = PPtr<Texture2D>(texture);
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueInput(*this, name, queued);
    else
        ApplyInputValue(*this, name, queued);
}

// The size is kept in the linked data, so it applies to every material that shares the data and is
// dropped when there is none.
void ProceduralMaterial::SetCacheSize(int size)
{
    if (m_Data == nullptr)
        return;
    m_Data->cacheSize = size;
    // Size 0 gives level 1, 1 gives 2, 2 and 3 both give 3, and other sizes give 0.
    m_Data->budgetLevel = size == 0 ? 1 : size == 1 ? 2 : size == 2 || size == 3 ? 3 : 0;
}

// The 4 lies outside the levels 0 to 3 that SetCacheSize stores, so it stands for a material
// without data.
int ProceduralMaterial::GetCacheSize() const { return m_Data != nullptr ? m_Data->budgetLevel : 4; }

void ProceduralMaterial::ClearCache()
{
    {
        // Without the cached flag the hint pass in ApplyInputs no longer hints at unchanged
        // inputs. The lock is released before the system is called.
        Mutex::AutoLock lock(GetInputsMutex());
        for (SubstanceInput& input : m_Inputs)
            input.flags &= ~uint32_t(kSubstanceInputCached);
    }
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueRebuildWithBudgetReset(*this);
}

std::string ProceduralMaterial::GetPreset() const { return BuildSubstancePreset(*this); }

bool ProceduralMaterial::SetPreset(const std::string& text) { return ApplySubstancePreset(*this, text); }

void ReloadAllProceduralMaterials(bool unload, bool reload)
{
    std::vector<Object*> objects;
    FindAllObjectsOfClassAsObjects(kClassProceduralMaterial, &objects, true);
    if (objects.empty())
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    // Work in progress has to finish first, since the loop resets and unloads textures a job may
    // be writing.
    if (system != nullptr)
        system->WaitForLoadGeneration(nullptr);
    for (Object* object : objects)
    {
        auto* material = static_cast<ProceduralMaterial*>(object);
        for (ProceduralTexture* texture : material->GetGeneratedTextures())
            if (texture != nullptr)
                texture->ResetUploadedParameters();
        NoteTextureSizeChange();
        // Bake-and-discard materials cannot be rendered again, so their textures are unloaded and
        // reloaded directly. A pure unload takes this path for the others too; otherwise they are
        // rebuilt.
        if (material->GetLoadingBehavior() == kProceduralLoadingBakeAndDiscard || (unload && !reload))
        {
            for (ProceduralTexture* texture : material->GetGeneratedTextures())
            {
                if (texture == nullptr)
                    continue;
                if (unload)
                    texture->UnloadFromDevice();
                if (reload)
                    texture->Reload();
            }
        }
        else
            material->RebuildTextures();
    }
    if (system != nullptr)
    {
        // The rebuilds were only queued above, so this waits for them, with the processor usage
        // raised for the length of the wait.
        ProcessorUsageScope scope(kProceduralProcessorUsageAll);
        system->WaitForLoadGeneration(nullptr);
    }
}

void SetMasterTextureLimitOfAllTextures(int limit)
{
    // An unchanged limit returns early, because the reload below goes through every procedural
    // material and blocks until they are done.
    if (limit == GetMasterTextureLimit())
        return;
    SetMasterTextureLimit(limit, true);
    ReloadAllProceduralMaterials(true, true);
}

void RegisterProceduralMaterialClassID()
{
    RegisterClassCallbacks(kClassProceduralMaterial, [] { RegisterEngineClass<ProceduralMaterial>(); }, nullptr, nullptr, nullptr);
}
