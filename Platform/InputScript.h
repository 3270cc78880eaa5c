#pragma once

// The headless input script: a timed list of touch, pointer, sensor and keyboard events that the
// input feed plays into the platform layer frame by frame.
//
// Format: UTF-8 text, one entry per line (LF or CR LF). Blank lines and lines whose first
// non-blank character is '#' are skipped. Words are separated by spaces or tabs. Frames count
// from 1; the events of frame n reach the shell just before frame n reads its input, in the order
// of the script.
//
//   view <width> <height>
//       The headless view (and window) size in points. Positions are in these points, origin at
//       the top-left. Once, anywhere; default 320 x 480.
//   frame <n> touch <finger> <phase> <x> <y> [taps <count>] [time <seconds>]
//       finger 0..31 names one finger while it touches; phase is began, moved, stationary, ended
//       or cancelled (or 0..4); taps defaults to 1; time (the platform clock, seconds) to n / 60.
//   frame <n> pointer down|move|up <x> <y> [time <seconds>]
//       The window's mouse pointer with its left button: a press, a move while pressed, a release.
//       It reaches the feed as the window's pointer does (InputFeedPointerDown, ...), between frame
//       n - 1 and frame n, before the frame's touches; time defaults to n / 60.
//   frame <n> accel <x> <y> <z> [time <seconds>]
//       One accelerometer sample in g.
//   frame <n> orientation <0..6>
//       The device orientation from then on (0 unknown, 1 portrait, 2 upside down, 3 and 4
//       landscape, 5 face up, 6 face down).
//   frame <n> heading <magnetic> <true> <x> <y> <z> [time <seconds since 1970>]
//   frame <n> location <latitude> <longitude> <altitude> <horizontal accuracy> <vertical accuracy> [time <seconds since 1970>]
//   frame <n> location-error
//   frame <n> keyboard text <text>
//       The player types: the focused text control's text becomes everything after "text ".
//   frame <n> keyboard return|done|cancel|dismiss
//       The return key, the toolbar's Done or Cancel button, or the keyboard's own hide key.
//
// A sensor the script feeds is one the device has: any accel line makes the accelerometer
// available, location lines the location service, heading lines the compass. A line that does not
// parse is refused with a warning naming its line number; the other lines still play.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct InputScriptEvent
{
    enum Kind
    {
        kTouch,
        kAcceleration,
        kOrientation,
        kHeading,
        kLocation,
        kLocationError,
        kKeyboardText,
        kKeyboardReturn,
        kKeyboardDone,
        kKeyboardCancel,
        kKeyboardDismiss,
        kPointer,
    };

    Kind kind = kTouch;
    uint32_t frame = 0;
    int line = 0;        // 1-based line of the script
    int finger = 0;
    int phase = 0;        // a touch's phase; a pointer's as its touch (0 down, 1 move, 3 up)
    int taps = 1;
    bool hasTime = false;
    double time = 0.0;
    double values[5] = {0.0, 0.0, 0.0, 0.0, 0.0};  // positions, readings or the orientation
    std::string text;
};

class InputScript
{
public:
    static constexpr int kMaxFinger = 31;
    static constexpr uint32_t kMaxFrame = 100000000;
    static constexpr size_t kMaxLineLength = 4096;
    static constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;

    // Appends the events of the text; answers how many lines were refused. source names the text
    // in the warnings ("input script" when null).
    int Parse(const std::string& text, const char* source = nullptr);
    // Reads and parses a file; false (with an error logged) when it cannot be read as a plain file
    // of at most kMaxScriptBytes.
    bool ParseFile(const std::string& path, int* refusedLines = nullptr);

    // The events, in frame order and, within a frame, in script order.
    const std::vector<InputScriptEvent>& GetEvents() const { return m_Events; }
    bool HasViewSize() const { return m_HasViewSize; }
    float GetViewWidth() const { return m_ViewWidth; }
    float GetViewHeight() const { return m_ViewHeight; }
    bool Uses(InputScriptEvent::Kind kind) const;
    void Clear();

private:
    std::vector<InputScriptEvent> m_Events;
    bool m_HasViewSize = false;
    float m_ViewWidth = 0.0f;
    float m_ViewHeight = 0.0f;
};
