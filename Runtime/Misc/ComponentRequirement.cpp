/*
 * Expands a fixed list of class pairs into lookup tables and answers from them what a class needs
 * beside it, whether it may repeat, and whether a game object can take one more. The queries go
 * through Tables(), which allocates the tables if needed and fills them once. The start-up hook
 * only allocates, so the filling waits for a query, and classes registered after that query are
 * not picked up. Clean-up frees everything, and a later query starts from nothing.
 */
#include "Runtime/Misc/ComponentRequirement.h"

#include <algorithm>
#include <map>
#include <set>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Utilities/StaticInitList.h"

namespace
{
struct Requirement
{
    int classID;
    int required;
};

// The engine's requirements, one row per (class, required class).
constexpr Requirement kRequirements[] = {
    {kClassRenderer, kClassTransform},
    {kClassMeshFilter, kClassTransform},
    {kClassParticleAnimator, kClassTransform},
    {kClassEllipsoidParticleEmitter, kClassTransform},
    {kClassWorldParticleCollider, kClassTransform},
    {kClassParticleSystem, kClassTransform},
    {kClassParticleSystemRenderer, kClassTransform},
    {kClassCamera, kClassTransform},
    {kClassLight, kClassTransform},
    {kClassRigidbody, kClassTransform},
    {kClassGUIElement, kClassTransform},
    {kClassAudioSource, kClassTransform},
    {kClassAudioListener, kClassTransform},
    {kClassAudioReverbZone, kClassTransform},
    {kClassAudioLowPassFilter, kClassAudioBehaviour},
    {kClassAudioEchoFilter, kClassAudioBehaviour},
    {kClassAudioDistortionFilter, kClassAudioBehaviour},
    {kClassAudioReverbFilter, kClassAudioBehaviour},
    {kClassAudioHighPassFilter, kClassAudioBehaviour},
    {kClassAudioChorusFilter, kClassAudioBehaviour},
    {kClassTextMesh, kClassTransform},
    {kClassTextMesh, kClassMeshRenderer},
    {kClassCollider, kClassTransform},
    {kClassJoint, kClassRigidbody},
    {kClassConstantForce, kClassRigidbody},
    {kClassFlareLayer, kClassCamera},
    {kClassGUILayer, kClassCamera},
    {kClassHalo, kClassTransform},
    {kClassCloth, kClassTransform},
    {kClassClothRenderer, kClassInteractiveCloth},
    {kClassSkinnedCloth, kClassSkinnedMeshRenderer},
};

// Entered as they stand, without their derived classes: unlike a requirement, the permission is
// not inherited.
constexpr int kAllowMultiple[] = {
    kClassHingeJoint, kClassFixedJoint, kClassCharacterJoint, kClassConfigurableJoint,
    kClassAudioSource, kClassSkybox, kClassMonoBehaviour, kClassNetworkView,
};

struct RequirementTables
{
    // Separate from the null test on gTables, because the start-up hook can allocate the tables
    // well before they are filled.
    bool built = false;
    // Each list is kept ascending, which the binary search in CanRemoveComponent depends on.
    std::map<int, std::vector<int>> required;
    std::set<int> allowMultiple;
};

RequirementTables* gTables = nullptr;
const std::vector<int> kNoRequirements;

void AllocateTables()
{
    if (gTables == nullptr)
        gTables = VEZER_NEW(RequirementTables, kMemBaseObject)();
}

RequirementTables& Tables()
{
    AllocateTables();
    if (!gTables->built)
    {
        gTables->built = true;
        std::vector<int> derived;
        for (const Requirement& row : kRequirements)
        {
            derived.clear();
            ListDerivedClasses(row.classID, derived, false);
            for (int classID : derived)
            {
                std::vector<int>& list = gTables->required[classID];
                // One search gives both the duplicate test and the insertion point. With a list of
                // 4 and 23, a row needing 4 adds nothing, and a row needing 20 goes between them.
                auto at = std::lower_bound(list.begin(), list.end(), row.required);
                if (at == list.end() || *at != row.required)
                    list.insert(at, row.required);
            }
        }
        gTables->allowMultiple.insert(std::begin(kAllowMultiple), std::end(kAllowMultiple));
    }
    return *gTables;
}

StaticInitAndCleanupRegistration s_ComponentRequirementTables(&AllocateTables, &CleanupComponentRequirements);
}

const std::vector<int>& FindRequiredComponents(int classID)
{
    const RequirementTables& tables = Tables();
    // A lookup with find adds no entry for a class without requirements; the shared empty list
    // lets the result still be a reference.
    auto it = tables.required.find(classID);
    return it != tables.required.end() ? it->second : kNoRequirements;
}

bool DoesComponentAllowMultiple(int classID) { return Tables().allowMultiple.count(classID) != 0; }

bool CanAddComponentToGameObject(GameObject& gameObject, int classID)
{
    // The count covers derived classes too, while the permission is looked up for the exact ID.
    return CountComponentsDerivedFrom(gameObject, classID) == 0 || DoesComponentAllowMultiple(classID);
}

void CleanupComponentRequirements()
{
    VEZER_DELETE(gTables, kMemBaseObject);
    // Without the reset, the next query would use freed tables instead of allocating new ones.
    gTables = nullptr;
}
