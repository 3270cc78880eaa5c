/*
 * Lets scripts create a camera texture, choose its device, size and frame rate, control playback
 * and read its pixels. Wrappers are turned into engine textures by RequireCamera, which raises for
 * anything that is not a camera texture. Settings live in a request kept by the application shell:
 * setters fetch it, change one field and send it back. Pixel reads run as a callback inside
 * ReadWebCamFrame, and go through ReadFrame, which converts the buffer's byte order to RGBA.
 * Without a shell there are no devices and settings are not kept.
 */
#include "Runtime/ExportGenerated/WebCamTextureBindings.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/ExportGenerated/InternalCalls.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Color32.h"
#include "Runtime/Misc/ApplicationShell.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/ManagedStrings.h"
#include "Runtime/Scripting/ManagedWrappers.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Scripting/ScriptingTypeRegistry.h"
#include "Runtime/Scripting/WellKnownScriptClasses.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Used both to create the texture and to check wrappers, so the casts to BaseVideoTexture rest on
// it.
constexpr int kClassWebCamTextureID = 158;

// The shell's camera textures; without a shell there are no devices and no requests, and frames
// are read at once.
bool SetWebCamRequest(BaseVideoTexture& texture, const WebCamRequest& request)
{
    ApplicationShell* shell = GetApplicationShell();
    // Without a shell the request is dropped and the result is false.
    return shell != nullptr && shell->SetWebCamRequest(texture, request);
}

void ReadWebCamFrame(BaseVideoTexture& texture, const std::function<void()>& read)
{
    // Callers pass lambdas that capture their locals by reference and use the results straight
    // afterwards, so read has to have run by the time this returns.
    if (ApplicationShell* shell = GetApplicationShell())
        shell->ReadWebCamFrame(texture, read);
    else
        read();
}

// The managed CameraDeviceInfo: the name, then the flags word (bit 0 front facing).
struct ManagedCameraDeviceInfo
{
    // Array elements are written through this struct, so its field order and sizes must match the
    // managed type's. A change on one side needs the same change on the other.
    MonoString* name;
    int32_t flags;
};

// The camera texture a wrapper stands for; null (NullReferenceException raised) for null, a
// destroyed texture and an object of another class.
BaseVideoTexture* RequireCamera(MonoObject* self)
{
    Object* object = ManagedWrapperToObject(self);
    // The class test is what makes the cast below valid: a wrapper can stand for any engine
    // object, not just a camera texture.
    if (object == nullptr || !object->IsDerivedFrom(kClassWebCamTextureID))
    {
        RaiseEmptyNullReferenceException();
        return nullptr;
    }
    return static_cast<BaseVideoTexture*>(object);
}

WebCamRequest RequestOf(const BaseVideoTexture& texture)
{
    // Without a shell the caller gets a default-constructed request, so the getters still have
    // values to return.
    WebCamRequest request;
    if (ApplicationShell* shell = GetApplicationShell())
        shell->GetWebCamRequest(texture, request);
    return request;
}

MonoClass* ColorClass(bool bytes)
{
    ScriptingManager* manager = GetScriptingManager();
    if (manager == nullptr)
        return nullptr;
    // True picks the class with four byte channels, used by GetPixels32; false picks the float
    // one, used by GetPixels.
    return bytes ? manager->GetWellKnownClasses().color32 : manager->GetWellKnownClasses().color;
}

// The devices as scripts list them; logs when the platform has no video capture.
std::vector<WebCamDeviceEntryInfo> ListDevices()
{
    std::vector<WebCamDeviceEntryInfo> devices;
    ApplicationShell* shell = GetApplicationShell();
    if (shell == nullptr || !shell->EnumerateWebCamDevices(devices))
    {
        // A failed enumeration may have added some entries already. Clearing them means callers
        // get either a full list or an empty one. A successful call that finds no camera also
        // gives an empty list, but logs nothing.
        devices.clear();
        ErrorString("Video Capture is not available on this device. Make sure you are running iOS 4.0 or newer");
    }
    return devices;
}

