#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Math/Color32.h"
#include "Runtime/Seams/Seam.h"

class BaseVideoTexture;

// A capture device as scripts list it.
struct WebCamDeviceEntryInfo
{
    std::string name;
    bool isFrontFacing = false;
};

// What a camera texture asks of its device: the device name (empty for the first device), the size
// and the frame rate. Takes effect at the next play.
struct WebCamRequest
{
    std::string device;
    int width = 0;
    int height = 0;
    float fps = 0.0f;
};

// Video and camera textures (the video player, movies and camera capture). Filled by the video
// services when they are built.
class VideoSeam
{
public:
    virtual ~VideoSeam() = default;

    virtual void UpdateVideoTextures() {}
    virtual void PauseVideoTextures() {}
    virtual void ReloadVideoTextures() {}

    // A script's full-screen movie: the path or URL as the script gave it, the background colour,
    // the control-mode index (0 full, 1 minimal, 2 none and a touch cancels, 3 none) and the
    // scaling-mode index (0 none, 1 aspect fit, 2 aspect fill, 3 fill). Ignored while a movie plays
    // and for an empty text. Always true. Without a movie player nothing plays.
    virtual bool PlayFullScreenMovie(const std::string& path, ColorRGBA32 background, int controlMode, int scalingMode) { return true; }

    // Camera textures (class 158, the shell's). The devices in the platform's order; false when the
    // platform has no video capture.
    virtual bool EnumerateWebCamDevices(std::vector<WebCamDeviceEntryInfo>& devices)
    {
        devices.clear();
        return false;
    }
    // The request of a camera texture; false, with the request untouched, for another texture.
    virtual bool GetWebCamRequest(const BaseVideoTexture& texture, WebCamRequest& request) { return false; }
    virtual bool SetWebCamRequest(BaseVideoTexture& texture, const WebCamRequest& request) { return false; }
    // Runs read while frames cannot be written into the texture's buffer.
    virtual void ReadWebCamFrame(BaseVideoTexture& texture, const std::function<void()>& read) { read(); }
};
