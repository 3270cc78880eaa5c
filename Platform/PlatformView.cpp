/*
 * Keeps the tree of views, their geometry, the list of windows and the key window. A view stores
 * only bounds, centre and transform; the frame is worked out from them on reading and split into
 * them on setting. Tree links are raw pointers in both directions, so AddSubview,
 * RemoveFromSuperview and the destructor change both ends together. Windows enter the shared list
 * when constructed and leave it when destroyed. Images are read only as far as the size in their
 * PNG header.
 */
#include "Platform/PlatformView.h"

#include "Platform/PlatformGLLayer.h"
#include "Platform/PlatformViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace
{
// Not owned; the window's destructor clears it, so it never outlives the window it names.
PlatformWindow* g_KeyWindow = nullptr;

std::vector<PlatformWindow*>& WindowList()
{
    // Built at the first call, so a window made during static initialisation elsewhere still finds
    // a list to join.
    static std::vector<PlatformWindow*> windows;
    return windows;
}

// Exact comparison works because MakeRotation snaps tiny values to zero; a matrix filled in by
// hand with 1e-8 would not count as a quarter turn.
bool IsQuarterTurn(const PlatformAffineTransform& t) { return t.a == 0.0f && t.d == 0.0f; }
} // namespace

PlatformAffineTransform PlatformAffineTransform::MakeRotation(float angle)
{
    PlatformAffineTransform t;
    float s = std::sin(angle);
    float c = std::cos(angle);
    // Snap the quarter turns: views rotated by them must keep exact sizes.
    const float eps = 1e-6f;
    // For pi/2 as a float, the cosine comes out near -4e-8 rather than 0. Snapped, a and d are
    // exactly 0 and b is 1, which is what IsQuarterTurn tests.
    if (std::fabs(s) < eps)
        s = 0.0f;
    if (std::fabs(c) < eps)
        c = 0.0f;
    if (std::fabs(std::fabs(s) - 1.0f) < eps)
        s = s > 0.0f ? 1.0f : -1.0f;
    if (std::fabs(std::fabs(c) - 1.0f) < eps)
        c = c > 0.0f ? 1.0f : -1.0f;
    t.a = c;
    t.b = s;
    t.c = -s;
    t.d = c;
    return t;
}

// Uses only the first column, so it gives the angle back for a rotation. A half turn has b snapped
// to +0, so it reads as pi and not -pi.
float PlatformAffineTransform::GetRotation() const { return std::atan2(b, a); }

PlatformView::PlatformView(const Rectf& frame) : PlatformView(frame, false) {}

PlatformView::PlatformView(const Rectf& frame, bool withGLLayer)
{
    // Set before the layer is made, so the layer's constructor receives a view that already has
    // its size.
    SetFrame(frame);
    if (withGLLayer)
        m_GLLayer.reset(new PlatformGLLayer(*this));
}

PlatformView::~PlatformView()
{
    // Unlinks both ways: the superview must not keep a pointer to this view, and children that
    // live on must not point back to it.
    RemoveFromSuperview();
    for (PlatformView* child : m_Subviews)
        child->m_Superview = nullptr;
    m_Subviews.clear();
}

Rectf PlatformView::GetFrame() const
{
    float w = m_Bounds.width;
    float h = m_Bounds.height;
    // With bounds 320 x 480 centred at (160, 240), a quarter turn gives the frame (-80, 80, 480,
    // 320). For other angles the size stays unrotated.
    if (IsQuarterTurn(m_Transform))
        std::swap(w, h);
    return Rectf(m_Center.x - w * 0.5f, m_Center.y - h * 0.5f, w, h);
}

void PlatformView::SetFrame(const Rectf& frame)
{
    // Without this reset, a view still turned by a quarter would report width and height swapped
    // from the frame just set.
    m_Transform = PlatformAffineTransform::Identity();
    m_Bounds = Rectf(0.0f, 0.0f, frame.width, frame.height);
    m_Center = Vector2f(frame.x + frame.width * 0.5f, frame.y + frame.height * 0.5f);
}

void PlatformView::AddSubview(PlatformView* view)
{
    if (view == nullptr || view == this)
        return;
    // A view that is already a child here is taken out and added again, so it moves to the top and
    // is never listed twice.
    view->RemoveFromSuperview();
    m_Subviews.push_back(view);
    view->m_Superview = this;
}

void PlatformView::RemoveFromSuperview()
{
    if (m_Superview == nullptr)
        return;
    std::vector<PlatformView*>& siblings = m_Superview->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Superview = nullptr;
}

void PlatformView::BringSubviewToFront(PlatformView* view)
{
    auto it = std::find(m_Subviews.begin(), m_Subviews.end(), view);
    if (it == m_Subviews.end())
        return;
    m_Subviews.erase(it);
    m_Subviews.push_back(view);
}

PlatformWindow* PlatformView::GetWindow()
{
    PlatformView* view = this;
    while (view->m_Superview != nullptr)
        view = view->m_Superview;
    return view->IsWindow() ? static_cast<PlatformWindow*>(view) : nullptr;
}

PlatformWindow::PlatformWindow(const Rectf& frame) : PlatformView(frame) { WindowList().push_back(this); }

PlatformWindow::~PlatformWindow()
{
    if (g_KeyWindow == this)
        g_KeyWindow = nullptr;
    std::vector<PlatformWindow*>& windows = WindowList();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void PlatformWindow::SetRootViewController(PlatformViewController* controller)
{
    m_RootViewController = controller;
    if (controller == nullptr || controller->GetView() == nullptr)
        return;
    PlatformView* view = controller->GetView();
    if (view->GetSuperview() != this)
        AddSubview(view);
}

void PlatformWindow::MakeKeyAndVisible()
{
    m_Visible = true;
    // The former key window stops being key, since IsKeyWindow compares with this pointer, but it
    // stays visible.
    g_KeyWindow = this;
}

PlatformWindow* PlatformWindow::GetKeyWindow() { return g_KeyWindow; }

const std::vector<PlatformWindow*>& PlatformWindow::AllWindows() { return WindowList(); }

std::shared_ptr<PlatformImage> PlatformImage::LoadFromFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width and height (big-endian).
    uint8_t header[24] = {};
    const size_t got = std::fread(header, 1, sizeof(header), file);
    std::fclose(file);
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A file shorter than 24 bytes is refused here too, so the size fields are read only when all
    // their bytes came from the file.
    if (got != sizeof(header) || !std::equal(kSignature, kSignature + 8, header) || header[12] != 'I' ||
        header[13] != 'H' || header[14] != 'D' || header[15] != 'R')
        return nullptr;
    // Each byte is widened to unsigned before its shift, so a high top byte does not shift into a
    // sign bit. Bytes 00 00 01 40 give 320.
    auto readBig = [&](int at) {
        return int(uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
                   uint32_t(header[at + 3]));
    };
    auto image = std::make_shared<PlatformImage>();
    image->m_Path = path;
    image->m_Width = readBig(16);
    image->m_Height = readBig(20);
    return image;
}

PlatformActivityIndicatorView::PlatformActivityIndicatorView(int style)
    // The large style (0) is 37 points square, the small ones 20.
    : PlatformView(style == 0 ? Rectf(0, 0, 37, 37) : Rectf(0, 0, 20, 20)), m_Style(style)
{
}
