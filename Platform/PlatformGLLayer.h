#pragma once

// The layer of a GL view: the drawable whose storage backs a colour renderbuffer, and that shows
// that renderbuffer when it is presented. On a headless screen the storage is an ordinary
// renderbuffer of the drawable's size and presenting counts the frame (and, when asked, keeps a
// copy of its pixels); on a windowed screen the layer also owns an X11 window of the drawable's
// size, and presenting copies the renderbuffer into that window (scaled to fill it) and swaps it.
// A window its user resized gives its screen that size (PlatformScreen::SetModeSize): the window
// is the screen's picture, so the drawables on it are to be laid out again at the new size.

#include <cstdint>
#include <memory>
#include <vector>

class EglContext;
class PlatformScreen;
class PlatformView;
class X11Window;

enum PlatformDrawableColorFormat
{
    kPlatformDrawableColorRGBA8 = 0,
    kPlatformDrawableColorRGB565 = 1,
};

class PlatformGLLayer
{
public:
    explicit PlatformGLLayer(PlatformView& view);
    // GL objects of the layer must have been let go (DetachRenderbuffer) while their context lived.
    ~PlatformGLLayer();
    PlatformGLLayer(const PlatformGLLayer&) = delete;
    PlatformGLLayer& operator=(const PlatformGLLayer&) = delete;

    PlatformView& GetView() const { return m_View; }
    // The screen the drawable shows on; the main screen until set.
    PlatformScreen* GetScreen() const;
    void SetScreen(PlatformScreen* screen) { m_Screen = screen; }

    bool IsOpaque() const { return m_Opaque; }
    void SetOpaque(bool opaque) { m_Opaque = opaque; }
    void SetDrawableProperties(bool retainedBacking, PlatformDrawableColorFormat format);
    bool GetRetainedBacking() const { return m_RetainedBacking; }
    PlatformDrawableColorFormat GetColorFormat() const { return m_ColorFormat; }

    // The view's bounds times its content scale factor, each rounded to the nearest pixel.
    void GetDrawablePixelSize(int& width, int& height) const;

    // Gives the renderbuffer bound to GL_RENDERBUFFER in the context (which must be current) the
    // drawable's storage: its pixel size and colour format. On a windowed screen the X11 window is
    // made or resized to that size and becomes the context's window. False when nothing was stored.
    bool StoreRenderbuffer(EglContext& context);
    // Takes the storage back from the stored renderbuffer (it keeps no pixels) and frees the
    // layer's own GL objects; the context must be current.
    void DetachRenderbuffer(EglContext& context);
    // Shows the renderbuffer bound to GL_RENDERBUFFER, which must be the stored one; the context
    // must be current. False when nothing was shown.
    bool PresentRenderbuffer(EglContext& context);

    uint32_t GetStoredRenderbuffer() const { return m_StoredRenderbuffer; }
    int GetStoredWidth() const { return m_StoredWidth; }
    int GetStoredHeight() const { return m_StoredHeight; }
    int GetPresentCount() const { return m_PresentCount; }

    // When set, each present also reads the presented pixels back (8-bit RGBA, bottom row first):
    // the frame a user would have seen, for tests and tools. Costs a readback a frame.
    void SetKeepsPresentedPixels(bool keep) { m_KeepPresentedPixels = keep; }
    const std::vector<uint8_t>& GetPresentedPixels() const { return m_PresentedPixels; }
    int GetPresentedWidth() const { return m_PresentedWidth; }
    int GetPresentedHeight() const { return m_PresentedHeight; }

    X11Window* GetX11Window() const { return m_Window.get(); }

private:
    bool ShowInWindow(EglContext& context, uint32_t readFramebuffer);
    void FollowWindowSize();

    PlatformView& m_View;
    PlatformScreen* m_Screen = nullptr;
    bool m_Opaque = false;
    bool m_RetainedBacking = false;
    PlatformDrawableColorFormat m_ColorFormat = kPlatformDrawableColorRGBA8;

    uint32_t m_StoredRenderbuffer = 0;
    int m_StoredWidth = 0;
    int m_StoredHeight = 0;
    EglContext* m_StoredContext = nullptr;
    // A framebuffer of the layer's own that reads the stored renderbuffer (readback, window copy),
    // and the texture the 1.1 path copies through.
    uint32_t m_ReadFramebuffer = 0;
    uint32_t m_CopyTexture = 0;

    int m_PresentCount = 0;
    bool m_KeepPresentedPixels = false;
    std::vector<uint8_t> m_PresentedPixels;
    int m_PresentedWidth = 0;
    int m_PresentedHeight = 0;

    std::unique_ptr<X11Window> m_Window;
};
