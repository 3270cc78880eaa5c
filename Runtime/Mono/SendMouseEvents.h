#pragma once

// The engine's script class SendMouseEvents: its static "DoSendMouseEvents" sends the OnMouse
// family of script messages. Invoked with (1 when the GUI holds the mouse, else 0; 1), exceptions
// discarded; nothing while no script image provides the method. Main thread, once per frame.
void SendMouseEventsToScripts(bool mouseUsedByGUI);
