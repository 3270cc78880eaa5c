#pragma once

// The retained GUI elements (class 133, abstract): components that put a text or a texture on the
// screen at their transform's position in viewport coordinates. Every enabled element of the
// process is in the one GUIElementSet; enabling and disabling only queue a request there, which
// the next draw of any GUI layer applies. Main thread.

#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Math/Rect.h"
#include "Runtime/Misc/Behaviour.h"

class GUIElement : public Behaviour
{
public:
    static constexpr int kClassID = kClassGUIElement;

    GUIElement(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    int GetClassID() const override { return kClassID; }
    DECLARE_OBJECT_SERIALIZE()

    // Queue an add or a remove request in the element set.
    void AddToManager() override;
    void RemoveFromManager() override;

    // Draws the element for a camera of this pixel rectangle.
    virtual void Draw(const Rectf& cameraRect) = 0;
    // The element's rectangle in screen pixels (y up) for a camera of this pixel rectangle.
    virtual Rectf GetScreenRect(const Rectf& cameraRect) = 0;
};

// The point lies in [x, x + width) x [y, y + height) of the element's screen rect (a NaN never hits).
bool GUIElementHitTest(GUIElement& element, const Vector2f& screenPoint, const Rectf& cameraRect);

// The ordered instance IDs of the enabled elements and the requests not applied yet.
class GUIElementSet
{
public:
    struct Request
    {
        uint8_t add;
        int32_t instanceID;
    };

    void QueueAdd(int32_t instanceID) { m_Pending.push_back({1, instanceID}); }
    void QueueRemove(int32_t instanceID) { m_Pending.push_back({0, instanceID}); }
    // In the order queued: an add inserts, a remove erases; then the list is emptied.
    void ApplyPending();
    const std::set<int32_t>& GetElements() const { return m_Elements; }
    const std::vector<Request>& GetPending() const { return m_Pending; }
    void Clear();

private:
    std::set<int32_t> m_Elements;
    std::vector<Request> m_Pending;
};

// The process's set (made by the GUI layer's class initialiser, freed by its clean-up; a set of
// its own before the first and after the last).
GUIElementSet& GetGUIElementSet();
void CreateGUIElementSet();
void DestroyGUIElementSet();

void RegisterGUIElementClassID();