// One pixel of the frame buffer as 4-byte RGBA, for the buffer formats the video textures use.
ColorRGBA32 FramePixel(uint32_t word, int format)
{
    uint8_t bytes[4];
    // Copying to bytes gives them in memory order, so the indices below are positions in the
    // buffer and don't depend on the processor's byte order.
    std::memcpy(bytes, &word, 4);
    switch (format)
    {
        case kTexFormatBGRA32:
            // Blue comes first in memory: bytes 10, 20, 30, 255 become r = 30, g = 20, b = 10, a =
            // 255.
            return ColorRGBA32(bytes[2], bytes[1], bytes[0], bytes[3]);
        case kTexFormatARGB32:
            // Alpha comes first in memory: bytes 255, 30, 20, 10 give that same colour.
            return ColorRGBA32(bytes[1], bytes[2], bytes[3], bytes[0]);
        default:
            // Any other format is taken to be in RGBA order already.
            return ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
}

// Maps 0 to 0.0 and 255 to exactly 1.0; 128 becomes about 0.502.
ColorRGBAf ToFloat(ColorRGBA32 c) { return ColorRGBAf(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

// Scripts read only while the camera plays and keeps readable frames.
bool CanReadPixels(BaseVideoTexture& texture)
{
    // Tested before readability, so a stopped texture that is also non-readable logs only the
    // message about not running.
    if (!texture.IsPlaying())
    {
        ErrorString("Cannot get pixels when webcam is not running");
        return false;
    }
    if (!texture.IsReadable())
    {
        ErrorString("Cannot get pixels when webcam is non-readable");
        return false;
    }
    return true;
}

// The frame's pixel at (x, y); x and y are inside the frame.
ColorRGBA32 ReadFrame(BaseVideoTexture& texture, int x, int y)
{
    const uint32_t* frame = texture.GetFrameBuffer();
    // No frame has arrived yet, so the pixel reads as transparent black.
    if (frame == nullptr)
        return ColorRGBA32(0, 0, 0, 0);
    // Rows are a buffer width apart, which can be more than the video's width. With a 1024-wide
    // buffer holding 640-wide video, pixel (3, 2) is at 2 * 1024 + 3 = 2051; stepping by 640 would
    // land in the wrong row.
    return FramePixel(frame[size_t(y) * size_t(texture.GetBufferWidth()) + size_t(x)], texture.GetBufferFormat());
}

// Width and height of the frame scripts can read: the video's size, within the buffer.
int FrameWidth(BaseVideoTexture& texture)
{
    // A 640-wide video in a 512-wide buffer gives 512, so a read can't run over into the next row.
    // With no frame the width is 0, and the bounds tests in GetPixel and GetPixels then turn down
    // every pixel.
    return texture.GetFrameBuffer() != nullptr ? std::min(texture.GetDataWidth(), texture.GetBufferWidth()) : 0;
}
int FrameHeight(BaseVideoTexture& texture)
{
    return texture.GetFrameBuffer() != nullptr ? std::min(texture.GetDataHeight(), texture.GetBufferHeight()) : 0;
}
} // namespace

void WebCamTexture_Internal_CreateWebCamTexture(MonoObject* self, MonoString* device, int requestedWidth, int requestedHeight,
                                                int maxFramerate)
{
    Object* object = CreateObjectOfClass(kClassWebCamTextureID, 0, kMemTexture, kCreateObjectDefault);
    // Nothing has been linked yet, so the managed object is left without an engine texture.
    if (object == nullptr)
    {
        RaiseVezerException("Camera textures are not available in this player.");
        return;
    }
    object->Reset();
    // Linked before the awake call, so the texture already has its managed object when it wakes.
    if (self != nullptr)
        LinkManagedWrapper(self, object);
    object->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    auto* texture = static_cast<BaseVideoTexture*>(object);
    WebCamRequest request;
    request.fps = float(maxFramerate);
    request.width = requestedWidth;
    request.height = requestedHeight;
    // An empty name is kept as it is; get_deviceName then answers with the first listed device.
    request.device = ManagedStringToStdString(device);
    // Sent last, after the texture is reset and awake and with all four settings filled in.
    SetWebCamRequest(*texture, request);
}

void WebCamTexture_INTERNAL_CALL_Play(MonoObject* self)
{
    if (BaseVideoTexture* texture = RequireCamera(self))
        texture->Play();
}

void WebCamTexture_INTERNAL_CALL_Pause(MonoObject* self)
{
    if (BaseVideoTexture* texture = RequireCamera(self))
        texture->Pause();
}

void WebCamTexture_INTERNAL_CALL_Stop(MonoObject* self)
{
    if (BaseVideoTexture* texture = RequireCamera(self))
        texture->Stop();
}

ManagedBoolean WebCamTexture_get_isPlaying(MonoObject* self)
{
    BaseVideoTexture* texture = RequireCamera(self);
    return texture != nullptr && texture->IsPlaying();
}

MonoString* WebCamTexture_get_deviceName(MonoObject* self)
{
    BaseVideoTexture* texture = RequireCamera(self);
    if (texture == nullptr)
        return nullptr;
    const WebCamRequest request = RequestOf(*texture);
    // An empty name means no device was chosen, so the first one listed is reported instead.
    if (!request.device.empty())
        return NewManagedStringFromStdString(request.device);
    const std::vector<WebCamDeviceEntryInfo> devices = ListDevices();
    // With no devices the script gets this fixed text, not null, so a returned name does not prove
    // that a camera exists.
    return NewManagedStringFromStdString(devices.empty() ? std::string("no camera available.") : devices[0].name);
}

void WebCamTexture_set_deviceName(MonoObject* self, MonoString* name)
{
    if (BaseVideoTexture* texture = RequireCamera(self))
    {
        // Starting from the current request keeps the size and frame rate; a fresh one would put
        // them back to defaults. The other setters work the same way.
        WebCamRequest request = RequestOf(*texture);
        request.device = ManagedStringToStdString(name);
        SetWebCamRequest(*texture, request);
    }
}

float WebCamTexture_get_requestedFPS(MonoObject* self)
{
    BaseVideoTexture* texture = RequireCamera(self);
    return texture != nullptr ? RequestOf(*texture).fps : 0.0f;
}

void WebCamTexture_set_requestedFPS(MonoObject* self, float fps)
{
    if (BaseVideoTexture* texture = RequireCamera(self))
    {
        WebCamRequest request = RequestOf(*texture);
        request.fps = fps;
        SetWebCamRequest(*texture, request);
    }
}

int WebCamTexture_get_requestedWidth(MonoObject* self)
{
    BaseVideoTexture* texture = RequireCamera(self);
    // This is the size asked for. The video's own size can differ, and the pixel functions go by
    // that one.
    return texture != nullptr ? RequestOf(*texture).width : 0;
}

void WebCamTexture_set_requestedWidth(MonoObject* self, int width)
{
    if (BaseVideoTexture* texture = RequireCamera(self))
    {
        WebCamRequest request = RequestOf(*texture);
        request.width = width;
        SetWebCamRequest(*texture, request);
    }
}

int WebCamTexture_get_requestedHeight(MonoObject* self)
{
    BaseVideoTexture* texture = RequireCamera(self);
    return texture != nullptr ? RequestOf(*texture).height : 0;
}

void WebCamTexture_set_requestedHeight(MonoObject* self, int height)
{
    if (BaseVideoTexture* texture = RequireCamera(self))
    {
        WebCamRequest request = RequestOf(*texture);
        request.height = height;
        SetWebCamRequest(*texture, request);
    }
}

ManagedBoolean WebCamTexture_get_isReadable(MonoObject* self)
{
    BaseVideoTexture* texture = RequireCamera(self);
    return texture != nullptr && texture->IsReadable();
}

void WebCamTexture_MarkNonReadable(MonoObject* self)
{
    // Afterwards GetPixel and GetPixels log an error instead of reading, and no script call here
    // turns readability back on.
    if (BaseVideoTexture* texture = RequireCamera(self))
        texture->SetReadable(false);
}

MonoArray* WebCamTexture_get_devices()
{
    ScriptingManager* manager = GetScriptingManager();
    MonoClass* klass = manager != nullptr ? manager->GetTypeRegistry().FindScriptClassByNames("VezerEngine", "CameraDeviceInfo") : nullptr;
    // Checked before the devices are listed, so a missing managed class does not also log a
    // capture error.
    if (klass == nullptr)
        return nullptr;
    const std::vector<WebCamDeviceEntryInfo> devices = ListDevices();
    // With no devices scripts get an array of length 0, which they can loop over without a null
    // test.
    MonoArray* array = NewManagedArray(klass, int(devices.size()));
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < devices.size(); ++i)
    {
        auto* element = ManagedArrayElement<ManagedCameraDeviceInfo>(array, int(i));
        // The element lies in the managed heap, so the string reference goes in through the
        // collector's write barrier. A plain assignment could leave a generational collector
        // unaware of it. The flags word is no reference and needs no barrier.
        mono_gc_wbarrier_generic_store(&element->name, reinterpret_cast<MonoObject*>(NewManagedStringFromStdString(devices[i].name)));
        element->flags = devices[i].isFrontFacing ? 1 : 0;
    }
    return array;
}

ColorRGBAf WebCamTexture_GetPixel(MonoObject* self, int x, int y)
{
    BaseVideoTexture* texture = RequireCamera(self);
    if (texture == nullptr || !CanReadPixels(*texture))
        return ColorRGBAf(0, 0, 0, 0);
    // Limits come from the readable frame, not the requested size, and are 0 when there is no
    // frame.
    const int width = FrameWidth(*texture);
    const int height = FrameHeight(*texture);
    // Coordinates outside the frame read nothing.
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        ErrorString(Format("GetPixel: (%d, %d) is outside the camera frame of %d x %d pixels", x, y, width, height).c_str());
        return ColorRGBAf(0, 0, 0, 0);
    }
    // Starts as transparent black and is filled by the callback; the conversion to float waits
    // until the frame has been let go.
    ColorRGBA32 pixel(0, 0, 0, 0);
    ReadWebCamFrame(*texture, [&] { pixel = ReadFrame(*texture, x, y); });
    return ToFloat(pixel);
}

