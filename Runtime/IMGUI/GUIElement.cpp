/*
 * Enabled elements are tracked by instance ID, and points are tested against their screen
 * rectangles. Enabling or disabling leaves m_Elements as it is until ApplyPending works through
 * the queue. CreateGUIElementSet has to run before the first request that matters, because
 * requests made earlier go to the fallback set and are not carried over.
 */
#include "Runtime/IMGUI/GUIElement.h"

#include "Runtime/Serialize/SerializeUtility.h"

namespace
{
GUIElementSet* gElementSet = nullptr;
}

IMPLEMENT_OBJECT_SERIALIZE(GUIElement)

template<class TransferFunction>
void GUIElement::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
}

template void GUIElement::Transfer(BinaryWriteTransfer& transfer);
template void GUIElement::Transfer(BinaryReadTransfer& transfer);
template void GUIElement::Transfer(PPtrRemapTransfer& transfer);
template void GUIElement::Transfer(TypeTreeTransfer& transfer);

void GUIElement::AddToManager() { GetGUIElementSet().QueueAdd(GetInstanceID()); }
void GUIElement::RemoveFromManager() { GetGUIElementSet().QueueRemove(GetInstanceID()); }

bool GUIElementHitTest(GUIElement& element, const Vector2f& screenPoint, const Rectf& cameraRect)
{
    const Rectf rect = element.GetScreenRect(cameraRect);
    return screenPoint.x >= rect.x && screenPoint.x < rect.x + rect.width && screenPoint.y >= rect.y && screenPoint.y < rect.y + rect.height;
}

void GUIElementSet::ApplyPending()
{
    // Order decides the result: add 7 then remove 7 leaves it out, remove 7 then add 7 leaves it
    // in. Repeated adds and removes of an absent ID change nothing.
    for (const Request& request : m_Pending)
    {
        if (request.add != 0)
            m_Elements.insert(request.instanceID);
        else
            m_Elements.erase(request.instanceID);
    }
    m_Pending.clear();
}

void GUIElementSet::Clear()
{
    m_Elements.clear();
    m_Pending.clear();
}

GUIElementSet& GetGUIElementSet()
{
    // Before the class initialiser and after the clean-up, requests go to a set nobody draws.
    static GUIElementSet unused;
    return gElementSet != nullptr ? *gElementSet : unused;
}

void CreateGUIElementSet()
{
    if (gElementSet == nullptr)
        gElementSet = new GUIElementSet();
}

void DestroyGUIElementSet()
{
    delete gElementSet;
    // Cleared so that later requests reach the fallback set and a new set can be created.
    gElementSet = nullptr;
}

void RegisterGUIElementClassID()
{
    RegisterClassCallbacks(GUIElement::kClassID, [] { RegisterEngineClass<GUIElement>(); }, nullptr, nullptr, nullptr);
}
