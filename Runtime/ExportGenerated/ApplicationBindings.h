#pragma once

// The native side of VezerEngine.Application: the quit request is the input manager's quit flag.
void Application_Quit();
void Application_CancelQuit();
