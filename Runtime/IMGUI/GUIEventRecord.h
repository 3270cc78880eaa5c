#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Vector2.h"

// One GUI or input event: what the shell's touch-to-mouse code queues, what the dispatcher hands
// to every "OnGUI" and what the scripting API's Event reads and writes field by field (its
// bindings rely on the offsets asserted below). The command name is an owned copy; copying the
// record duplicates it. Main thread only.
struct GUIEventRecord
{
    enum Type
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kKeyDown = 4,
        kKeyUp = 5,
        kScrollWheel = 6,
        kRepaint = 7,
        kLayout = 8,
        kDragUpdated = 9,
        kDragPerform = 10,
        kIgnore = 11,
        kUsed = 12,
        kDragExited = 15,
    };
    // Modifier bit of the shift key.
    static constexpr int kShiftModifier = 1;

    int32_t type;
    Vector2f mousePosition;  // GUI pixels, y down; the clip stack rewrites it into local coordinates
    Vector2f delta;
    int32_t button;
    int32_t modifiers;
    float pressure;
    int32_t clickCount;
    uint16_t character;  // one UTF-16 code unit
    uint16_t keyCode;
    char* commandName;  // NUL-terminated, owned; null for none

    // Type 11, every other field 0, no command name.
    GUIEventRecord() : commandName(nullptr) { Init(); }
    GUIEventRecord(const GUIEventRecord& other);
    GUIEventRecord& operator=(const GUIEventRecord& other);
    ~GUIEventRecord();

    // Back to a fresh record, freeing the command name.
    void Init();
    // Frees the old copy and stores a copy of name (null: none).
    void SetCommandName(const char* name);
    const char* GetCommandName() const { return commandName != nullptr ? commandName : ""; }
};

static_assert(sizeof(GUIEventRecord) == 48, "the scripting API reads the event record field by field");
static_assert(offsetof(GUIEventRecord, type) == 0 && offsetof(GUIEventRecord, mousePosition) == 4 && offsetof(GUIEventRecord, delta) == 12 &&
                  offsetof(GUIEventRecord, button) == 20 && offsetof(GUIEventRecord, modifiers) == 24 &&
                  offsetof(GUIEventRecord, pressure) == 28 && offsetof(GUIEventRecord, clickCount) == 32 &&
                  offsetof(GUIEventRecord, character) == 36 && offsetof(GUIEventRecord, keyCode) == 38 &&
                  offsetof(GUIEventRecord, commandName) == 40,
              "the scripting API reads the event record field by field");
