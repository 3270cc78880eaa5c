/*
 * Turns input script text into a list of events ordered by frame, plus an optional view size. Each
 * line is split into words, and its first word selects the view or the frame parser; a line that
 * fails is warned about, counted and dropped while the rest goes on. The helpers return false and
 * leave a reason, which Parse prints with the source name and line number. Parse adds to what the
 * object already holds, so a file and command line entries can merge into one script. The input
 * feed then walks the list by index and relies on its order.
 */
#include "Platform/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <sys/stat.h>

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
using Words = std::vector<std::string_view>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words are views into the line, not copies: they hold only while its text lives, and
// ParseFrameLine uses their position in it. Runs of blanks give no empty words, so a word's
// front() is always valid; a blank line gives an empty list.
Words SplitWords(std::string_view line)
{
    Words words;
    size_t at = 0;
    while (at < line.size())
    {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The whole word must be the number: "7x" stops at the x and fails, as do a leading plus and a
// value too large for the type. The value may already be written when the range test fails, so use
// it only on true.
bool ParseWordInt(std::string_view word, long long low, long long high, long long& value)
{
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && ptr == end && value >= low && value <= high;
}

bool ParseWordNumber(std::string_view word, double& value)
{
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    // from_chars also accepts "inf" and "nan"; the finite test keeps them out of the events.
    return error == std::errc() && ptr == end && std::isfinite(value);
}

// A short, printable echo of a word for the warning text.
std::string Echo(std::string_view word)
{
    std::string echo;
    for (char c : word.substr(0, 32))
        echo += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (word.size() > 32)
        echo += "...";
    return echo;
}

bool ParsePhase(std::string_view word, int& phase)
{
    // The position in this table is the phase number, so the order must stay: "ended" gives 3, the
    // same as writing the digit 3.
    static const char* const kNames[] = {"began", "moved", "stationary", "ended", "cancelled"};
    for (int i = 0; i < 5; ++i)
    {
        if (word == kNames[i])
        {
            phase = i;
            return true;
        }
    }
    if (word == "canceled")
    {
        phase = 4;
        return true;
    }
    long long value;
    if (ParseWordInt(word, 0, 4, value))
    {
        phase = int(value);
        return true;
    }
    return false;
}

// Options after the fixed words: "taps <n>" (touch only) and "time <seconds>".
bool ParseOptions(const Words& words, size_t from, bool allowTaps, InputScriptEvent& event, std::string& reason)
{
    // Options come as name and value pairs, hence the step of two. No options at all is fine, and
    // a repeated option keeps its last value.
    for (size_t i = from; i < words.size(); i += 2)
    {
        if (i + 1 >= words.size())
        {
            reason = "'" + Echo(words[i]) + "' needs a value";
            return false;
        }
        if (allowTaps && words[i] == "taps")
        {
            long long taps;
            if (!ParseWordInt(words[i + 1], 0, 1000, taps))
            {
                reason = "bad tap count '" + Echo(words[i + 1]) + "'";
                return false;
            }
            event.taps = int(taps);
        }
        else if (words[i] == "time")
        {
            double time;
            if (!ParseWordNumber(words[i + 1], time) || time < 0.0)
            {
                reason = "bad time '" + Echo(words[i + 1]) + "'";
                return false;
            }
            event.time = time;
            event.hasTime = true;
        }
        else
        {
            reason = "unknown option '" + Echo(words[i]) + "'";
            return false;
        }
    }
    return true;
}

bool ParseNumbers(const Words& words, size_t from, int count, InputScriptEvent& event, std::string& reason)
{
    // Checked before any indexing below. Extra words are left for ParseOptions: in "frame 5 accel
    // 0 0 -1 time 2" the numbers are words 3 to 5 and the options start at word 6.
    if (words.size() < from + size_t(count))
    {
        reason = "expects " + std::to_string(count) + " numbers";
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        if (!ParseWordNumber(words[from + size_t(i)], event.values[i]))
        {
            reason = "bad number '" + Echo(words[from + size_t(i)]) + "'";
            return false;
        }
    }
    return true;
}

// The event of a "frame <n> ..." line; false with a reason when it does not parse.
bool ParseFrameLine(std::string_view line, const Words& words, InputScriptEvent& event, std::string& reason)
{
    long long frame;
    // The size test comes first because words[1] and words[2] are read after it. Frames start at
    // 1, the first one the feed plays.
    if (words.size() < 3 || !ParseWordInt(words[1], 1, InputScript::kMaxFrame, frame))
    {
        reason = words.size() < 3 ? "incomplete line" : "bad frame number '" + Echo(words[1]) + "'";
        return false;
    }
    event.frame = uint32_t(frame);
    const std::string_view kind = words[2];

    if (kind == "touch")
    {
        event.kind = InputScriptEvent::kTouch;
        long long finger;
        // Seven words are the least: frame, its number, touch, finger, phase, x and y.
        if (words.size() < 7)
        {
            reason = "touch expects a finger, a phase, x and y";
            return false;
        }
        if (!ParseWordInt(words[3], 0, InputScript::kMaxFinger, finger))
        {
            reason = "bad finger '" + Echo(words[3]) + "'";
            return false;
        }
        event.finger = int(finger);
        if (!ParsePhase(words[4], event.phase))
        {
            reason = "bad phase '" + Echo(words[4]) + "'";
            return false;
        }
        // The && stops at the first failure, so the reason describes that one.
        return ParseNumbers(words, 5, 2, event, reason) && ParseOptions(words, 7, true, event, reason);
    }
    if (kind == "pointer")
    {
        event.kind = InputScriptEvent::kPointer;
        static const struct
        {
            const char* name;
            // The same numbers ParsePhase gives for began, moved and ended.
            int phase;
        } kActions[] = {{"down", 0}, {"move", 1}, {"up", 3}};
        if (words.size() < 4)
        {
            reason = "pointer expects down, move or up, x and y";
            return false;
        }
        for (const auto& entry : kActions)
        {
            if (words[3] == entry.name)
            {
                event.phase = entry.phase;
                // Taps are not accepted here: the feed plays the pointer with a tap count of 1.
                return ParseNumbers(words, 4, 2, event, reason) && ParseOptions(words, 6, false, event, reason);
            }
        }
        reason = "unknown pointer action '" + Echo(words[3]) + "'";
        return false;
    }
    if (kind == "accel")
    {
        event.kind = InputScriptEvent::kAcceleration;
        return ParseNumbers(words, 3, 3, event, reason) && ParseOptions(words, 6, false, event, reason);
    }
    if (kind == "orientation")
    {
        event.kind = InputScriptEvent::kOrientation;
        long long orientation;
        // Exactly four words, so an orientation line takes no time option.
        if (words.size() != 4 || !ParseWordInt(words[3], 0, 6, orientation))
        {
            reason = "orientation expects one number 0..6";
            return false;
        }
        // Kept as a double like the other readings; the feed casts it back to int, which is exact
        // for 0 to 6.
        event.values[0] = double(orientation);
        return true;
    }
    if (kind == "heading")
    {
        event.kind = InputScriptEvent::kHeading;
        return ParseNumbers(words, 3, 5, event, reason) && ParseOptions(words, 8, false, event, reason);
    }
    if (kind == "location")
    {
        event.kind = InputScriptEvent::kLocation;
        return ParseNumbers(words, 3, 5, event, reason) && ParseOptions(words, 8, false, event, reason);
    }
    if (kind == "location-error")
    {
        event.kind = InputScriptEvent::kLocationError;
        if (words.size() != 3)
        {
            reason = "location-error takes nothing more";
            return false;
        }
        return true;
    }
    if (kind == "keyboard")
    {
        if (words.size() < 4)
        {
            reason = "keyboard expects an action";
            return false;
        }
        const std::string_view action = words[3];
        if (action == "text")
        {
            event.kind = InputScriptEvent::kKeyboardText;
            // Everything after the one separator that follows "text", as typed.
            const size_t at = size_t(action.data() - line.data()) + action.size();
            // Only one separator is dropped, so further blanks belong to the text: in "frame 3
            // keyboard text  hi" the word "text" ends at offset 21 and the result is " hi". A line
            // that ends at "text", or one blank after it, gives an empty string.
            event.text = at < line.size() ? std::string(line.substr(at + 1)) : std::string();
            return true;
        }
        static const struct
        {
            const char* name;
            InputScriptEvent::Kind kind;
        } kActions[] = {
            {"return", InputScriptEvent::kKeyboardReturn},
            {"done", InputScriptEvent::kKeyboardDone},
            {"cancel", InputScriptEvent::kKeyboardCancel},
            {"dismiss", InputScriptEvent::kKeyboardDismiss},
        };
        for (const auto& entry : kActions)
        {
            if (action == entry.name)
            {
                // The count is tested only once the action is known, so a misspelt action is
                // reported as unknown rather than as having too many words.
                if (words.size() != 4)
                {
                    reason = "keyboard " + std::string(entry.name) + " takes nothing more";
                    return false;
                }
                event.kind = entry.kind;
                return true;
            }
        }
        reason = "unknown keyboard action '" + Echo(action) + "'";
        return false;
    }
    reason = "unknown event '" + Echo(kind) + "'";
    return false;
}
}

// Returns the number of refused lines. Line numbers start at 1 in each call, and a null source is
// named "input script" in the warnings.
int InputScript::Parse(const std::string& text, const char* source)
{
    const char* name = source != nullptr ? source : "input script";
    int refused = 0;
    int lineNumber = 0;
    size_t at = 0;
    std::vector<InputScriptEvent> parsed;
    while (at < text.size())
    {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + at, end - at);
        // Steps past the newline. A last line without one puts this beyond the text's size, which
        // ends the loop; a final newline does not produce an extra empty line.
        at = end + 1;
        ++lineNumber;
        // Lets files with CR LF line ends parse the same; otherwise the CR would stick to the last
        // word.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        std::string reason;
        if (line.size() > kMaxLineLength)
        {
            reason = "line longer than " + std::to_string(kMaxLineLength) + " bytes";
        }
        else if (line.find('\0') != std::string_view::npos)
        {
            reason = "line holds a NUL byte";
        }
        else
        {
            const Words words = SplitWords(line);
            // Blank and comment lines are skipped but still counted, so warnings match the numbers
            // an editor shows. The '#' must start the first word; later in a line it is an
            // ordinary word.
            if (words.empty() || words[0].front() == '#')
                continue;
            if (words[0] == "view")
            {
                double width, height;
                // The sizes are compared only after both words have parsed, since they are unset
                // before that. The last valid view line wins, also across several calls.
                if (words.size() == 3 && ParseWordNumber(words[1], width) && ParseWordNumber(words[2], height) && width >= 1.0 &&
                    height >= 1.0 && width <= 100000.0 && height <= 100000.0)
                {
                    m_HasViewSize = true;
                    m_ViewWidth = float(width);
                    m_ViewHeight = float(height);
                    continue;
                }
                reason = "view expects a width and a height of 1 to 100000";
            }
            else if (words[0] == "frame")
            {
                // A new event for each line, so values written before a failure vanish with the
                // refused line.
                InputScriptEvent event;
                event.line = lineNumber;
                if (ParseFrameLine(line, words, event, reason))
                {
                    parsed.push_back(std::move(event));
                    continue;
                }
            }
            else
            {
                reason = "unknown entry '" + Echo(words[0]) + "'";
            }
        }
        // Reached only by refused lines: every accepted or skipped one has continued above.
        ++refused;
        WarningString(Format("%s line %d: %s; line refused", name, lineNumber, reason.c_str()).c_str());
    }

    m_Events.insert(m_Events.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    // Sorted over old and new events together, since the feed stops at the first event of a later
    // frame. Stability keeps the written order within a frame: frames 5, 2, 5 become 2, 5, 5 with
    // the earlier line's 5 first, so a touch's began stays ahead of its ended.
    std::stable_sort(m_Events.begin(), m_Events.end(),
                     [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
    return refused;
}

// False means the file could not be taken at all, and the script is then unchanged. Refused lines
// still give true; their count goes to refusedLines, which may be null and is written only on
// success.
bool InputScript::ParseFile(const std::string& path, int* refusedLines)
{
    struct stat info;
    // Regular files only, because the size reported here decides how much is read.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        ErrorString(Format("Input script '%s' is not a readable file", path.c_str()).c_str());
        return false;
    }
    // Tested before the buffer is sized, so an oversized file costs no memory.
    if (size_t(info.st_size) > kMaxScriptBytes)
    {
        ErrorString(Format("Input script '%s' is larger than %zu bytes", path.c_str(), kMaxScriptBytes).c_str());
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        ErrorString(Format("Input script '%s' is not a readable file", path.c_str()).c_str());
        return false;
    }
    std::string text;
    text.resize(size_t(info.st_size));
    file.read(text.data(), std::streamsize(text.size()));
    // Cuts the buffer to what was really read, in case the file became shorter after the size was
    // taken; otherwise the tail would be NUL bytes.
    text.resize(size_t(file.gcount()));
    const int refused = Parse(text, path.c_str());
    if (refusedLines != nullptr)
        *refusedLines = refused;
    return true;
}

// Looks through all events and is false for an empty script. The feed uses it to switch on just
// the sensors the script feeds.
bool InputScript::Uses(InputScriptEvent::Kind kind) const
{
    return std::any_of(m_Events.begin(), m_Events.end(), [kind](const InputScriptEvent& event) { return event.kind == kind; });
}

// Needed before an object is reused for an unrelated script, since Parse keeps earlier events and
// the earlier view size.
void InputScript::Clear()
{
    m_Events.clear();
    m_HasViewSize = false;
    m_ViewWidth = 0.0f;
    m_ViewHeight = 0.0f;
}
