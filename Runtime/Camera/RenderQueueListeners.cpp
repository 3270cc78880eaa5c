/*
 * Moves one cursor forward through the camera manager's queue-ordered map, so a pass calls each
 * renderable at most once.
 */
#include "Runtime/Camera/RenderQueueListeners.h"

#include "Runtime/Camera/RenderLoop.h"

namespace
{
const CameraManager::RenderableMap& RenderablesOfTheManager()
{
    // Gives the reference member a map to bind to without a manager; its walk ends at once.
    static const CameraManager::RenderableMap kNone;
    CameraManager* manager = GetCameraManagerPtr();
    return manager != nullptr ? manager->GetRenderables() : kNone;
}
} // namespace

RenderQueueListeners::RenderQueueListeners(const RenderLoop& context)
    : m_Context(context), m_Map(RenderablesOfTheManager()), m_Next(m_Map.lower_bound(context.queueStart))
{
}

void RenderQueueListeners::CallUpTo(int queue)
{
    if (m_Context.dontRenderRenderables)
        return;
    while (m_Next != m_Map.end() && m_Next->first <= queue)
    {
        // Advanced before the call: a renderable may render a camera, which walks the map again.
        Renderable* renderable = m_Next->second;
        ++m_Next;
        renderable->RenderRenderable(m_Context.hasReplacementShader);
    }
}

// The range's end is exclusive: with queueEnd 2501, queue 2500 is the last one called.
void RenderQueueListeners::CallRest() { CallUpTo(m_Context.queueEnd - 1); }