MonoArray* WebCamTexture_GetPixels(MonoObject* self, int x, int y, int blockWidth, int blockHeight)
{
    BaseVideoTexture* texture = RequireCamera(self);
    if (texture == nullptr)
        return nullptr;
    // The result is sized from the block, so the block is checked before anything is allocated.
    const int64_t count = int64_t(blockWidth) * int64_t(blockHeight);
    if (blockWidth < 0 || blockHeight < 0 || count * int64_t(sizeof(ColorRGBAf)) > INT_MAX)
    {
        RaiseArgumentException("GetPixels: a block of %d x %d pixels can not be read", blockWidth, blockHeight);
        return nullptr;
    }
    MonoArray* result = NewManagedArray(ColorClass(false), int(count));
    // From here on a refused read returns the full-size array, not null, so a script that indexes
    // the result still finds the length it asked for. A block with no pixels skips the playing
    // test and logs nothing.
    if (result == nullptr || count == 0 || !CanReadPixels(*texture))
        return result;
    const int width = FrameWidth(*texture);
    const int height = FrameHeight(*texture);
    // The sums are made in 64 bits: x = 2147483647 with a width of 1 would wrap to a negative int
    // and pass the test. A block that sticks out is refused whole, not cropped.
    if (x < 0 || y < 0 || int64_t(x) + blockWidth > width || int64_t(y) + blockHeight > height)
    {
        ErrorString("Texture rectangle is out of bounds");
        return result;
    }
    ColorRGBAf* out = ManagedArrayElement<ColorRGBAf>(result, 0);
    ReadWebCamFrame(*texture, [&] {
        // The result is packed to the block's width while the source steps through the frame. For
        // a block 2 wide at (5, 7), element 1 * 2 + 1 = 3 comes from frame pixel (6, 8).
        for (int row = 0; row < blockHeight; ++row)
            for (int column = 0; column < blockWidth; ++column)
                out[size_t(row) * size_t(blockWidth) + size_t(column)] = ToFloat(ReadFrame(*texture, x + column, y + row));
    });
    return result;
}

