#include "Platform/InputFeed.h"

#include <deque>
#include <vector>

#include "Platform/InputScript.h"
#include "Platform/PlatformApplication.h"
#include "Platform/PlatformKeyboard.h"
#include "Platform/PlatformSensors.h"
#include "Platform/PlatformTouch.h"
#include "Platform/PlatformView.h"
#include "Platform/X11WindowFeed.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr float kDefaultViewWidth = 320.0f;
constexpr float kDefaultViewHeight = 480.0f;
// The script's clock when a line gives no time: frames at 60 per second.
constexpr double kSecondsPerFrame = 1.0 / 60.0;
// Script fingers 0..31, then the window's pointer.
constexpr int kPointerFinger = InputScript::kMaxFinger + 1;
constexpr int kFingerCount = kPointerFinger + 1;
// The error code a failed location service reports (location unknown).
constexpr int kLocationUnknownError = 0;

struct Finger
{
    PlatformTouch touch;
    bool down = false;
    // Landed while the view took one finger only: its events are dropped until it lifts.
    bool ignored = false;
};

// A window pointer event not played yet.
struct PointerEvent
{
    int phase;
    float x, y;
    double timestamp;
};

struct FeedState
{
    PlatformView headlessView{Rectf(0.0f, 0.0f, kDefaultViewWidth, kDefaultViewHeight)};
    InputViewProvider viewProvider = nullptr;
    TouchEventHandler handler = nullptr;
    KeyEventHandler keyHandler = nullptr;
    std::vector<InputScriptEvent> events;
    size_t nextEvent = 0;
    uint32_t frame = 0;
    Finger fingers[kFingerCount];
    // The window's pointer as the window reported it, whatever is held back.
    bool pointerPressed = false;
    Vector2f pointerLocation{0.0f, 0.0f};
    // Its events that wait for a later frame, oldest first: a press waits until the frame after
    // the one that shows the previous release, and what follows it waits behind it.
    std::deque<PointerEvent> heldPointerEvents;
    // The frames (as GetInputFeedFrame counts them) of its last press and of the one that shows
    // its last release: the touch table shows a release of the press's own frame one frame late.
    uint32_t pointerPressFrame = 0;
    uint32_t pointerReleaseShownFrame = 0;
};

FeedState& Feed()
{
    static FeedState* state = [] {
        auto* created = new FeedState;  // kept for the life of the process
        created->headlessView.SetMultipleTouchEnabled(true);
        return created;
    }();
    return *state;
}

void Refuse(const InputScriptEvent& event, const char* why)
{
    WarningString(Format("input script line %d (frame %u): %s; event ignored", event.line, event.frame, why).c_str());
}

bool AnyOtherFingerDown(int finger)
{
    const FeedState& feed = Feed();
    for (int i = 0; i < kFingerCount; ++i)
        if (i != finger && feed.fingers[i].down && !feed.fingers[i].ignored)
            return true;
    return false;
}

// Hands one finger's change to the view's handler: the finger alone as the changed set, every
// finger down (this one included) as the event's touches.
void Deliver(Finger& finger)
{
    FeedState& feed = Feed();
    const PlatformTouch* changed[1] = {&finger.touch};
    const PlatformTouch* all[kFingerCount];
    size_t allCount = 0;
    for (Finger& other : feed.fingers)
        if (other.down && !other.ignored)
            all[allCount++] = &other.touch;
    PlatformTouchSet touches;
    touches.items = changed;
    touches.count = 1;
    PlatformTouchSet allTouches;
    allTouches.items = all;
    allTouches.count = allCount;
    if (feed.handler != nullptr)
        feed.handler(touches, &allTouches);
}

