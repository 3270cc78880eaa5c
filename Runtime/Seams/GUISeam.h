#pragma once

#include "Runtime/Math/Color32.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Seams/Seam.h"
#include "Runtime/Utilities/LinkedList.h"

class Behaviour;
class Object;
class Texture;

// A GUI mouse event as the shell's mouse emulation queues it; the GUI's own event record takes
// these fields.
struct MouseGUIEvent
{
    enum Type
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kIgnore = 11,
    };

    int type = kIgnore;
    Vector2f mousePosition = Vector2f(0.0f, 0.0f);  // GUI coordinates, origin top-left
    Vector2f delta = Vector2f(0.0f, 0.0f);
    int button = 0;
    float pressure = 0.0f;
    int clickCount = 0;
};

// A screen-rectangle texture draw of a script (Graphics.DrawTexture) with its objects looked up
// (null allowed); the GUI texture drawer draws it.
struct GUITextureDraw
{
    Rectf screenRect;
    Texture* texture;
    Rectf sourceRect;
    int leftBorder;
    int rightBorder;
    int topBorder;
    int bottomBorder;
    ColorRGBA32 color;
    Object* material;
};

// Text, fonts, GUI elements and the immediate-mode GUI. Filled by the GUI subsystem when it is
// built; until then there are no GUI events and no modal window.
class GUISeam
{
public:
    virtual ~GUISeam() = default;

    // Engine start and shut-down.
    virtual void CreateGUIEventDispatcher() {}
    virtual void DestroyGUIEventDispatcher() {}

    // Player loop: GUIEventDispatcherProcessQueue, the dispatcher's mouse-used flag and the GUI
    // repaint after the cameras.
    virtual void ProcessEventQueue() {}
    virtual bool MouseUsedByGUI() { return false; }
    virtual void RepaintGUI() {}

    // The input manager: the immediate-mode GUI has a current modal window.
    virtual bool HasModalWindow() { return false; }
    // The shell's mouse emulation: queues one event (absent: dropped).
    virtual void QueueGUIEvent(const MouseGUIEvent& event) {}

    // Script behaviours with "OnGUI": the dispatcher's list (by execution order); around each call
    // the clip stack for the current event and the behaviour's GUI state (fromException: the call
    // threw, the clip stack is reset instead); whether the call used the current event (absent:
    // no list, no state, never used).
    virtual void AddToGUIList(ListNode<Behaviour>& node, int executionOrder) {}
    virtual void BeginOnGUI(Behaviour& behaviour) {}
    virtual void EndOnGUI(Behaviour& behaviour, bool fromException) {}
    virtual bool IsCurrentEventUsed() { return false; }

    // Graphics.DrawTexture from scripts: the GUI texture drawer draws it (absent: nothing drawn).
    virtual void DrawGUITexture(const GUITextureDraw& draw) {}
};
