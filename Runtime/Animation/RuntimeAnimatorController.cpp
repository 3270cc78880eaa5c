/*
 * Loads, checks and replaces an animator controller's constant and passes changes on to the
 * animators that use it. Transfer or ReplaceConstant builds the constant in m_Allocator;
 * AwakeAfterLoad then checks it, prepares it, links the clips and tells the users. m_Controller
 * points into the allocator's memory, so except in the destructor each release of the allocator is
 * paired with resetting the pointer. A change in a linked clip arrives as a message and goes out
 * again through TellUsers.
 */
#include "Runtime/Animation/RuntimeAnimatorController.h"

#include <algorithm>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Core/CompactConstant.h"
#include "Runtime/Animation/Core/ConstantTransfer.h"
#include "Runtime/Animation/Core/ControllerConstant.h"
#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Utilities/LogAssert.h"

using namespace dadarir;

RuntimeAnimatorController::RuntimeAnimatorController(MemoryLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode), m_ClipLinks(this, kMemDynamicArray), m_Users(this, kMemDynamicArray)
{
}

RuntimeAnimatorController::~RuntimeAnimatorController()
{
    // The animators drop their records before the constant goes.
    TellUsers();
    m_Users.Clear();
    m_ClipLinks.Clear();
    m_Allocator.ReleaseAll();
}

IMPLEMENT_OBJECT_SERIALIZE(RuntimeAnimatorController)

template<class TransferFunction>
void RuntimeAnimatorController::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    TransferScalar(transfer, m_ControllerSize, "m_ControllerSize");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        if (m_Controller == nullptr)
        {
            // m_ControllerSize was transferred just above, so a read already has the stored size
            // here. The cap bounds what a wrong size can reserve: a stored 5 MiB still takes a
            // first block of 1 MiB.
            m_Allocator.AddBlock(std::min(m_ControllerSize, kLargestFirstBlock));
            if constexpr (TransferFunction::IsReading() || TransferFunction::IsWriting())
                m_Controller = Construct<ControllerConstant>(m_Allocator);
        }
        // The allocator is attached to the transfer only while the record is visited, and detached
        // before the names and clips follow.
        transfer.SetUserData(&m_Allocator);
        if (m_Controller != nullptr)
            TransferRecord(transfer, *m_Controller, "m_Controller");
        else
        {
            // A pass that neither reads nor writes, such as one describing the type, has no
            // constant to visit, so an empty one stands in.
            ControllerConstant scratch;
            TransferRecord(transfer, scratch, "m_Controller");
        }
        transfer.SetUserData(nullptr);
        // A damaged constant is not kept: what was read of it may be out of step.
        if constexpr (TransferFunction::IsReading())
            if (transfer.GetCache().IsOutOfBounds())
            {
                m_Allocator.ReleaseAll();
                m_Controller = nullptr;
            }
    }
    transfer.Transfer(m_TOS, "m_TOS");
    transfer.Transfer(m_AnimationClips, "m_AnimationClips");
}

void RuntimeAnimatorController::LinkClips()
{
    m_ClipLinks.Clear();
    m_ClipLinks.Reserve(m_AnimationClips.size());
    std::vector<int32_t> linked;
    for (const PPtr<AnimationClip>& reference : m_AnimationClips)
    {
        AnimationClip* clip = reference.Get();
        // Clips may repeat, since several leaves can play the same one. References A, B, A give
        // two links, so a change of A is reported once; references that resolve to nothing are
        // skipped.
        if (clip == nullptr || std::find(linked.begin(), linked.end(), clip->GetInstanceID()) != linked.end())
            continue;
        linked.push_back(clip->GetInstanceID());
        MutualLinkList::LinkMutual(m_ClipLinks, clip->GetUsers());
    }
}

void RuntimeAnimatorController::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    NamedObject::AwakeAfterLoad(mode);
    // Cleared before the check, so a controller whose constant is dropped keeps no links from an
    // earlier load.
    m_ClipLinks.Clear();
    if (m_Controller != nullptr)
    {
        const std::string fault = FindControllerFault(*m_Controller);
        if (!fault.empty())
        {
            ErrorStringObject((ClassNameOfID(GetClassID()) + " '" + GetName() + "': m_Controller." + fault + " is out of range").c_str(),
                              GetInstanceID());
            m_Allocator.ReleaseAll();
            m_Controller = nullptr;
        }
        else
        {
            InitializeControllerConstant(*m_Controller);
            LinkClips();
        }
    }
    // Sent even when the constant was dropped, so users ask again and find null.
    TellUsers();
}

void RuntimeAnimatorController::TellUsers() { m_Users.SendMessageToAll(kOnDidModifyAnimatorController); }

void RuntimeAnimatorController::ReplaceConstant(ControllerConstant& constant, const NameHashTable& tos, const std::vector<PPtr<AnimationClip>>& clips)
{
    // The old memory goes before the copy is made, so the constant passed in must not live in this
    // controller's allocator.
    m_Allocator.ReleaseAll();
    m_Controller = nullptr;
    uint32_t size = 0;
    m_Controller = CompactConstant(constant, m_Allocator, size);
    m_ControllerSize = size;
    m_TOS = tos;
    m_AnimationClips = clips;
    AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

namespace
{
// The cast relies on the handler being registered for this class ID alone.
void ForwardMotionChange(Object* receiver, int, MessageData&) { static_cast<RuntimeAnimatorController*>(receiver)->TellUsers(); }

void RegisterControllerMessages()
{
    RegisterMessageHandler(RuntimeAnimatorController::kClassID, kOnDidModifyMotion, &ForwardMotionChange, kMessageParamNone);
}
} // namespace

void RegisterRuntimeAnimatorControllerClassID()
{
    RegisterClassCallbacks(RuntimeAnimatorController::kClassID, [] { RegisterEngineClass<RuntimeAnimatorController>(); }, RegisterControllerMessages,
                           nullptr, nullptr);
}
