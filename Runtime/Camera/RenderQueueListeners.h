#pragma once

#include "Runtime/Camera/CameraManager.h"

struct RenderLoop;

// The camera manager's self-rendering objects (renderables) of a pass's queue range, called in
// queue order as a loop reaches their queues; none when the loop suppresses them or there is no
// camera manager.
class RenderQueueListeners
{
public:
    explicit RenderQueueListeners(const RenderLoop& context);
    // Every listener up to and including the queue.
    void CallUpTo(int queue);
    // The rest below the range's end.
    void CallRest();

private:
    const RenderLoop& m_Context;
    const CameraManager::RenderableMap& m_Map;
    CameraManager::RenderableMap::const_iterator m_Next;
};
