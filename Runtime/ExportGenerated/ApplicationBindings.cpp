#include "Runtime/ExportGenerated/ApplicationBindings.h"

#include "Runtime/Input/InputManager.h"

void Application_Quit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(true);
}

void Application_CancelQuit()
{
    if (InputManager* input = GetInputManagerPtr())
        input->SetShouldQuit(false);
}
