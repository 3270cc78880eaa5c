#pragma once

// What an animator plays: a controller's constant (layers, state machines, parameters and their
// defaults) held in the asset's own chained allocator, the names of the IDs inside it, and the
// clips its states' leaves play, in the animator's binding order (layer by layer, state by state,
// leaf by leaf). The loaded clips are linked both ways, so a clip's change reaches the controller,
// which tells its users (animators) "OnDidModifyAnimatorController", as it does whenever it is
// woken or destroyed.
//
// A loaded constant is checked once when woken (every index inside its array, shared counts
// equal); a damaged one is dropped, with an error naming the controller and the field.

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/Core/ChainedAllocator.h"
#include "Runtime/Animation/NameHashTable.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Misc/MutualLinkList.h"
#include "Runtime/Serialize/PPtr.h"

namespace dadarir
{
struct ControllerConstant;
}
class AnimationClip;

class RuntimeAnimatorController : public NamedObject
{
public:
    static constexpr int kClassID = kClassRuntimeAnimatorController;
    // The first block a read takes is the stored size, up to this; beyond it records come from
    // blocks of the default size.
    static constexpr uint32_t kLargestFirstBlock = 1u << 20;

    RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode);
    ~RuntimeAnimatorController() override;
    int GetClassID() const override { return kClassID; }

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // The name of an ID of the constant, or "".
    std::string NameOfID(uint32_t id) const { return NameOfHash(m_TOS, id); }
    // The constant, or null when the controller holds none (or a damaged one). Users may ask while
    // they are told of the controller's destruction.
    const dadarir::ControllerConstant* GetControllerConstant() const { return m_Controller; }
    const NameHashTable& GetTOS() const { return m_TOS; }
    const std::vector<PPtr<AnimationClip>>& GetAnimationClips() const { return m_AnimationClips; }
    uint32_t GetControllerSize() const { return m_ControllerSize; }
    MutualLinkList& GetUsers() { return m_Users; }
    const MutualLinkList& GetClipLinks() const { return m_ClipLinks; }

    // Installs a constant built elsewhere as one compacted block of the controller's own, with its
    // names and clips, and wakes the controller.
    void ReplaceConstant(dadarir::ControllerConstant& constant, const NameHashTable& tos, const std::vector<PPtr<AnimationClip>>& clips);
    // Tells the users "OnDidModifyAnimatorController".
    void TellUsers();

    DECLARE_OBJECT_SERIALIZE()

protected:
    dadarir::ControllerConstant* m_Controller = nullptr;

private:
    void LinkClips();

    dadarir::memory::ChainedAllocator m_Allocator{4096};
    std::vector<PPtr<AnimationClip>> m_AnimationClips;
    uint32_t m_ControllerSize = 0;
    NameHashTable m_TOS;
    MutualLinkList m_ClipLinks;
    MutualLinkList m_Users;
};

void RegisterRuntimeAnimatorControllerClassID();
