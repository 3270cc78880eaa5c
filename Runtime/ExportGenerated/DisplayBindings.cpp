#include "Runtime/ExportGenerated/DisplayBindings.h"

#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedExceptionLog.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ScriptingMethodRegistry.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"

void Display_GetSystemExtImpl(void* nativeDisplay, int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (ApplicationShell* shell = GetApplicationShell())
        shell->GetDisplaySystemSize(nativeDisplay, *width, *height);
}

void Display_GetRenderingExtImpl(void* nativeDisplay, int* width, int* height) { Display_GetSystemExtImpl(nativeDisplay, width, height); }

void Display_GetRenderingBuffersImpl(void* nativeDisplay, ScriptingRenderBuffer* color, ScriptingRenderBuffer* depth)
{
    color->bufferHandle = nullptr;
    depth->bufferHandle = nullptr;
    if (ApplicationShell* shell = GetApplicationShell())
        shell->GetDisplayRenderingBuffers(nativeDisplay, color->bufferHandle, depth->bufferHandle);
}

void Display_SetRenderingResolutionImpl(void* nativeDisplay, int width, int height)
{
    if (ApplicationShell* shell = GetApplicationShell())
        shell->SetDisplayRenderingResolution(nativeDisplay, width, height);
}

bool RecreateScriptDisplays(void* const* screens, int count)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return false;
    ScriptingMethod* method = manager->GetMethodRegistry().FindScriptMethodByNames("VezerEngine", "Display", "RecreateDisplays", 0);
    if (method == nullptr)
        return false;
    MonoArray* handles = NewManagedArray(mono_get_intptr_class(), count > 0 ? count : 0);
    if (handles == nullptr)
        return false;
    for (int i = 0; i < count; ++i)
        *ManagedArrayElement<void*>(handles, i) = screens[i];
    InvocationArgumentList arguments;
    arguments.AddArray(handles);
    MonoObject* exception = nullptr;
    ScriptingMethodInvoke(method, nullptr, arguments, &exception);
    if (exception != nullptr)
        LogManagedException(exception, 0);
    return exception == nullptr;
}

namespace
{
const InternalCallEntry kDisplayCallEntries[] = {
    // VezerEngine.Display
    {"VezerEngine.Display::GetSystemExtImpl", VEZER_ICALL(Display_GetSystemExtImpl)},
    {"VezerEngine.Display::GetRenderingExtImpl", VEZER_ICALL(Display_GetRenderingExtImpl)},
    {"VezerEngine.Display::GetRenderingBuffersImpl", VEZER_ICALL(Display_GetRenderingBuffersImpl)},
    {"VezerEngine.Display::SetRenderingResolutionImpl", VEZER_ICALL(Display_SetRenderingResolutionImpl)},
};
} // namespace

const InternalCallTable kDisplayInternalCalls = kDisplayCallEntries;
