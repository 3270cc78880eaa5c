/*
 * Keeps the fingers on the screen in a fixed set of slots, shows them to readers one input frame
 * at a time and emulates a mouse from them. ProcessTouchEvents writes incoming touches into slots
 * stamped with the open frame, gInputFrame. UpdateTouchFrame then closes that frame, raises the
 * number, and sets mouse keys, mouse position and GUI events from the touches. Readers see the
 * slots stamped with the frame closed last, gInputFrame - 1, so touches must be processed before
 * UpdateTouchFrame to show in that frame.
 */
#include "Classes/iPhoneInput.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cstddef>
#include <cstring>

#include "Classes/Vezer/DisplayManager.h"
#include "Classes/iPhoneSensors.h"
#include "Platform/InputFeed.h"
#include "Platform/PlatformTouch.h"
#include "Platform/PlatformView.h"
#include "Runtime/GfxDevice/ScreenManager.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyCodes.h"
#include "Runtime/Utilities/LogAssert.h"

// InputGetTouch copies the front of a TouchRecord over a Touch with memcpy. These fields must
// therefore sit at the same offsets in both, or readers would get one field's bytes in another.
static_assert(offsetof(TouchRecord, fingerId) == offsetof(Touch, fingerId));
static_assert(offsetof(TouchRecord, position) == offsetof(Touch, position));
static_assert(offsetof(TouchRecord, deltaPosition) == offsetof(Touch, deltaPosition));
static_assert(offsetof(TouchRecord, deltaTime) == offsetof(Touch, deltaTime));
static_assert(offsetof(TouchRecord, tapCount) == offsetof(Touch, tapCount));
static_assert(offsetof(TouchRecord, phase) == offsetof(Touch, phase));

namespace
{
constexpr int kFirstMouseButtonKey = MouseButtonKey(0);
constexpr int kEmulatedMouseButtons = 3;
// The line the stale-touch error reports.
constexpr int kStaleTouchLine = 249;

// A null touch pointer marks a free slot; frame is the input frame in which the slot was last
// updated.
TouchRecord gTouches[kTouchSlotCount];
// Read by the accelerometer's thread to tell input frames apart.
std::atomic<uint32_t> gInputFrame{1};

// Mouse emulation state kept between frames.
int gPreviousActiveTouchCount = 0;
Vector2f gLastMeanPosition(0.0f, 0.0f);
// The button states last queued as GUI events. Comparing with them turns held keys into single
// press and release events.
bool gLastButtonDown[2] = {false, false};

bool IsEndPhase(int phase) { return phase == kTouchPhaseEnded || phase == kTouchPhaseCanceled; }

// The input manager once the global settings have made it; before that writes go nowhere and
// reads answer false or zero.
void SetKeyState(int key, bool down)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetKeyState(key, down);
}
bool GetKey(int key)
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr && input->GetKey(key);
}
Vector2f GetMousePosition()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr ? input->GetMousePosition() : Vector2f(0.0f, 0.0f);
}
void SetMousePosition(const Vector2f& position)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetMousePosition(position);
}
Vector3f GetMouseDelta()
{
    const InputManager* input = GetInputManagerPtr();
    return input != nullptr ? input->GetMouseDelta() : Vector3f(0.0f, 0.0f, 0.0f);
}
void SetMouseDelta(const Vector3f& delta)
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetMouseDelta(delta);
}
// The screen manager's size; false while there is none.
bool GetScreenManagerSize(int& width, int& height)
{
    const ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr)
        return false;
    width = screen->GetWidth();
    height = screen->GetHeight();
    return true;
}

void ResetSlots()
{
    for (int i = 0; i < kTouchSlotCount; ++i)
    {
        TouchRecord& slot = gTouches[i];
        // The finger id is the slot's index and stays so; a later finger that takes the slot gets
        // the same id.
        slot.fingerId = i;
        slot.touch = nullptr;
        // Frame 0 is also what readers look for while gInputFrame is 1; the null touch pointer is
        // what keeps empty slots out of their results.
        slot.frame = 0;
        slot.phase = kTouchPhaseCanceled;
        slot.pendingPhase = 0;
    }
}

PlatformView& MainTouchView() { return GetInputFeedView(); }

TouchRecord* FindSlotFor(const PlatformTouch* touch, uint32_t frame)
{
    for (TouchRecord& slot : gTouches)
    {
        if (slot.touch != touch)
            continue;
        // A finger that ended (now or held back) keeps its slot for the readers; the same touch
        // object reported again belongs to a new finger.
        if (IsEndPhase(slot.pendingPhase))
            continue;
        // Together with the test above, this lets one touch pointer sit in two slots for a while:
        // that of the finger that ended and that of the new one.
        if (slot.frame >= frame && IsEndPhase(slot.phase))
            continue;
        return &slot;
    }
    // Free slots are tried only after the whole set was searched for the touch, so a finger
    // already tracked does not get a second slot.
    for (TouchRecord& slot : gTouches)
    {
        if (slot.touch == nullptr)
        {
            slot.touch = touch;
            return &slot;
        }
    }
    return nullptr;
}