MonoArray* WebCamTexture_GetPixels32(MonoObject* self, MonoArray* colors)
{
    BaseVideoTexture* texture = RequireCamera(self);
    if (texture == nullptr)
        return nullptr;
    // The array is sized by the video, not by the part the buffer holds, so its layout stays width
    // by height even when fewer pixels can be copied.
    const int width = texture->GetDataWidth();
    const int height = texture->GetDataHeight();
    const int64_t count = int64_t(width) * int64_t(height);
    if (colors != nullptr)
    {
        const int length = ManagedArrayLength(colors);
        // A caller's array must fit exactly; a longer one is refused too, since scripts index it
        // as width by height.
        if (length != count)
        {
            ErrorString(Format("Input color array length needs to match width * height, but %d != %d * %d", length, width, height).c_str());
            return nullptr;
        }
    }
    else
    {
        if (width < 0 || height < 0 || count * 4 > INT_MAX)
            return nullptr;
        // The class matches the 4-byte ColorRGBA32 elements written below.
        colors = NewManagedArray(ColorClass(true), int(count));
        if (colors == nullptr)
            return nullptr;
    }
    if (int64_t(ManagedArrayLength(colors)) * 4 < count * 4)
    {
        ErrorString("Buffer is too small to get image data");
        return colors;
    }
    // Only the part of the frame the buffer holds is copied; a texture with no frame yet leaves
    // the array as it is.
    if (count > 0)
    {
        ColorRGBA32* out = ManagedArrayElement<ColorRGBA32>(colors, 0);
        ReadWebCamFrame(*texture, [&] {
            // Measured inside the callback, so the size belongs to the same frame as the pixels.
            // It may differ from the size the array was made for, hence the double limits in the
            // loops.
            const int frameWidth = FrameWidth(*texture);
            const int frameHeight = FrameHeight(*texture);
            // Output rows stay a full width apart. With width 640 and a readable width of 512, row
            // 1 starts at element 640, and elements 512 to 639 keep what they held.
            for (int row = 0; row < frameHeight && row < height; ++row)
                for (int column = 0; column < frameWidth && column < width; ++column)
                    out[size_t(row) * size_t(width) + size_t(column)] = ReadFrame(*texture, column, row);
        });
    }
    // When the caller passed an array, this is that same array, so one buffer can be reused from
    // frame to frame.
    return colors;
}