// Applies a change to finger; answers the refusal text, or null when it was played.
const char* PlayTouch(int fingerIndex, int phase, float x, float y, int taps, double timestamp)
{
    FeedState& feed = Feed();
    Finger& finger = feed.fingers[fingerIndex];
    if (phase == kPlatformTouchBegan)
    {
        if (finger.down)
            return "the finger already touches";
        finger.down = true;
        finger.ignored = !GetInputFeedView().IsMultipleTouchEnabled() && AnyOtherFingerDown(fingerIndex);
        finger.touch.location = Vector2f(x, y);
        finger.touch.previousLocation = Vector2f(x, y);
    }
    else
    {
        if (!finger.down)
            return "the finger does not touch";
        finger.touch.previousLocation = finger.touch.location;
        finger.touch.location = Vector2f(x, y);
    }
    finger.touch.phase = phase;
    finger.touch.tapCount = taps;
    finger.touch.timestamp = timestamp;
    finger.touch.view = &GetInputFeedView();

    if (!finger.ignored)
        Deliver(finger);
    if (phase == kPlatformTouchEnded || phase == kPlatformTouchCancelled)
    {
        finger.down = false;
        finger.ignored = false;
    }
    return nullptr;
}

// The frame a window pointer event lands in: pointer events come between two frames (or from the
// window's pump, before the frame count moves), so they belong to the next one.
uint32_t PointerFrame() { return Feed().frame + 1; }

bool PointerMayPress() { return PointerFrame() > Feed().pointerReleaseShownFrame; }

// A move in the frame of the press would show the touch beginning where the pointer went (the
// touch table keeps a frame's began and moves as one began touch at the last point): it waits for
// the next frame, so that the press frame shows where the button went down.
bool PointerMayMove() { return PointerFrame() != Feed().pointerPressFrame; }

bool PointerMayPlay(int phase)
{
    if (phase == kPlatformTouchBegan)
        return PointerMayPress();
    if (phase == kPlatformTouchMoved)
        return PointerMayMove();
    return true;
}

void PlayPointer(const PointerEvent& event)
{
    FeedState& feed = Feed();
    const uint32_t frame = PointerFrame();
    if (event.phase == kPlatformTouchBegan)
        feed.pointerPressFrame = frame;
    else if (event.phase == kPlatformTouchEnded || event.phase == kPlatformTouchCancelled)
        feed.pointerReleaseShownFrame = feed.pointerPressFrame == frame ? frame + 1 : frame;
    PlayTouch(kPointerFinger, event.phase, event.x, event.y, 1, event.timestamp);
}

// A release and the next press within one frame would show as one finger lifting while another
// lands, which the mouse emulation counts as one finger held throughout: the press (and all that
// follows) waits, so that every frame shows one state of the pointer. A move in the press's frame
// (a fast drag) waits likewise, and what follows it waits behind it.
void SubmitPointer(int phase, float x, float y, double timestamp)
{
    FeedState& feed = Feed();
    const PointerEvent event{phase, x, y, timestamp};
    if (feed.heldPointerEvents.empty() && PointerMayPlay(phase))
        PlayPointer(event);
    else
        feed.heldPointerEvents.push_back(event);
}

void PlayHeldPointerEvents()
{
    std::deque<PointerEvent>& held = Feed().heldPointerEvents;
    while (!held.empty() && PointerMayPlay(held.front().phase))
    {
        const PointerEvent event = held.front();
        held.pop_front();
        PlayPointer(event);
    }
}

double EventTime(const InputScriptEvent& event) { return event.hasTime ? event.time : double(event.frame) * kSecondsPerFrame; }

// The script's window pointer, as the window's pump hands it over.
void PlayScriptPointer(const InputScriptEvent& event)
{
    const bool pressed = Feed().pointerPressed;
    const float x = float(event.values[0]), y = float(event.values[1]);
    if (event.phase == kPlatformTouchBegan)
    {
        if (pressed)
            return Refuse(event, "the pointer is already down");
        InputFeedPointerDown(x, y, EventTime(event));
        return;
    }
    if (!pressed)
        return Refuse(event, "the pointer is not down");
    if (event.phase == kPlatformTouchMoved)
        InputFeedPointerMove(x, y, EventTime(event));
    else
        InputFeedPointerUp(x, y, EventTime(event));
}

