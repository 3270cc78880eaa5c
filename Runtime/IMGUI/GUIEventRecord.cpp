/*
 * Event records copy like plain values although each owns a heap string, its command name.
 * Copying, assigning and SetCommandName all duplicate the string through CopyName, so each record
 * frees only its own buffer. The pointer must be null or owned before Init runs, because Init
 * frees it.
 */
#include "Runtime/IMGUI/GUIEventRecord.h"

#include <cstdlib>
#include <cstring>

namespace
{
char* CopyName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const size_t length = std::strlen(name);
    // One extra byte holds the terminator: "Copy" takes 5. If the allocation fails, the result is
    // null, which reads as no name.
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy != nullptr)
        std::memcpy(copy, name, length + 1);
    return copy;
}
} // namespace

GUIEventRecord::GUIEventRecord(const GUIEventRecord& other)
    : type(other.type)
    , mousePosition(other.mousePosition)
    , delta(other.delta)
    , button(other.button)
    , modifiers(other.modifiers)
    , pressure(other.pressure)
    , clickCount(other.clickCount)
    , character(other.character)
    , keyCode(other.keyCode)
    , commandName(CopyName(other.commandName))
{
}

GUIEventRecord& GUIEventRecord::operator=(const GUIEventRecord& other)
{
    if (this == &other)
        return *this;
    char* name = CopyName(other.commandName);
    std::free(commandName);
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    commandName = name;
    return *this;
}

GUIEventRecord::~GUIEventRecord() { std::free(commandName); }

void GUIEventRecord::Init()
{
    std::free(commandName);
    type = kIgnore;
    mousePosition = Vector2f(0.0f, 0.0f);
    delta = Vector2f(0.0f, 0.0f);
    button = 0;
    modifiers = 0;
    pressure = 0.0f;
    clickCount = 0;
    character = 0;
    keyCode = 0;
    commandName = nullptr;
}

void GUIEventRecord::SetCommandName(const char* name)
{
    // Copied before the free, so name may point into this record's current command name, as
    // GetCommandName returns it.
    char* copy = CopyName(name);
    std::free(commandName);
    commandName = copy;
}
