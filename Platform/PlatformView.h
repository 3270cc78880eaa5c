#pragma once

// Views and windows of the application: plain rectangles in a tree, with the geometry the shell
// sets (frame, bounds, centre, a rotation transform, content scale) and the flags it reads. There
// is no real drawing: a view that is made with a GL layer shows whatever GL renders into that
// layer's drawable; the other views (splash image, activity indicator) only keep their state so
// that a test or a tool can see it.

#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

#include <memory>
#include <string>
#include <vector>

class PlatformGLLayer;
class PlatformScreen;
class PlatformViewController;
class PlatformWindow;

// A 2D affine transform (x' = a x + c y + tx, y' = b x + d y + ty).
struct PlatformAffineTransform
{
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static PlatformAffineTransform Identity() { return PlatformAffineTransform(); }
    // A rotation by angle radians; exact for multiples of pi/2.
    static PlatformAffineTransform MakeRotation(float angle);
    bool IsIdentity() const { return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f; }
    // The rotation angle in radians, in (-pi, pi].
    float GetRotation() const;
};

enum PlatformAutoresizing
{
    kPlatformAutoresizingNone = 0,
    kPlatformAutoresizingFlexibleWidth = 2,
    kPlatformAutoresizingFlexibleHeight = 16,
};

class PlatformView
{
public:
    explicit PlatformView(const Rectf& frame);
    // Leaves its superview and lets go of its subviews (they are not owned).
    virtual ~PlatformView();
    PlatformView(const PlatformView&) = delete;
    PlatformView& operator=(const PlatformView&) = delete;

    // The frame is the bounds' size placed around the centre in the superview's coordinates (with
    // a quarter-turn transform, width and height swap); setting it resets the transform.
    Rectf GetFrame() const;
    void SetFrame(const Rectf& frame);
    const Rectf& GetBounds() const { return m_Bounds; }
    void SetBounds(const Rectf& bounds) { m_Bounds = bounds; }
    Vector2f GetCenter() const { return m_Center; }
    void SetCenter(const Vector2f& center) { m_Center = center; }
    const PlatformAffineTransform& GetTransform() const { return m_Transform; }
    void SetTransform(const PlatformAffineTransform& transform) { m_Transform = transform; }
    float GetContentScaleFactor() const { return m_ContentScaleFactor; }
    void SetContentScaleFactor(float scale) { m_ContentScaleFactor = scale > 0.0f ? scale : 1.0f; }

    int GetAutoresizingMask() const { return m_AutoresizingMask; }
    void SetAutoresizingMask(int mask) { m_AutoresizingMask = mask; }
    bool GetAutoresizesSubviews() const { return m_AutoresizesSubviews; }
    void SetAutoresizesSubviews(bool value) { m_AutoresizesSubviews = value; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouch; }
    void SetMultipleTouchEnabled(bool value) { m_MultipleTouch = value; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }
    void SetExclusiveTouch(bool value) { m_ExclusiveTouch = value; }

    PlatformView* GetSuperview() const { return m_Superview; }
    const std::vector<PlatformView*>& GetSubviews() const { return m_Subviews; }
    // Adds the view on top of the others, taking it from its old superview first.
    void AddSubview(PlatformView* view);
    void RemoveFromSuperview();
    void BringSubviewToFront(PlatformView* view);
    // The window at the root of the view's tree, or null.
    PlatformWindow* GetWindow();
    virtual bool IsWindow() const { return false; }

    virtual void LayoutSubviews() {}

    // The GL layer of a view made with one; null for other views.
    PlatformGLLayer* GetGLLayer() const { return m_GLLayer.get(); }

protected:
    PlatformView(const Rectf& frame, bool withGLLayer);

private:
    Rectf m_Bounds;
    Vector2f m_Center;
    PlatformAffineTransform m_Transform;
    float m_ContentScaleFactor = 1.0f;
    int m_AutoresizingMask = 0;
    bool m_AutoresizesSubviews = true;
    bool m_MultipleTouch = false;
    bool m_ExclusiveTouch = false;
    PlatformView* m_Superview = nullptr;
    std::vector<PlatformView*> m_Subviews;
    std::unique_ptr<PlatformGLLayer> m_GLLayer;
};

class PlatformWindow : public PlatformView
{
public:
    explicit PlatformWindow(const Rectf& frame);
    ~PlatformWindow() override;
    bool IsWindow() const override { return true; }

    PlatformScreen* GetScreen() const { return m_Screen; }
    void SetScreen(PlatformScreen* screen) { m_Screen = screen; }
    PlatformViewController* GetRootViewController() const { return m_RootViewController; }
    // Stores the controller (not owned) and puts its view into the window when it is not there yet.
    void SetRootViewController(PlatformViewController* controller);
    void MakeKeyAndVisible();
    bool IsVisible() const { return m_Visible; }
    bool IsKeyWindow() const { return GetKeyWindow() == this; }
    static PlatformWindow* GetKeyWindow();
    // Every window that exists, oldest first.
    static const std::vector<PlatformWindow*>& AllWindows();

private:
    PlatformScreen* m_Screen = nullptr;
    PlatformViewController* m_RootViewController = nullptr;
    bool m_Visible = false;
};

// An image file's identity and size, as far as a view that shows it needs to know (the pixels are
// not kept: nothing here draws them).
class PlatformImage
{
public:
    // A PNG file's header; null when the file is missing or is not a PNG.
    static std::shared_ptr<PlatformImage> LoadFromFile(const std::string& path);
    const std::string& GetPath() const { return m_Path; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    std::string m_Path;
    int m_Width = 0;
    int m_Height = 0;
};

class PlatformImageView : public PlatformView
{
public:
    explicit PlatformImageView(const Rectf& frame) : PlatformView(frame) {}
    const std::shared_ptr<PlatformImage>& GetImage() const { return m_Image; }
    void SetImage(std::shared_ptr<PlatformImage> image) { m_Image = std::move(image); }

private:
    std::shared_ptr<PlatformImage> m_Image;
};

class PlatformActivityIndicatorView : public PlatformView
{
public:
    explicit PlatformActivityIndicatorView(int style);
    int GetStyle() const { return m_Style; }
    void StartAnimating() { m_Animating = true; }
    void StopAnimating() { m_Animating = false; }
    bool IsAnimating() const { return m_Animating; }

private:
    int m_Style;
    bool m_Animating = false;
};