// The script's pointer events of the coming frame: like the window's, they arrive before the
// frame count moves.
void PlayScriptPointerEvents()
{
    FeedState& feed = Feed();
    // Indexing: a handler may replace the script.
    for (size_t i = feed.nextEvent; i < feed.events.size() && feed.events[i].frame <= feed.frame + 1; ++i)
        if (feed.events[i].kind == InputScriptEvent::kPointer)
            PlayScriptPointer(InputScriptEvent(feed.events[i]));
}

void PlayEvent(const InputScriptEvent& event)
{
    const double time = EventTime(event);
    switch (event.kind)
    {
        case InputScriptEvent::kPointer:
            break;  // played before the frame (PlayScriptPointerEvents)
        case InputScriptEvent::kTouch:
            if (const char* refusal = PlayTouch(event.finger, event.phase, float(event.values[0]), float(event.values[1]), event.taps, time))
                Refuse(event, refusal);
            break;
        case InputScriptEvent::kAcceleration:
            PlatformSensorSource::PostAccelerometerSample(event.values[0], event.values[1], event.values[2], time);
            break;
        case InputScriptEvent::kOrientation:
            PlatformApplication::Shared().SimulateDeviceOrientation(int(event.values[0]));
            break;
        case InputScriptEvent::kHeading:
        {
            PlatformHeading heading;
            heading.magneticHeading = event.values[0];
            heading.trueHeading = event.values[1];
            heading.x = event.values[2];
            heading.y = event.values[3];
            heading.z = event.values[4];
            heading.timestamp = event.hasTime ? event.time : 0.0;
            PlatformSensorSource::PostHeading(heading);
            break;
        }
        case InputScriptEvent::kLocation:
        {
            PlatformLocation location;
            location.latitude = event.values[0];
            location.longitude = event.values[1];
            location.altitude = event.values[2];
            location.horizontalAccuracy = event.values[3];
            location.verticalAccuracy = event.values[4];
            location.timestamp = event.hasTime ? event.time : 0.0;
            PlatformSensorSource::PostLocation(location);
            break;
        }
        case InputScriptEvent::kLocationError:
            PlatformSensorSource::PostLocationError(kLocationUnknownError);
            break;
        case InputScriptEvent::kKeyboardText:
            if (!PlatformSystemKeyboard::TypeText(event.text))
                Refuse(event, "no text control has the keyboard");
            break;
        case InputScriptEvent::kKeyboardReturn:
            if (!PlatformSystemKeyboard::PressReturn())
                Refuse(event, "no text control has the keyboard");
            break;
        case InputScriptEvent::kKeyboardDone:
            if (!PlatformSystemKeyboard::PressToolbarItem(kPlatformBarItemDone))
                Refuse(event, "no Done button is shown");
            break;
        case InputScriptEvent::kKeyboardCancel:
            if (!PlatformSystemKeyboard::PressToolbarItem(kPlatformBarItemCancel))
                Refuse(event, "no Cancel button is shown");
            break;
        case InputScriptEvent::kKeyboardDismiss:
            if (!PlatformSystemKeyboard::Dismiss())
                Refuse(event, "the keyboard is not shown");
            break;
    }
}
}

void SetTouchEventHandler(TouchEventHandler handler) { Feed().handler = handler; }

void SetKeyEventHandler(KeyEventHandler handler) { Feed().keyHandler = handler; }

void InputFeedKey(const char* name, bool down)
{
    if (Feed().keyHandler != nullptr)
        Feed().keyHandler(name, down);
}

void SetInputViewProvider(InputViewProvider provider) { Feed().viewProvider = provider; }

PlatformView& GetInputFeedView()
{
    FeedState& feed = Feed();
    PlatformView* provided = feed.viewProvider != nullptr ? feed.viewProvider() : nullptr;
    return provided != nullptr ? *provided : feed.headlessView;
}

