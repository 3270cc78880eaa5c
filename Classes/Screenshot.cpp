#include "Classes/Screenshot.h"

#include "Classes/DocumentsFile.h"

#include "Classes/Vezer/GlesHelper.h"
#include "Platform/DeviceInfo.h"
#include "Runtime/Camera/SuperSizeCapture.h"
#include "Runtime/Graphics/CameraRects.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/ImageFileCodecs.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/IMGUI/GUIEventDispatcher.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Thread.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
std::string g_PendingPath;
bool g_Pending = false;
int g_SuperSize = 0;

// Made once and never destroyed, so that no join is owed at process exit.
Thread& Writer()
{
    static Thread* writer = [] {
        Thread* t = new Thread;
        t->SetName("VezerScreenshot");
        return t;
    }();
    return *writer;
}

struct ScreenshotJob
{
    std::string path;
    int width;
    int height;
    std::vector<uint8_t> rgba; // bottom row first, as read back
};

void LogError(const char* message, int line) { LogString(message, 0, "", line, kLogError, 0); }

bool WritePng(const ScreenshotJob& job)
{
    // An RGB file: the read-back alpha is not part of the picture.
    ImageReference rgba;
    InitImageReference(rgba, job.width, job.height, job.width * 4, kTexFormatRGBA32, const_cast<uint8_t*>(job.rgba.data()));
    ImageBuffer rgb(job.width, job.height, kTexFormatRGB24);
    if (rgb.Pixels() == nullptr || !CopyImageConverted(rgb.Image(), rgba, 0))
        return false;
    // The encoder opens the path without following a link made after the request was checked.
    return EncodeImageToPNGFile(rgb.Image(), job.path);
}

void* WriterEntry(void* data)
{
    std::unique_ptr<ScreenshotJob> job(static_cast<ScreenshotJob*>(data));
    if (!WritePng(*job))
        LogError("Failed to store screen shot", __LINE__);
    return nullptr;
}
} // namespace

bool RequestScreenshot(const char* fileName, int superSize)
{
    std::string problem;
    const std::string path = DocumentsFilePath(fileName, problem);
    if (path.empty())
    {
        const std::string message = "Screenshot refused: " + problem;
        LogError(message.c_str(), __LINE__);
        return false;
    }
    g_PendingPath = path;
    g_Pending = true;
    g_SuperSize = superSize < 0 ? 0 : (superSize > 16 ? 16 : superSize);
    return true;
}

bool IsScreenshotPending() { return g_Pending; }
std::string GetPendingScreenshotPath() { return g_Pending ? g_PendingPath : std::string(); }
int GetScreenshotSuperSize() { return g_SuperSize; }

void CaptureScreenshotNow()
{
    if (!g_Pending)
        return;
    const Rectf window = CameraRects::GetWindowRect();
    const int x = int(window.x), y = int(window.y);
    const int w = int(window.width), h = int(window.height);
    const int s = g_SuperSize;

    std::unique_ptr<ScreenshotJob> job(new ScreenshotJob);
    bool read = w > 0 && h > 0;
    if (read && s < 2)
    {
        job->width = w;
        job->height = h;
        job->rgba.assign(size_t(w) * size_t(h) * 4u, 0);
        read = ReadbackBoundFramebuffer(x, y, w, h, job->rgba.data());
    }
    else if (read)
    {
        job->width = w * s;
        job->height = h * s;
        job->rgba.assign(size_t(job->width) * size_t(job->height) * 4u, 0);
        std::vector<uint8_t> tile(size_t(w) * size_t(h) * 4u);
        SuperSizeCapture capture;
        capture.Begin();
        for (int v = 0; v < s && read; ++v)
        {
            for (int u = 0; u < s && read; ++u)
            {
                // The cameras drew the tile over the presented frame: the immediate-mode GUI goes on
                // top again. (A plain capture reads the presented frame, which holds it already.)
                capture.RenderTile(u, v, s);
                RepaintGUI();
                read = ReadbackBoundFramebuffer(x, y, w, h, tile.data());
                // Tile pixel (j, i) is result pixel (j * s + u, i * s + v).
                for (int i = 0; i < h && read; ++i)
                    for (int j = 0; j < w; ++j)
                        std::memcpy(&job->rgba[(size_t(i * s + v) * size_t(job->width) + size_t(j * s + u)) * 4u],
                                    &tile[(size_t(i) * size_t(w) + size_t(j)) * 4u], 4);
            }
        }
        capture.End();
    }

    if (read)
    {
        job->path = g_PendingPath;
        Thread& writer = Writer();
        writer.Join(true);
        writer.Start(&WriterEntry, job.release(), 0, -1);
    }
    else
        LogError("Failed to capture screen shot", __LINE__);
    g_PendingPath.clear();
    g_Pending = false;
}

void WaitForScreenshotWriter() { Writer().Join(true); }
