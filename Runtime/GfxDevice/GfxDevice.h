#pragma once

// The abstract graphics device through which the engine draws. Exactly one device exists while the
// player runs; the shell makes it at start-up for the API its rendering surface was created with
// and installs it with SetGfxDevice; everything reaches it through GetGfxDevice. Main thread only.
class GfxDevice
{
public:
    virtual ~GfxDevice() = default;

    // Frames ------------------------------------------------------------------------------------
    // True when a frame is presented right after it is drawn (both GLES devices).
    virtual bool PresentsImmediately() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    bool IsInsideFrame() const { return m_InsideFrame; }
    // False while the device cannot draw (a lost context); HandleInvalidState then tries to recover
    // and answers whether drawing may go on.
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    // Waits until all submitted GPU work is done.
    virtual void FinishRendering() = 0;
    // Forgets every cached API state, so the next setter re-applies it.
    virtual void InvalidateState() = 0;

    // Frame statistics --------------------------------------------------------------------------
    virtual void ResetFrameStats() {}
    virtual void BeginFrameStats() {}
    virtual void EndFrameStats() {}

protected:
    bool m_InsideFrame = false;
};

// The device; null before one is made and after it is destroyed.
GfxDevice* GetGfxDevicePtr();
// The device (one must exist).
GfxDevice& GetGfxDevice();
bool IsGfxDevice();
// Installs the device (null: none). The caller keeps ownership.
void SetGfxDevice(GfxDevice* device);