void SetInputViewSize(float width, float height) { Feed().headlessView.SetFrame(Rectf(0.0f, 0.0f, width, height)); }

void SetInputScript(const InputScript& script)
{
    FeedState& feed = Feed();
    feed.events = script.GetEvents();
    feed.nextEvent = 0;
    // Skip what belongs to frames already played.
    while (feed.nextEvent < feed.events.size() && feed.events[feed.nextEvent].frame <= feed.frame)
        ++feed.nextEvent;
    if (script.HasViewSize())
        SetInputViewSize(script.GetViewWidth(), script.GetViewHeight());
    if (script.Uses(InputScriptEvent::kAcceleration))
        PlatformSensorSource::SetAccelerometerAvailable(true);
    if (script.Uses(InputScriptEvent::kLocation) || script.Uses(InputScriptEvent::kLocationError))
        PlatformSensorSource::SetLocationServicesEnabled(true);
    if (script.Uses(InputScriptEvent::kHeading))
        PlatformSensorSource::SetHeadingAvailable(true);
}

bool LoadInputScriptFromCommandLine()
{
    InputScript script;
    bool loaded = true;
    const std::string path = GetFirstCommandLineValue("inputScript");
    if (!path.empty())
        loaded = script.ParseFile(path);
    for (const std::string& events : GetCommandLineValues("inputEvents"))
    {
        std::string lines = events;
        for (char& c : lines)
            if (c == ';')
                c = '\n';
        script.Parse(lines, "-inputEvents");
    }
    if (loaded && (script.HasViewSize() || !script.GetEvents().empty()))
        SetInputScript(script);
    return loaded;
}

void InputFeedBeginFrame()
{
    PlatformSystemKeyboard::RunPendingCalls();
    PlatformSensorSource::DeliverPending();
    PlayHeldPointerEvents();
    PumpWindowInput();
    PlayScriptPointerEvents();

    FeedState& feed = Feed();
    ++feed.frame;
    // Indexing, not iterators: a handler may replace the script.
    while (feed.nextEvent < feed.events.size() && feed.events[feed.nextEvent].frame <= feed.frame)
    {
        const InputScriptEvent event = feed.events[feed.nextEvent++];
        PlayEvent(event);
    }
}

uint32_t GetInputFeedFrame() { return Feed().frame; }

void InputFeedPointerDown(float x, float y, double timestamp)
{
    FeedState& feed = Feed();
    if (feed.pointerPressed)
        return;
    feed.pointerPressed = true;
    feed.pointerLocation = Vector2f(x, y);
    SubmitPointer(kPlatformTouchBegan, x, y, timestamp);
}

void InputFeedPointerMove(float x, float y, double timestamp)
{
    FeedState& feed = Feed();
    if (!feed.pointerPressed)
        return;
    feed.pointerLocation = Vector2f(x, y);
    SubmitPointer(kPlatformTouchMoved, x, y, timestamp);
}

void InputFeedPointerUp(float x, float y, double timestamp)
{
    FeedState& feed = Feed();
    if (!feed.pointerPressed)
        return;
    feed.pointerPressed = false;
    SubmitPointer(kPlatformTouchEnded, x, y, timestamp);
}

void InputFeedPointerCancel(double timestamp)
{
    FeedState& feed = Feed();
    if (!feed.pointerPressed)
        return;
    feed.pointerPressed = false;
    SubmitPointer(kPlatformTouchCancelled, feed.pointerLocation.x, feed.pointerLocation.y, timestamp);
}

void ResetInputFeed()
{
    FeedState& feed = Feed();
    feed.events.clear();
    feed.nextEvent = 0;
    feed.frame = 0;
    for (Finger& finger : feed.fingers)
        finger = Finger();
    feed.pointerPressed = false;
    feed.heldPointerEvents.clear();
    feed.pointerPressFrame = 0;
    feed.pointerReleaseShownFrame = 0;
}