void ProcessTouch(const PlatformTouch& touch, uint32_t frame)
{
    TouchRecord* slot = FindSlotFor(&touch, frame);
    if (slot == nullptr)
        return;  // all 16 slots taken: the extra finger is ignored until one frees

    const int phase = touch.phase;
    // Starting the clock at the touch's own time keeps the time since a former finger in this slot
    // out of deltaTime.
    if (phase == kTouchPhaseBegan)
        slot->timestamp = float(touch.timestamp);

    // The first report in a frame starts the deltas afresh; further reports in the same frame add
    // to them. Moves from x 10 to 14 and from 14 to 20 in one frame give a deltaPosition.x of 10.
    if (phase == kTouchPhaseBegan || slot->frame < frame)
    {
        slot->deltaPosition = Vector2f(0.0f, 0.0f);
        slot->deltaTime = 0.0f;
        slot->tapCount = 0;
        slot->phase = phase;
        slot->pendingPhase = 0;
    }
    else if (IsEndPhase(phase))
    {
        // A finger that began in this input frame shows as began first and ends one frame later.
        if (slot->phase == kTouchPhaseBegan)
            slot->pendingPhase = phase;
        else
            slot->phase = phase;
    }
    else if (phase == kTouchPhaseMoved && slot->phase == kTouchPhaseStationary)
    {
        // Only a stationary finger turns to moved here. One that began in this frame stays began,
        // though its movement is still added below.
        slot->phase = kTouchPhaseMoved;
    }

    // A touch outside any view, or in a view without size, has no screen position: the position
    // and the movement keep their values.
    const PlatformView* view = touch.view;
    if (view != nullptr && view->GetBounds().width > 0.0f && view->GetBounds().height > 0.0f)
    {
        slot->position = ViewPointToScreen(touch.location.x, touch.location.y, *view);
        // Both points are converted before subtracting, so the movement has the screen's scale and
        // its upward y axis.
        const Vector2f previous = ViewPointToScreen(touch.previousLocation.x, touch.previousLocation.y, *view);
        slot->deltaPosition.x += slot->position.x - previous.x;
        slot->deltaPosition.y += slot->position.y - previous.y;
    }

    slot->tapCount = touch.tapCount;

    // The stored time is a float and the new one a double, so rounding can make the difference
    // slightly negative; the clamp below keeps deltaTime from running backwards.
    const float elapsed = float(touch.timestamp - double(slot->timestamp));
    slot->deltaTime += std::max(0.0f, elapsed);
    slot->timestamp = std::max(0.0f, float(touch.timestamp));
    slot->deltaTime = std::max(0.0f, slot->deltaTime);

    // Stamped last, because the tests above compare the slot's old frame with the current one.
    slot->frame = frame;
}

void FillGUIEventRecord(GUIEventRecord& event)
{
    float screenWidth, screenHeight;
    GetTouchScreenSize(screenWidth, screenHeight);
    const Vector2f position = GetMousePosition();
    const Vector3f delta = GetMouseDelta();
    // GUI events count y from the top, the mouse position from the bottom: on a screen 480 high,
    // mouse y 100 becomes 380.
    event.mousePosition = Vector2f(position.x, screenHeight - position.y);
    event.delta = Vector2f(delta.x, delta.y);
    event.pressure = 1.0f;
    event.clickCount = 1;
    const int active = GetActiveTouchCount();
    for (int i = 0; i < active; ++i)
    {
        Touch touch;
        // The highest tap count among the touches read becomes the click count, never less than 1.
        if (InputGetTouch(unsigned(i), touch))
            event.clickCount = std::max(event.clickCount, int(touch.tapCount));
    }
}

void QueueMouseButtonGUIEvent(int button, bool down)
{
    GUIEventRecord event;
    FillGUIEventRecord(event);
    event.button = button;
    event.type = down ? GUIEventRecord::kMouseDown : GUIEventRecord::kMouseUp;
    QueueGUIEvent(event);
    if (!down)
    {
        // A release far off screen, so that nothing under the last finger position stays hot.
        GUIEventRecord away;
        away.type = GUIEventRecord::kMouseUp;
        away.button = 0;
        away.mousePosition = Vector2f(FLT_MAX, FLT_MAX);
        QueueGUIEvent(away);
    }
}

