/*
 * Keeps the installed device pointer, the resource reloader and the identifier counters, and
 * implements the parts of a device that need no graphics API. The base methods mostly forward:
 * draw counts go into the statistics record, transforms to the concrete device's setters, resource
 * releases to the reloader. The device pointer is not owned here, and the reference getters
 * dereference it unchecked, so SetGfxDevice has to run before them. The free functions at the end
 * convert projections and buffer formats from their arguments alone.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Platform/DeviceInfo.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxResourceReloader.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/VBO.h"

#include <atomic>
#include <cstring>

namespace
{
GfxDevice* gDevice = nullptr;
GfxResourceReloader* gResourceReloader = nullptr;

// The last identifier issued; the first CreateTextureID answers 11.
constexpr TextureID kFirstTextureIDCounter = 10;
std::atomic<TextureID> gTextureIDCounter{kFirstTextureIDCounter};
std::atomic<uint32_t> gComputeBufferIDCounter{0};
} // namespace

// frameTime, savedWord, config and the timing fields are left alone, so a reset in the middle of a
// timed frame does not disturb the measurement.
void GfxFrameStats::ResetCounters()
{
    std::memset(leading, 0, sizeof(leading));
    drawCalls = triangles = primitives = vertices = 0;
    batches = batchedObjects = batchedTriangles = batchedVertices = 0;
    drawTime = batchingTime = 0;
    std::memset(further, 0, sizeof(further));
    presentTicks = 0;
    clearTime = 0;
}

// Covers what ResetCounters clears plus frameTime and savedWord; config, timing and frameStartTime
// stay the target's own. A counter added to the record has to be listed in both methods, or it
// outlives a reset and is lost on a restore.
void GfxFrameStats::CopySavedPartFrom(const GfxFrameStats& other)
{
    std::memcpy(leading, other.leading, sizeof(leading));
    drawCalls = other.drawCalls;
    triangles = other.triangles;
    primitives = other.primitives;
    vertices = other.vertices;
    batches = other.batches;
    batchedObjects = other.batchedObjects;
    batchedTriangles = other.batchedTriangles;
    batchedVertices = other.batchedVertices;
    drawTime = other.drawTime;
    batchingTime = other.batchingTime;
    std::memcpy(further, other.further, sizeof(further));
    presentTicks = other.presentTicks;
    clearTime = other.clearTime;
    frameTime = other.frameTime;
    savedWord = other.savedWord;
}

void GfxFrameStats::AddDrawCall(GfxPrimitiveType type, int indexCount, int vertexCount, uint64_t ticks)
{
    const int count = GetPrimitiveCount(indexCount, type);
    ++drawCalls;
    triangles += count;
    primitives += count;
    vertices += vertexCount;
    drawTime += ticks;
}

void GfxFrameStats::AddBatch(int objects, int primitiveCount, int vertexCount, uint64_t ticks)
{
    ++batches;
    batchedObjects += objects;
    batchedTriangles += primitiveCount;
    batchedVertices += vertexCount;
    batchingTime += ticks;
}

GfxDevice::GfxDevice()
{
    // Copied once here, because neither a reset nor a save or restore touches config.
    std::memcpy(m_Stats.config, kGfxFrameStatsConfig, sizeof(kGfxFrameStatsConfig));
    std::memcpy(m_SavedStats.config, kGfxFrameStatsConfig, sizeof(kGfxFrameStatsConfig));
    ResetBaseState();
}

void GfxDevice::ResetBaseState()
{
    m_Stats.ResetCounters();
    m_SavedStats.ResetCounters();
    m_ActiveRenderTexture = nullptr;
    m_InsideFrame = false;
    m_CurrentDepthFormat = 0;
}

void GfxDevice::SetWorldMatrixAndType(const float matrix[16], int type)
{
    SetWorldMatrix(matrix);
    // Type 6, for example, gives mode 2 (6 & 3) and backface true (bit 2 set).
    SetNormalizationBackface(NormalizationMode(type & 3), ((type >> 2) & 1) != 0);
}

// The product is computed anew at each call into one member array, so a pointer from an earlier
// call sees the new values.
const float* GfxDevice::GetWorldViewMatrix()
{
    Matrix4x4f view, world, product;
    std::memcpy(view.m_Data, GetViewMatrix(), sizeof(view.m_Data));
    std::memcpy(world.m_Data, GetWorldMatrix(), sizeof(world.m_Data));
    Matrix4x4fMultiply(view, world, product);
    std::memcpy(m_WorldViewProduct, product.m_Data, sizeof(m_WorldViewProduct));
    return m_WorldViewProduct;
}

void GfxDevice::ReleaseGfxResourcesByFlags(uint32_t flags)
{
    GfxResourceReloader* reloader = GetGfxResourceReloader();
    if (reloader == nullptr)
        return;
    // The bits are tested independently: flags 5 reloads the textures and releases the render
    // textures but leaves the shaders.
    if (flags & kReleaseTextures)
        reloader->ReloadAllTextures();
    if (flags & kReleaseShaders)
        reloader->ReloadAllShaders();
    if (flags & kReleaseRenderTextures)
        reloader->ReleaseAllRenderTextures();
}

void SetGfxResourceReloader(GfxResourceReloader* reloader) { gResourceReloader = reloader; }

GfxResourceReloader* GetGfxResourceReloader() { return gResourceReloader; }

void GfxDevice::SetInverseScale(float inverseScale)
{
    float* v = m_BuiltinParamValues.instanceVector;
    v[0] = v[1] = v[2] = 0.0f;
    v[3] = inverseScale;
}

void GfxDevice::DeleteTextureCombiners(TextureCombiners*& combiners)
{
    delete combiners;
    combiners = nullptr;
}

std::unique_ptr<GpuProgram> GfxDevice::CreateGpuProgram(const std::string& text, std::vector<std::string>& errors,
                                                        GpuProgramParameters* parameterSets, ChannelBindings* channels)
{
    // The leading :: picks the free factory function; without it the name would find this method
    // and call itself without end.
    return ::CreateGpuProgram(text, errors, parameterSets, channels);
}

void GfxDevice::AddBatchingStats(int batchedTriangles, int batchedVertices, int batchedObjects)
{
    // AddBatch takes the object count first, unlike this method, and the batch adds no time.
    m_Stats.AddBatch(batchedObjects, batchedTriangles, batchedVertices, 0);
}

bool GfxDevice::IsRenderTextureSizeSupported(int width, int height)
{
    // As unsigned, a negative size turns into a huge one (-1 into 4294967295) and fails the same
    // comparison.
    const unsigned limit = unsigned(GetGraphicsCaps().maxRenderTextureSize);
    return unsigned(width) <= limit && unsigned(height) <= limit;
}

void GfxDevice::RegisterVBO(VBO* vbo) { m_VBOList.PushBack(*vbo); }

void GfxDevice::UnregisterVBO(VBO* vbo) { vbo->RemoveFromList(); }

void GfxDevice::UnloadAllVBOs()
{
    for (VBO* vbo : m_VBOList)
        vbo->UnloadBuffers();
    if (DynamicVBO* dynamic = GetDynamicVBO())
        dynamic->Recreate();
}

// fetch_add answers the value before the addition, so 1 is added again: the counter goes from 10
// to 11 and the caller gets 11. The atomic step keeps two threads from getting the same number.
TextureID GfxDevice::CreateTextureID() { return gTextureIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1; }

void GfxDevice::UpdateExternalTexture(TextureID texture, intptr_t nativeName)
{
    GetNativeTextureNameMap().Set(int32_t(texture), int32_t(nativeName));
}

void GfxDevice::ResetFrameStats() { m_Stats.ResetCounters(); }

void GfxDevice::BeginFrameStats()
{
    m_Stats.timing = true;
    m_Stats.frameStartTime = GetTimeSinceStartup();
}

void GfxDevice::EndFrameStats()
{
    m_Stats.timing = false;
    // The span is added, not assigned, so several begin and end pairs sum up: 0.010 and then 0.005
    // seconds give 0.015.
    m_Stats.frameTime = float(double(m_Stats.frameTime) + (GetTimeSinceStartup() - m_Stats.frameStartTime));
}

void GfxDevice::SaveFrameStats() { m_SavedStats.CopySavedPartFrom(m_Stats); }

void GfxDevice::RestoreFrameStats() { m_Stats.CopySavedPartFrom(m_SavedStats); }

GfxDevice* GetGfxDevicePtr() { return gDevice; }
GfxDevice& GetGfxDevice() { return *gDevice; }
GfxDevice& GetGfxDeviceForResources() { return *gDevice; }
GfxDevice& GetRealGfxDevice() { return *gDevice; }
bool IsGfxDevice() { return gDevice != nullptr; }
void SetGfxDevice(GfxDevice* device) { gDevice = device; }

bool InitializeGfxDevice()
{
    if (gDevice == nullptr)
        return false;
    // What the capabilities give once a device exists (the light pre-pass).
    GetGraphicsCaps().FinishDetection(GetPhysicalMemoryMB());
    return true;
}

GfxDeviceFrameScope::GfxDeviceFrameScope(GfxDevice& device) : m_Device(device), m_BeganFrame(false), m_Usable(true)
{
    if (!m_Device.IsInsideFrame())
    {
        m_Device.BeginFrame();
        m_BeganFrame = true;
        // Asked only after BeginFrame, so the answer reflects the state the device has once the
        // frame is begun.
        m_Usable = m_Device.IsValidState();
    }
}

GfxDeviceFrameScope::~GfxDeviceFrameScope()
{
    // Runs even when the scope was not usable, which keeps BeginFrame and EndFrame paired; a scope
    // that found a frame open leaves it to its opener.
    if (m_BeganFrame)
        m_Device.EndFrame();
}

Matrix4x4f CalculateDeviceProjectionMatrix(const GfxDevice& device, const Matrix4x4f& matrix, bool invertY)
{
    if (device.UsesOpenGLConventions())
        return matrix;
    Matrix4x4f result = matrix;
    for (int column = 0; column < 4; ++column)
    {
        if (invertY)
            result.Get(1, column) = -result.Get(1, column);
        // Row 3 yields w, so the new depth is (z + w) / 2: z = -w gives 0 and z = w gives w, which
        // is 0 and 1 after the divide.
        result.Get(2, column) = 0.5f * result.Get(2, column) + 0.5f * result.Get(3, column);
    }
    return result;
}

int DepthBitsToDepthFormat(int bits)
{
    if (bits <= 0)
        return 0;
    // 24 and 32 bits both give 2.
    return bits <= 16 ? 1 : 2;
}

int RenderTextureFormatFromChannelBits(int r, int g, int b, int a)
{
    if (r == 8 && g == 8 && b == 8 && a == 8)
        return kRTFormatARGB32;
    if (r == 4 && g == 4 && b == 4 && a == 4)
        return kRTFormatARGB4444;
    if (r == 5 && g == 5 && b == 5 && a == 1)
        return kRTFormatARGB1555;
    if (r == 5 && g == 6 && b == 5 && a == 0)
        return kRTFormatRGB565;
    // A buffer without alpha, such as 8/8/8/0, also ends here.
    return kRTFormatARGB32;
}

uint32_t CreateComputeBufferID() { return gComputeBufferIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1; }

// Numbers issued earlier are handed out again afterwards, so a texture still holding one would
// share it with a new texture.
void ResetTextureIDCounterForTests() { gTextureIDCounter.store(kFirstTextureIDCounter); }
