#pragma once

// The native half of VezerTests.GUIPass: a GUI pass's clip stack and OnGUI state begun and ended
// around managed GUI code, for one of two object states whose control IDs persist between passes.
// Needs the IMGUI state.

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/IMGUI/IMGUIState.h"
#include "Runtime/IMGUI/ObjectGUIState.h"

namespace GUIPassNatives
{
inline ObjectGUIState& ObjectState(int index)
{
    static ObjectGUIState states[2];
    return states[index & 1];
}

inline void BeginNative(int objectState)
{
    IMGUIState& state = GetIMGUIState();
    GUIClipBeginOnGUI(state.clipState, state.GetCurrentEvent());
    IMGUIStateBeginOnGUI(state, ObjectState(objectState));
}

inline void EndNative()
{
    IMGUIState& state = GetIMGUIState();
    IMGUIStateEndOnGUI(state);
    GUIClipReset(state.clipState);
}

// Registers the two calls once.
inline void Register()
{
    static const InternalCallEntry kCalls[] = {
        {"VezerTests.GUIPass::BeginNative", VEZER_ICALL(BeginNative)},
        {"VezerTests.GUIPass::EndNative", VEZER_ICALL(EndNative)},
    };
    static const bool registered = [] {
        RegisterInternalCallTable(kCalls);
        return true;
    }();
    (void)registered;
}
} // namespace GUIPassNatives