// Motion is queued before button changes, and a drag needs the button down both now and at the
// last call. A finger that lands therefore gives a move to its position and then a press, not a
// drag from the old place.
void QueueGUIEventRecords()
{
    const Vector3f delta = GetMouseDelta();
    const bool button0 = GetKey(kFirstMouseButtonKey);
    const bool button1 = GetKey(kFirstMouseButtonKey + 1);

    // The squared length is compared, so movements of up to 0.001 count as none.
    if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z > 1e-6f)
    {
        GUIEventRecord event;
        FillGUIEventRecord(event);
        event.type = GUIEventRecord::kMouseMove;
        event.button = 0;
        if (button0 && gLastButtonDown[0])
            event.type = GUIEventRecord::kMouseDrag;
        if (button1 && gLastButtonDown[1])
        {
            event.type = GUIEventRecord::kMouseDrag;
            // With both buttons held the drag is reported for button 1.
            event.button |= 1;
        }
        QueueGUIEvent(event);
    }

    const bool down[2] = {button0, button1};
    for (int button = 0; button < 2; ++button)
    {
        if (down[button] != gLastButtonDown[button])
        {
            QueueMouseButtonGUIEvent(button, down[button]);
            gLastButtonDown[button] = down[button];
        }
    }
}

// The number of active fingers decides the buttons: two fingers hold buttons 0 and 1, and when one
// lifts, button 1 is released. A release is written only for a button that touches held at the
// last call, so without touches the keys are left alone.
void EmulateMouseWithTouches()
{
    int active = GetActiveTouchCount();
    for (int i = 0; i < kEmulatedMouseButtons; ++i)
    {
        if (i < active)
            SetKeyState(kFirstMouseButtonKey + i, true);
        else if (i < gPreviousActiveTouchCount)
            SetKeyState(kFirstMouseButtonKey + i, false);
        active = GetActiveTouchCount();
    }
    gPreviousActiveTouchCount = active;

    // This count includes fingers shown as ended, so the mouse still follows a finger in the frame
    // that releases its button.
    const unsigned count = GetTouchCount();
    Vector2f sum(0.0f, 0.0f);
    for (unsigned i = 0; i < count; ++i)
    {
        Touch touch;
        if (InputGetTouch(i, touch))
            sum = sum + touch.position;
    }
    if (count != 0)
    {
        // Fingers at (100, 200) and (300, 400) put the mouse at (200, 300); with a last mean of
        // (190, 300) the delta is (10, 0). Without a visible finger nothing is written.
        const Vector2f mean = sum * (1.0f / float(count));
        SetMousePosition(mean);
        SetMouseDelta(Vector3f(mean.x - gLastMeanPosition.x, mean.y - gLastMeanPosition.y, 0.0f));
        gLastMeanPosition = mean;
    }

    QueueGUIEventRecords();
}
}

void InitTouches()
{
    // Starting at 1 keeps gInputFrame - 1, the frame shown to readers, from wrapping below zero.
    gInputFrame.store(1);
    ResetSlots();
    ClearAccelerationEvents();
}

// The frame number runs on and the emulation state is kept, so the next UpdateTouchFrame still
// releases the mouse buttons that the dropped fingers held.
void ResetTouchesAndAcceleration()
{
    ResetSlots();
    ClearAccelerationEvents();
    StopDeviceOrientationNotifications();
}

void ProcessTouchEvents(const PlatformTouchSet& touches, const PlatformTouchSet* allTouches)
{
    const uint32_t frame = gInputFrame.load();

    // A finger that ended was visible for one closed frame; its slot frees now.
    for (TouchRecord& slot : gTouches)
        if (slot.frame < frame && slot.touch != nullptr && IsEndPhase(slot.phase))
            slot.touch = nullptr;

    // Runs after the slots were freed, so that a new finger can take the slot of one that ended
    // even when all were in use.
    for (size_t i = 0; i < touches.count; ++i)
        if (touches.items[i] != nullptr)
            ProcessTouch(*touches.items[i], frame);

    for (TouchRecord& slot : gTouches)
    {
        if (slot.touch == nullptr || IsEndPhase(slot.phase) || IsEndPhase(slot.pendingPhase))
            continue;
        // Cancels a finger that the system no longer lists; otherwise its slot would stay taken
        // for good. A null set cancels every finger that has not ended. Fingers with a held-back
        // end are skipped above, as they may rightly be gone from the set.
        if (allTouches == nullptr || !allTouches->Contains(slot.touch))
        {
            slot.phase = kTouchPhaseCanceled;
            LogString("Stale touch detected!", 0, "", kStaleTouchLine, kLogError, 0);
        }
    }
}