int WebCamTexture_get_videoRotationAngle(MonoObject* self)
{
    BaseVideoTexture* texture = RequireCamera(self);
    // The pixel functions return the frame as stored and don't turn or flip it; a script that
    // wants it upright has to apply this angle and the mirrored flag itself.
    return texture != nullptr ? texture->GetVideoRotationAngle() : 0;
}

ManagedBoolean WebCamTexture_get_videoVerticallyMirrored(MonoObject* self)
{
    BaseVideoTexture* texture = RequireCamera(self);
    return texture != nullptr && texture->IsVideoVerticallyMirrored();
}

ManagedBoolean WebCamTexture_get_didUpdateThisFrame(MonoObject* self)
{
    BaseVideoTexture* texture = RequireCamera(self);
    return texture != nullptr && texture->IsUpdatedThisFrame();
}

namespace
{
// Each string must equal the managed class and method name exactly, as that is how the call is
// found. The INTERNAL_CALL_ prefix is part of the name.
const InternalCallEntry kWebCamTextureCallEntries[] = {
    // VezerEngine.WebCamTexture
    {"VezerEngine.WebCamTexture::Internal_CreateWebCamTexture", VEZER_ICALL(WebCamTexture_Internal_CreateWebCamTexture)},
    {"VezerEngine.WebCamTexture::INTERNAL_CALL_Play", VEZER_ICALL(WebCamTexture_INTERNAL_CALL_Play)},
    {"VezerEngine.WebCamTexture::INTERNAL_CALL_Pause", VEZER_ICALL(WebCamTexture_INTERNAL_CALL_Pause)},
    {"VezerEngine.WebCamTexture::INTERNAL_CALL_Stop", VEZER_ICALL(WebCamTexture_INTERNAL_CALL_Stop)},
    {"VezerEngine.WebCamTexture::get_isPlaying", VEZER_ICALL(WebCamTexture_get_isPlaying)},
    {"VezerEngine.WebCamTexture::get_deviceName", VEZER_ICALL(WebCamTexture_get_deviceName)},
    {"VezerEngine.WebCamTexture::set_deviceName", VEZER_ICALL(WebCamTexture_set_deviceName)},
    {"VezerEngine.WebCamTexture::get_requestedFPS", VEZER_ICALL(WebCamTexture_get_requestedFPS)},
    {"VezerEngine.WebCamTexture::set_requestedFPS", VEZER_ICALL(WebCamTexture_set_requestedFPS)},
    {"VezerEngine.WebCamTexture::get_requestedWidth", VEZER_ICALL(WebCamTexture_get_requestedWidth)},
    {"VezerEngine.WebCamTexture::set_requestedWidth", VEZER_ICALL(WebCamTexture_set_requestedWidth)},
    {"VezerEngine.WebCamTexture::get_requestedHeight", VEZER_ICALL(WebCamTexture_get_requestedHeight)},
    {"VezerEngine.WebCamTexture::set_requestedHeight", VEZER_ICALL(WebCamTexture_set_requestedHeight)},
    {"VezerEngine.WebCamTexture::get_isReadable", VEZER_ICALL(WebCamTexture_get_isReadable)},
    {"VezerEngine.WebCamTexture::MarkNonReadable", VEZER_ICALL(WebCamTexture_MarkNonReadable)},
    {"VezerEngine.WebCamTexture::get_devices", VEZER_ICALL(WebCamTexture_get_devices)},
    {"VezerEngine.WebCamTexture::GetPixel", VEZER_ICALL(WebCamTexture_GetPixel)},
    {"VezerEngine.WebCamTexture::GetPixels", VEZER_ICALL(WebCamTexture_GetPixels)},
    {"VezerEngine.WebCamTexture::GetPixels32", VEZER_ICALL(WebCamTexture_GetPixels32)},
    {"VezerEngine.WebCamTexture::get_videoRotationAngle", VEZER_ICALL(WebCamTexture_get_videoRotationAngle)},
    {"VezerEngine.WebCamTexture::get_videoVerticallyMirrored", VEZER_ICALL(WebCamTexture_get_videoVerticallyMirrored)},
    {"VezerEngine.WebCamTexture::get_didUpdateThisFrame", VEZER_ICALL(WebCamTexture_get_didUpdateThisFrame)},
};
} // namespace

const InternalCallTable kWebCamTextureInternalCalls = kWebCamTextureCallEntries;
