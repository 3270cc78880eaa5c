/*
 * Fills and empties the process-wide tables of older names. Registration goes through Conversions,
 * which makes the instance when there is none, while Get and the clearing functions take it as it
 * stands, null included. Built-in field renames start in a constant table and enter the instance
 * only when RegisterBuiltinFieldRenames is called for their class.
 */
#include "Runtime/Serialize/TransferFunctions/TransferNameConversions.h"

#include "Runtime/Utilities/MemoryManager.h"
#include "Runtime/Utilities/StaticInitList.h"

static TransferNameConversions* s_Conversions = nullptr;
static StaticInitAndCleanupRegistration s_StaticRegistration(TransferNameConversions::StaticInitialize, TransferNameConversions::StaticDestroy);

// Registering the same pair twice leaves two entries, since a multimap drops no duplicates.
void TransferNameConversions::AddTypeRename(const char* nameInData, const char* expectedName)
{
    // Equal keys keep their insertion order: a multimap inserts after the last equal key.
    m_TypeRenames.emplace(nameInData, expectedName);
}

void TransferNameConversions::AddFieldRename(const char* className, const char* oldFieldName, const char* currentFieldName)
{
    // The key holds the current name and the set the old ones, the reverse of the type renames.
    // The first rename of a field creates its set; an old name registered again changes nothing.
    m_FieldRenames[std::make_pair(className, currentFieldName)].insert(oldFieldName);
}

void TransferNameConversions::ClearTypeRenames() { m_TypeRenames.clear(); }

void TransferNameConversions::Clear()
{
    m_TypeRenames.clear();
    m_FieldRenames.clear();
}

void TransferNameConversions::StaticInitialize()
{
    // An early registration may already have made the instance, and its entries must survive the
    // static list's later call.
    if (s_Conversions == nullptr)
        s_Conversions = VEZER_NEW(TransferNameConversions, kMemSerialization)();
}

void TransferNameConversions::StaticDestroy()
{
    VEZER_DELETE(s_Conversions, kMemSerialization);
    // Null lets a later registration make a new instance instead of using the deleted one.
    s_Conversions = nullptr;
}

TransferNameConversions* TransferNameConversions::Get()
{
    return s_Conversions;
}

// Registration may come before the static list has run (class registration order); the instance
// is then made on first use.
static TransferNameConversions& Conversions()
{
    TransferNameConversions::StaticInitialize();
    return *s_Conversions;
}

void RegisterTypeRename(const char* nameInData, const char* expectedName)
{
    Conversions().AddTypeRename(nameInData, expectedName);
}

void RegisterFieldRename(const char* className, const char* oldFieldName, const char* currentFieldName)
{
    Conversions().AddFieldRename(className, oldFieldName, currentFieldName);
}

void ClearTransferNameConversions()
{
    if (s_Conversions != nullptr)
        s_Conversions->Clear();
}

void ClearTransferTypeRenames()
{
    if (s_Conversions != nullptr)
        s_Conversions->ClearTypeRenames();
}

// The class is part of each key because field names repeat: m_LodMesh stands for m_Mesh under both
// SkinnedMeshRenderer and MeshFilter.
const BuiltinFieldRename kBuiltinFieldRenames[] = {
    {"Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics"},
    {"Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible"},
    {"AnimationClip", "m_UseCompression", "m_Compressed"},
    {"Camera", "is ortho graphic", "orthographic"},
    {"Projector", "m_IsOrthoGraphic", "m_Orthographic"},
    {"Projector", "m_OrthoGraphicSize", "m_OrthographicSize"},
    {"OcclusionArea", "m_Resolution", "m_TargetResolution"},
    {"RenderSettings", "m_Ambient", "m_AmbientLight"},
    {"PhysicMaterial", "bouncyness", "bounciness"},
    {"PhysicsManager", "m_BounceTreshold", "m_BounceThreshold"},
    {"SkinnedMeshRenderer", "m_LodMesh", "m_Mesh"},
    {"SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen"},
    {"MeshFilter", "m_LodMesh", "m_Mesh"},
    {"LineRenderer", "m_WorldSpace", "m_UseWorldSpace"},
    {"PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"},
    {"PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"},
    {"GUISkin", "customStyles", "m_CustomStyles"},
};
const size_t kBuiltinFieldRenameCount = sizeof(kBuiltinFieldRenames) / sizeof(kBuiltinFieldRenames[0]);

void RegisterBuiltinFieldRenames(const char* className)
{
    for (size_t i = 0; i < kBuiltinFieldRenameCount; i++)
    {
        const BuiltinFieldRename& rename = kBuiltinFieldRenames[i];
        // The text is compared, as the caller's pointer may differ from the table's. The loop runs
        // on after a match because a class can have several rows: "Camera" registers one,
        // "Animation" two.
        if (std::strcmp(rename.className, className) == 0)
            RegisterFieldRename(rename.className, rename.oldFieldName, rename.currentFieldName);
    }
}