void UpdateTouchFrame()
{
    const uint32_t frame = gInputFrame.load();

    for (TouchRecord& slot : gTouches)
    {
        // Example: a finger begins and ends in frame 5. Closing frame 5 leaves it alone and
        // readers see began; closing frame 6 brings the end up and stamps it 6, so readers see
        // ended; the next ProcessTouchEvents frees the slot.
        if (slot.frame < frame && slot.touch != nullptr && !IsEndPhase(slot.phase) && IsEndPhase(slot.pendingPhase))
        {
            slot.phase = slot.pendingPhase;
            slot.pendingPhase = 0;
            slot.deltaPosition = Vector2f(0.0f, 0.0f);
            slot.frame = frame;
        }
    }
    // Must come after the loop above. Run first, it would stamp a finger with a held-back end as
    // stationary in every frame, and the end would never show.
    for (TouchRecord& slot : gTouches)
    {
        if (slot.frame < frame && slot.touch != nullptr && !IsEndPhase(slot.phase))
        {
            slot.phase = kTouchPhaseStationary;
            slot.deltaPosition = Vector2f(0.0f, 0.0f);
            // Without the new stamp a finger that rests would vanish from the readers' view.
            slot.frame = frame;
        }
    }

    // The number must rise before the emulation runs, since the emulation reads the touches
    // through the readers, which show the frame just closed.
    gInputFrame.store(frame + 1);
    EmulateMouseWithTouches();
}

// The relaxed read orders no other memory, so another thread can conclude nothing about the slots
// from this number.
uint32_t GetInputFrame() { return gInputFrame.load(std::memory_order_relaxed); }

unsigned GetTouchCount()
{
    // A slot already stamped with the open frame is not counted until UpdateTouchFrame closes that
    // frame.
    const uint32_t shown = gInputFrame.load() - 1;
    unsigned count = 0;
    for (const TouchRecord& slot : gTouches)
        if (slot.frame == shown && slot.touch != nullptr)
            ++count;
    return count;
}

bool InputGetTouch(unsigned index, Touch& out)
{
    const uint32_t shown = gInputFrame.load() - 1;
    unsigned visible = 0;
    for (const TouchRecord& slot : gTouches)
    {
        if (slot.frame != shown || slot.touch == nullptr)
            continue;
        // The index counts visible slots and is not the finger id: with fingers in slots 0 and 2,
        // index 1 gives finger 2. On false the output is untouched.
        if (visible == index)
        {
            std::memcpy(&out, &slot, sizeof(Touch));
            return true;
        }
        ++visible;
    }
    return false;
}

// Ignores the frame stamp and leaves out ended fingers, unlike GetTouchCount. A finger whose end
// is held back still counts, as its phase is still began.
int GetActiveTouchCount()
{
    int count = 0;
    for (const TouchRecord& slot : gTouches)
        if (slot.touch != nullptr && !IsEndPhase(slot.phase))
            ++count;
    return count;
}

bool InputGetMultiTouchEnabled() { return MainTouchView().IsMultipleTouchEnabled(); }

void InputSetMultiTouchEnabled(bool enabled) { MainTouchView().SetMultipleTouchEnabled(enabled); }

void GetTouchScreenSize(float& width, float& height)
{
    int screenWidth = 0, screenHeight = 0;
    if (GetScreenManagerSize(screenWidth, screenHeight))
    {
        width = float(screenWidth);
        height = float(screenHeight);
        return;
    }
    // Until a screen manager exists, the view's own size serves as the screen size.
    const Rectf& bounds = MainTouchView().GetBounds();
    width = bounds.width;
    height = bounds.height;
}

Vector2f ViewPointToScreen(float x, float y, const PlatformView& view)
{
    float screenWidth, screenHeight;
    GetTouchScreenSize(screenWidth, screenHeight);
    const Rectf& bounds = view.GetBounds();
    // The view must have a size above zero, which ProcessTouch checks first. In a 320 by 480 view
    // on a 640 by 960 screen, (80, 120) becomes (160, 720): x is scaled, y is scaled and flipped.
    return Vector2f(x / bounds.width * screenWidth, screenHeight * (1.0f - y / bounds.height));
}

void FeedWindowKey(const char* name, bool down)
{
    const int key = InputKeyNameToKeyCode(name);
    // A name without a key code is dropped silently.
    if (key != kNoKey)
        SetKeyState(key, down);
}

// Callers must expect null, both before the display manager exists and while it has no main
// display.
PlatformView* MainDisplayView()
{
    if (!DisplayManager::Exists())
        return nullptr;
    const DisplayConnection* display = DisplayManager::Instance().MainDisplay();
    return display != nullptr ? display->GetView() : nullptr;
}
