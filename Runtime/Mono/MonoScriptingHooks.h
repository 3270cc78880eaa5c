#pragma once

// Connects the script host to the engine around it: the player's scripting hooks (mouse events to
// scripts, the runtime's shut-down), the component utilities' questions about script behaviours
// and script assets, the clone hook that gives a cloned behaviour its script before its data is
// read, the script execution order of the awake queue, and the loading thread's attach and detach.
// Once at start-up, before the engine starts (the player's engine hooks); idempotent.
void InstallScriptingHooks();
// Removes what InstallScriptingHooks installed.
void RemoveScriptingHooks();

// The script host's engine classes: MonoBehaviour (114), MonoScript (115) and MonoManager (116).
// Their registration calls come with the script host rather than with RegisterEngineClasses, so a
// program without the host keeps class 114 free; InstallScriptingHooks makes them, and so must any
// other program that runs scripts, before its class registration runs. Idempotent.
void RegisterScriptingClasses();
