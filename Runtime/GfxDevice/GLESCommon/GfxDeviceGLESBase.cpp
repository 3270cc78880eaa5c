/*
 * Drives the GL work that both device flavours share, calling GL through the table passed to the
 * constructor and keeping the last sent values in members so that repeated settings cost no GL
 * call. Descriptions become cached state objects first; the Set methods then compare an object
 * with the current one, send what differs and record it. Code that changes GL behind a state
 * object's back must also clear the matching current pointer, or the next Set call with that
 * object would return early. Render surfaces are plain records whose textures are found by
 * identifier in the global native name map, and target switches go through SetRenderTargetsImpl.
 */
#include "Runtime/GfxDevice/GLESCommon/GfxDeviceGLESBase.h"

#include "Runtime/GfxDevice/GLESCommon/GLESCommonEntryPoints.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/NativeTextureNameMap.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/TextureLevelConverter.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>

// Makes no GL call. Both tables are kept by reference, so they must outlive the device, and the
// entries of gl need to be filled only before the first method that calls through them, such as
// ResetStateCache.
GfxDeviceGLESBase::GfxDeviceGLESBase(GLESCommonEntryPoints& gl, const GLESStateTables& tables, GfxPresentTarget* target)
    : m_BaseGL(gl), m_Tables(tables), m_Target(target)
{
    m_UsesOpenGLConventions = true;
    std::memcpy(m_World, kIdentityMatrix, sizeof(m_World));
    std::memcpy(m_View, kIdentityMatrix, sizeof(m_View));
    std::memcpy(m_Projection, kIdentityMatrix, sizeof(m_Projection));
    std::memcpy(m_WorldView, kIdentityMatrix, sizeof(m_WorldView));
}

GfxDeviceGLESBase::~GfxDeviceGLESBase()
{
    // The names belong to this device's context.
    GetNativeTextureNameMap().Clear();
}

void GfxDeviceGLESBase::MultiplyMatrices(const float* a, const float* b, float* out)
{
    // Working on local copies is what lets out be the same array as a or b: the result is written
    // only after both inputs have been read.
    Matrix4x4f ma, mb, result;
    std::memcpy(ma.m_Data, a, sizeof(ma.m_Data));
    std::memcpy(mb.m_Data, b, sizeof(mb.m_Data));
    Matrix4x4fMultiply(ma, mb, result);
    std::memcpy(out, result.m_Data, sizeof(result.m_Data));
}

// State objects -----------------------------------------------------------------------------------

DeviceBlendState* GfxDeviceGLESBase::CreateBlendState(const GfxBlendState& state)
{
    // Blend descriptions are stored without any GL conversion here, unlike depth and stencil ones.
    // The map owns the object through a unique_ptr, so the returned pointer is not the caller's to
    // delete, and an equal description yields the same pointer, which the current-state
    // comparisons rely on.
    bool inserted = false;
    DeviceBlendState* object = FindOrInsertStateObject<DeviceBlendState>(m_BlendStates, state, inserted);
    if (inserted)
        object->sourceState = state;
    return object;
}

DeviceDepthState* GfxDeviceGLESBase::CreateDepthState(const GfxDepthState& state)
{
    bool inserted = false;
    DeviceDepthState* object = FindOrInsertStateObject<DeviceDepthState>(m_DepthStates, state, inserted);
    if (inserted)
    {
        object->sourceState = state;
        // Converted once, when the object is made, so SetDepthState can send the value directly. A
        // depthFunc of 9 or more takes entry 0 of the nine-entry table.
        object->glFunc = ConvertToGL(m_Tables.compareFunctions, state.depthFunc);
    }
    return object;
}

DeviceStencilState* GfxDeviceGLESBase::CreateStencilState(const GfxStencilState& state)
{
    bool inserted = false;
    DeviceStencilState* object = FindOrInsertStateObject<DeviceStencilState>(m_StencilStates, state, inserted);
    if (inserted)
    {
        object->sourceState = state;
        // Both faces are converted whether or not the context has two-sided stencil;
        // SetStencilState decides later which of them are sent.
        object->glFuncFront = ConvertToGL(m_Tables.compareFunctions, state.stencilFuncFront);
        object->glFailFront = ConvertToGL(m_Tables.stencilOps, state.stencilFailOpFront);
        object->glZFailFront = ConvertToGL(m_Tables.stencilOps, state.stencilZFailOpFront);
        object->glPassFront = ConvertToGL(m_Tables.stencilOps, state.stencilPassOpFront);
        object->glFuncBack = ConvertToGL(m_Tables.compareFunctions, state.stencilFuncBack);
        object->glFailBack = ConvertToGL(m_Tables.stencilOps, state.stencilFailOpBack);
        object->glZFailBack = ConvertToGL(m_Tables.stencilOps, state.stencilZFailOpBack);
        object->glPassBack = ConvertToGL(m_Tables.stencilOps, state.stencilPassOpBack);
    }
    return object;
}

DeviceRasterState* GfxDeviceGLESBase::CreateRasterState(const GfxRasterState& state)
{
    bool inserted = false;
    DeviceRasterState* object = FindOrInsertStateObject<DeviceRasterState>(m_RasterStates, state, inserted);
    if (inserted)
        object->sourceState = state;
    return object;
}

// The state cache ---------------------------------------------------------------------------------

void GfxDeviceGLESBase::ResetStateCache()
{
    // Null current pointers make the next Set call with a real object get past its early return,
    // and the unknown values below then differ from whatever it asks for, so its state is sent in
    // full.
    m_CurrentBlend = nullptr;
    m_CurrentDepth = nullptr;
    m_CurrentStencil = nullptr;
    m_CurrentRaster = nullptr;
    m_StencilRef = -1;
    m_DepthFunc = -1;
    m_DepthWrite = -1;
    m_ScissorEnabled = -1;
    m_BlendEnabled = -1;
    for (int& f : m_BlendFactors)
        f = -1;
    m_AlphaFunc = -1;
    m_AlphaRef = -1.0f;
    m_CullMode = -1;
    m_ColorMask = -1;
    // Raster state is compared by value, not by pointer, so the offsets need a sentinel of their
    // own. Zero would not do: a first state without bias would look already sent, and
    // GL_POLYGON_OFFSET_FILL would keep whatever setting it had.
    m_OffsetFactor = m_OffsetUnits = -1000.0f;
    m_NormalizationMode = -1;
    // The flips are assigned directly because their setters return early on an equal value.
    // ApplyFrontFace then sends the winding unconditionally, so this method needs a current
    // context and a filled FrontFace entry.
    m_UserFlip = false;
    m_NormalizationFlip = false;
    ApplyFrontFace();
    std::memcpy(m_World, kIdentityMatrix, sizeof(m_World));
    std::memcpy(m_View, kIdentityMatrix, sizeof(m_View));
    std::memcpy(m_Projection, kIdentityMatrix, sizeof(m_Projection));
    std::memcpy(m_WorldView, kIdentityMatrix, sizeof(m_WorldView));
}

bool GfxDeviceGLESBase::TurnsDepthTestOff(const DeviceDepthState& state) const
{
    // The raw engine value is tested, not glFunc, since an out-of-range value has already been
    // converted to entry 0 there and could no longer be told apart. The check against 32 keeps the
    // shift below within the width of the mask.
    const uint32_t func = state.sourceState.depthFunc;
    if (func >= 32 || func >= std::size(m_Tables.compareFunctions))
        return m_Tables.outOfRangeDepthTestOff;
    // One bit per engine value: with a mask of binary 101, functions 0 and 2 turn the test off and
    // function 1 leaves it on.
    return (m_Tables.depthTestOffMask >> func) & 1u;
}

void GfxDeviceGLESBase::SetDepthState(const DeviceDepthState* state)
{
    if (state == m_CurrentDepth)
        return;
    // Recorded even when null. A null state sends nothing and leaves GL as it is, but the next
    // real object, including the one used before, is compared value by value again.
    m_CurrentDepth = state;
    if (state == nullptr)
        return;
    // Zero can stand for "test off" because GL's comparison constants are all nonzero. Two objects
    // that both turn the test off therefore compare equal here even if their functions differ.
    const int func = TurnsDepthTestOff(*state) ? 0 : int(state->glFunc);
    if (func != m_DepthFunc)
    {
        if (func == 0)
            m_BaseGL.Disable(GL_DEPTH_TEST);
        else
        {
            // Both calls are made even when only the function changed. While the test is off
            // glDepthFunc is not kept up to date, so it has to be sent on the way back from 0.
            m_BaseGL.Enable(GL_DEPTH_TEST);
            m_BaseGL.DepthFunc(state->glFunc);
        }
        m_DepthFunc = func;
    }
    // Only the low byte of depthWrite counts: 0x01 gives 1, while 0x100 gives 0. Reducing it to 0
    // or 1 also keeps it comparable with the shadow value.
    const int write = (state->sourceState.depthWrite & 0xFF) != 0 ? 1 : 0;
    if (write != m_DepthWrite)
    {
        m_BaseGL.DepthMask(GLboolean(write));
        m_DepthWrite = write;
    }
}

void GfxDeviceGLESBase::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference is part of the comparison because GL takes it in the same call as the
    // function: the same object with a new reference must be sent again.
    if (state == m_CurrentStencil && stencilRef == m_StencilRef)
        return;
    m_CurrentStencil = state;
    if (state == nullptr)
        return;
    const GfxStencilState& desc = state->sourceState;
    if (desc.stencilEnable)
        m_BaseGL.Enable(GL_STENCIL_TEST);
    else
        m_BaseGL.Disable(GL_STENCIL_TEST);
    // The capability alone is not enough, since the separate entries are null in a 1.1 table and
    // calling them would crash.
    if (GetGraphicsCaps().hasTwoSidedStencil && m_BaseGL.StencilFuncSeparate != nullptr &&
        m_BaseGL.StencilOpSeparate != nullptr)
    {
        m_BaseGL.StencilFuncSeparate(GL_FRONT, state->glFuncFront, stencilRef, desc.readMask);
        m_BaseGL.StencilOpSeparate(GL_FRONT, state->glFailFront, state->glZFailFront, state->glPassFront);
        m_BaseGL.StencilFuncSeparate(GL_BACK, state->glFuncBack, stencilRef, desc.readMask);
        m_BaseGL.StencilOpSeparate(GL_BACK, state->glFailBack, state->glZFailBack, state->glPassBack);
    }
    else
    {
        // Without the separate entries one setting serves both faces, and the front values are the
        // ones used.
        m_BaseGL.StencilFunc(state->glFuncFront, stencilRef, desc.readMask);
        m_BaseGL.StencilOp(state->glFailFront, state->glZFailFront, state->glPassFront);
    }
    m_BaseGL.StencilMask(desc.writeMask);
    m_StencilRef = stencilRef;
}

void GfxDeviceGLESBase::SetRasterState(const DeviceRasterState* state)
{
    // There is no early return for an unchanged pointer here; the value comparisons below are what
    // avoid redundant GL calls.
    m_CurrentRaster = state;
    if (state == nullptr)
        return;
    const GfxRasterState& desc = state->sourceState;
    const int cull = int(desc.cullMode);
    if (cull != m_CullMode)
    {
        // Any mode other than front or back, including an out-of-range one, turns culling off.
        // glCullFace is not sent then, which is harmless because it is sent again whenever culling
        // comes back on.
        if (cull == kCullFront || cull == kCullBack)
        {
            m_BaseGL.CullFace(cull == kCullFront ? GL_FRONT : GL_BACK);
            m_BaseGL.Enable(GL_CULL_FACE);
        }
        else
            m_BaseGL.Disable(GL_CULL_FACE);
        m_CullMode = cull;
    }
    // Factor and units travel in one GL call, so a change in either sends both. The enable follows
    // the pair: 0 and 0 switch the offset off, while 0 and 1 keep it on.
    if (desc.slopeScaledDepthBias != m_OffsetFactor || desc.depthBias != m_OffsetUnits)
    {
        m_BaseGL.PolygonOffset(desc.slopeScaledDepthBias, desc.depthBias);
        if (desc.slopeScaledDepthBias == 0.0f && desc.depthBias == 0.0f)
            m_BaseGL.Disable(GL_POLYGON_OFFSET_FILL);
        else
            m_BaseGL.Enable(GL_POLYGON_OFFSET_FILL);
        m_OffsetFactor = desc.slopeScaledDepthBias;
        m_OffsetUnits = desc.depthBias;
    }
}

bool GfxDeviceGLESBase::ChangesBlendState(const DeviceBlendState* state, float alphaRef)
{
    // Does not store alphaRef. The calling flavour has to write m_AlphaRef itself, otherwise the
    // same state and reference would be taken for a change on every call.
    if (state == m_CurrentBlend && alphaRef == m_AlphaRef)
        return false;
    m_CurrentBlend = state;
    return state != nullptr;
}

bool GfxDeviceGLESBase::IsOpaqueBlend(const GfxBlendState& state)
{
    // All four factors must match: colour factors of one and zero with an alpha destination other
    // than zero still need blending on.
    return state.srcBlend == kBlendOne && state.dstBlend == kBlendZero && state.srcBlendAlpha == kBlendOne &&
           state.dstBlendAlpha == kBlendZero;
}

void GfxDeviceGLESBase::ApplyColorMask(int mask)
{
    if (mask == m_ColorMask)
        return;
    // The bits run from red at the top to alpha at the bottom, so 15 writes all channels, 14
    // writes colour without alpha and 1 writes alpha alone.
    m_BaseGL.ColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0);
    m_ColorMask = mask;
}

void GfxDeviceGLESBase::ApplyBlendEnabled(bool enabled)
{
    const int value = enabled ? 1 : 0;
    if (value == m_BlendEnabled)
        return;
    if (enabled)
        m_BaseGL.Enable(GL_BLEND);
    else
        m_BaseGL.Disable(GL_BLEND);
    m_BlendEnabled = value;
}

int GfxDeviceGLESBase::GetEffectiveAlphaFunc(const GfxBlendState& state, float alphaRef) const
{
    const int alphaFunc = int(state.alphaTest);
    // A reference of 0.01f passes, as its nearest float is just under 0.01 when widened to double.
    // Greater with 0.5 keeps its test, and so does any other function, however small the
    // reference.
    if (GetGraphicsCaps().skipNearZeroAlphaTest && alphaFunc == kFuncGreater && double(alphaRef) <= 0.01)
        return kFuncDisabled;
    return alphaFunc;
}

void GfxDeviceGLESBase::ApplyFrontFace()
{
    // The two flips cancel out: neither or both set gives clockwise, exactly one gives
    // counter-clockwise. Nothing is compared with the last winding sent, so callers that want to
    // skip redundant calls check their flag first, as the two setters below do.
    m_BaseGL.FrontFace(m_UserFlip == m_NormalizationFlip ? GL_CW : GL_CCW);
    OnFrontFaceChanged();
}

void GfxDeviceGLESBase::SetUserBackfaceMode(bool enable)
{
    if (enable == m_UserFlip)
        return;
    m_UserFlip = enable;
    ApplyFrontFace();
}

void GfxDeviceGLESBase::SetNormalizationFlip(bool backface)
{
    if (backface == m_NormalizationFlip)
        return;
    m_NormalizationFlip = backface;
    ApplyFrontFace();
}

void GfxDeviceGLESBase::DisableDepthTestForShell()
{
    m_BaseGL.Disable(GL_DEPTH_TEST);
    // Recording 0 matches what GL now has, so a following state that also wants the test off sends
    // no further call, while one that wants it on enables it again.
    m_DepthFunc = 0;
    // The next SetDepthState, even with the object that was current, applies its state again.
    m_CurrentDepth = nullptr;
}

void GfxDeviceGLESBase::Clear(uint32_t flags, const float color[4], float depth, int stencil)
{
    GLbitfield mask = 0;
    if ((flags & kGfxClearColor) && IsActiveTargetColor())
    {
        // glClear obeys the colour mask, so a mask left by an earlier blend state would keep some
        // channels from being cleared.
        if (m_ColorMask != 15)
        {
            ApplyColorMask(15);
            // The mask now differs from what the current blend state asked for. Forgetting that
            // state makes the next SetBlendState go through and restore its mask.
            m_CurrentBlend = nullptr;
        }
        m_BaseGL.ClearColor(color[0], color[1], color[2], color[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kGfxClearDepth)
    {
        // Depth clears obey the depth mask too. After a state with writes off, the shadow value
        // becomes 1 here, and with the current pointer forgotten the next SetDepthState sees 0
        // against 1 and turns writes off again.
        m_BaseGL.DepthMask(GL_TRUE);
        m_DepthWrite = 1;
        m_CurrentDepth = nullptr;
        m_BaseGL.ClearDepthf(depth);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kGfxClearStencil)
    {
        m_BaseGL.ClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // Nothing is sent when no buffer remains, for example when only colour was asked for and the
    // target is a depth texture.
    if (mask != 0)
        m_BaseGL.Clear(mask);
}

// Viewport and scissor ----------------------------------------------------------------------------

void GfxDeviceGLESBase::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
    m_BaseGL.Viewport(x, y, width, height);
}

void GfxDeviceGLESBase::GetViewport(int* values) const { std::memcpy(values, m_Viewport, sizeof(m_Viewport)); }

void GfxDeviceGLESBase::SetScissorRect(int x, int y, int width, int height)
{
    // Compared with 1 rather than tested for 0, so the unknown value -1 also enables the test.
    // DisableScissor mirrors this by skipping only on 0.
    if (m_ScissorEnabled != 1)
    {
        m_BaseGL.Enable(GL_SCISSOR_TEST);
        m_ScissorEnabled = 1;
    }
    m_Scissor[0] = x;
    m_Scissor[1] = y;
    m_Scissor[2] = width;
    m_Scissor[3] = height;
    m_BaseGL.Scissor(x, y, width, height);
}

void GfxDeviceGLESBase::DisableScissor()
{
    if (m_ScissorEnabled == 0)
        return;
    m_BaseGL.Disable(GL_SCISSOR_TEST);
    m_ScissorEnabled = 0;
}

void GfxDeviceGLESBase::GetScissorRect(int* values) const { std::memcpy(values, m_Scissor, sizeof(m_Scissor)); }

// Textures ----------------------------------------------------------------------------------------

void GfxDeviceGLESBase::ActivateTextureUnit(int unit)
{
    if (unit == m_ActiveTextureUnit)
        return;
    // GL numbers its texture units consecutively, so unit 3 is GL_TEXTURE0 + 3.
    m_BaseGL.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    m_ActiveTextureUnit = unit;
}

uint32_t GfxDeviceGLESBase::GetOrCreateTextureName(TextureID texture)
{
    // Zero means "no name" in the map, and glGenTextures never returns 0, so the two cannot be
    // confused. The new name is registered at once, so a second call for the same identifier finds
    // it instead of generating another.
    GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(texture)));
    if (name == 0)
    {
        m_BaseGL.GenTextures(1, &name);
        GetNativeTextureNameMap().Set(int32_t(texture), int32_t(name));
    }
    return name;
}

intptr_t GfxDeviceGLESBase::GetNativeTextureName(TextureID texture)
{
    return GetNativeTextureNameMap().Get(int32_t(texture));
}

void GfxDeviceGLESBase::ReportInvalidImmediateTexCoordUnit() { ErrorString("Invalid unit for texcoord"); }

void GfxDeviceGLESBase::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int64_t dataSize, int mipLevel,
                                               int x, int y, int width, int height, int format, int colorSpace)
{
    const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(texture)));
    if (name == 0 || data == nullptr || width < 1 || height < 1)
        return;
    // A dataSize of zero or less skips this check, leaving the caller answerable for the buffer
    // holding the whole rectangle.
    if (dataSize > 0 && ComputeTextureSize(width, height, format) > dataSize)
    {
        ErrorString(Format("Texture data smaller than its %dx%d rectangle", width, height).c_str());
        return;
    }
    bool uploadCompressed = false, decompress = false;
    const int uploadFormat = ChooseUploadFormat(format, uploadCompressed, decompress);
    if (uploadCompressed || decompress)
        return;
    BindTextureForUpload(name);
    // Rows are packed without padding. With GL's default alignment of 4, a 3-pixel row of 3-byte
    // pixels would be read as 12 bytes instead of 9, and each following row would be shifted.
    m_BaseGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TextureLevelConverter converter(format, uploadFormat, false);
    const uint8_t* pixels = converter.Convert(data, width, height);
    if (pixels == nullptr)
        return;
    uint32_t glFormat = 0, glType = 0;
    GetUploadPixelFormat(uploadFormat, colorSpace, glFormat, glType);
    m_BaseGL.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GLenum(glFormat), GLenum(glType), pixels);
}

// Vertex buffers and immediate mode ---------------------------------------------------------------

void GfxDeviceGLESBase::DeleteVBO(VBO* vbo)
{
    // The buffer is taken out of the device's records before it is deleted, so no record is left
    // pointing at freed memory.
    if (vbo == nullptr)
        return;
    UnregisterVBO(vbo);
    delete vbo;
}

void GfxDeviceGLESBase::DrawImmediatePrimitives(ImmediatePrimitive primitive, int n, const void* quadIndices)
{
    int primitives = 0;
    switch (primitive)
    {
    case kImmediateTriangles:
        m_BaseGL.DrawArrays(GL_TRIANGLES, 0, n);
        primitives = n / 3;
        break;
    case kImmediateTriangleStrip:
        m_BaseGL.DrawArrays(GL_TRIANGLE_STRIP, 0, n);
        // Each vertex after the second adds a triangle: 5 vertices give 3. The clamp keeps 0 or 1
        // vertices from counting as a negative number.
        primitives = std::max(n - 2, 0);
        break;
    case kImmediateQuads:
        // Whole quads only: the indices of a partial quad would name vertices past the batch.
        m_BaseGL.DrawElements(GL_TRIANGLES, 6 * (n / 4), GL_UNSIGNED_SHORT, quadIndices);
        // Ten vertices make two whole quads, so 12 indices are drawn and 4 triangles counted; the
        // last two vertices are not drawn.
        primitives = 2 * (n / 4);
        break;
    case kImmediateLines:
        m_BaseGL.DrawArrays(GL_LINES, 0, n);
        primitives = n / 2;
        break;
    default: return;
    }
    m_Stats.drawCalls += 1;
    m_Stats.triangles += primitives;
    m_Stats.primitives += primitives;
    m_Stats.vertices += n;
}

// Frames and surfaces -----------------------------------------------------------------------------

bool GfxDeviceGLESBase::BindScreenForFrame()
{
    m_InsideFrame = true;
    int width = 0, height = 0;
    if (m_Target == nullptr || !m_Target->BindScreenSurface(width, height))
        return false;
    // The depth format of what is now rendered to: the screen's depth buffer.
    GLint depthBits = 0;
    // Queried after the screen surface is bound, since GL_DEPTH_BITS describes the framebuffer
    // bound at that moment. Without the entry, depthBits stays 0.
    if (m_BaseGL.GetIntegerv != nullptr)
        m_BaseGL.GetIntegerv(GL_DEPTH_BITS, &depthBits);
    SetCurrentDepthFormat(DepthBitsToDepthFormat(depthBits));
    SetViewport(0, 0, width, height);
    // A scissor left from the previous frame would otherwise clip drawing and clears on the newly
    // bound screen.
    DisableScissor();
    return true;
}

void GfxDeviceGLESBase::PresentFrame()
{
    if (m_Target != nullptr)
        m_Target->PresentScreenSurface();
}

void GfxDeviceGLESBase::FinishRendering() { m_BaseGL.Finish(); }

bool GfxDeviceGLESBase::ReadPixelsRGBA(int x, int y, int width, int height, uint8_t* destination)
{
    // GL_RGBA with unsigned bytes is a combination OpenGL ES accepts for ordinary colour
    // framebuffers. The destination must hold width x height x 4 bytes, so 4 x 2 pixels need 32;
    // rows start at the bottom.
    m_BaseGL.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, destination);
    return true;
}

bool GfxDeviceGLESBase::SupportsNPOTRenderTextures()
{
    return GetGraphicsCaps().npotRenderTextureSupport != kNPOTNone;
}

void GfxDeviceGLESBase::BlitLowerResTarget(uint32_t texture, int width, int height, int screenWidth, int screenHeight)
{
    if (m_Target != nullptr)
        m_Target->DrawTextureOverScreen(texture, width, height, screenWidth, screenHeight);
}

void GfxDeviceGLESBase::InitSurfaceRecord(RenderSurfaceBase& surface, TextureID texture, int width, int height,
                                          bool isColor, int format, int dimension, uint32_t flags)
{
    surface.textureID = texture;
    surface.width = width;
    surface.height = height;
    surface.isColor = isColor;
    surface.format = format;
    surface.dimension = dimension;
    surface.flags = flags;
}

// Render surfaces and targets --------------------------------------------------------------------

namespace
{
RenderSurfaceGLES* WrapShellBuffer(GfxDevice& device, void* old, uint32_t texture, uint32_t renderbuffer, int width,
                                   int height)
{
    // An old record is refilled in place, so pointers to it, including those in the active target,
    // stay valid when the shell's buffers change size or name.
    RenderSurfaceGLES* surface = old != nullptr ? static_cast<RenderSurfaceGLES*>(old) : new RenderSurfaceGLES;
    if (texture != 0)
    {
        // A reused record keeps its identifier and only the GL name behind it is replaced, so
        // whoever holds the identifier reaches the new texture.
        if (surface->textureID == 0)
            surface->textureID = device.CreateTextureID();
        GetNativeTextureNameMap().Set(int32_t(surface->textureID), int32_t(texture));
    }
    else if (surface->textureID != 0)
    {
        // The buffer no longer has a texture, so the mapping is dropped; otherwise the identifier
        // would still lead to the previous GL name.
        GetNativeTextureNameMap().Erase(int32_t(surface->textureID));
        surface->textureID = 0;
    }
    surface->renderbuffer = renderbuffer;
    surface->width = width;
    surface->height = height;
    surface->samples = 1;
    surface->dimension = kTexDim2D;
    return surface;
}
} // namespace

void* GfxDeviceGLESBase::CreateColorSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                            bool use32bitColor)
{
    RenderSurfaceGLES* surface = WrapShellBuffer(*this, old, texture, renderbuffer, width, height);
    surface->isColor = true;
    surface->format = use32bitColor ? kRTFormatARGB32 : kRTFormatRGB565;
    return surface;
}

void* GfxDeviceGLESBase::CreateDepthSurface(void* old, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                            bool use24bitDepth)
{
    RenderSurfaceGLES* surface = WrapShellBuffer(*this, old, texture, renderbuffer, width, height);
    surface->isColor = false;
    surface->format = use24bitDepth ? kDepthFormat24 : kDepthFormat16;
    surface->hasStencil = use24bitDepth && GetGraphicsCaps().hasRenderTargetStencil;
    return surface;
}

void GfxDeviceGLESBase::DestroyColorSurface(void* record) { DestroyShellSurface(record); }

void GfxDeviceGLESBase::DestroyDepthSurface(void* record) { DestroyShellSurface(record); }

void GfxDeviceGLESBase::DestroyShellSurface(void* record)
{
    RenderSurfaceGLES* surface = static_cast<RenderSurfaceGLES*>(record);
    if (surface == nullptr)
        return;
    // Cleared before the delete so that the target fields never point at a freed record. Unlike
    // DestroyRenderSurface, this binds no other target and deletes no GL object.
    for (RenderSurfaceGLES*& color : m_ActiveColors)
        if (color == surface)
            color = nullptr;
    if (m_ActiveDepth == surface)
        m_ActiveDepth = nullptr;
    // The GL objects are the shell's.
    if (surface->textureID != 0)
        GetNativeTextureNameMap().Erase(int32_t(surface->textureID));
    delete surface;
}

bool GfxDeviceGLESBase::IsActiveSurface(const RenderSurfaceGLES* surface) const
{
    if (surface == nullptr)
        return false;
    bool active = m_ActiveDepth == surface;
    for (const RenderSurfaceGLES* color : m_ActiveColors)
        active = active || color == surface;
    return active;
}

void GfxDeviceGLESBase::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    RenderSurfaceGLES* surface = static_cast<RenderSurfaceGLES*>(handle);
    // The caller's handle is nulled first, through the reference, so it is cleared on every path,
    // and a second call with it does nothing.
    handle = nullptr;
    if (surface == nullptr)
        return;
    if (surface->textureID != 0)
        DeleteTexture(surface->textureID);
    if (IsActiveSurface(surface))
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        RenderSurfaceHandle none = nullptr;
        // One null colour, null depth and face -1 describe the screen. The surface is still
        // allocated at this point because the switch reads the outgoing colour record for its
        // mipmap flag.
        SetRenderTargetsImpl(1, &none, nullptr, 0, -1);
        // A device that could not switch still forgets the surface.
        for (RenderSurfaceGLES*& color : m_ActiveColors)
            if (color == surface)
                color = nullptr;
        if (m_ActiveDepth == surface)
            m_ActiveDepth = nullptr;
    }
    if (surface->renderbuffer != 0 && m_BaseGL.DeleteRenderbuffers != nullptr)
        m_BaseGL.DeleteRenderbuffers(1, &surface->renderbuffer);
    OnRenderSurfaceDestroyed(*surface);
    delete surface;
}

bool GfxDeviceGLESBase::SetRenderTargetsImpl(int count, RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                                             int mipLevel, int face)
{
    (void)mipLevel;
    // The device's own limit is brought into 1 to kMaxColorSurfaces first, then count into that.
    // With a limit of 1, a request for 3 binds one surface, and a request for 0 also becomes 1.
    count = std::clamp(count, 1, std::clamp(GetMaxColorSurfaces(), 1, kMaxColorSurfaces));
    RenderSurfaceGLES* colors[kMaxColorSurfaces] = {};
    for (int i = 0; i < count; ++i)
        colors[i] = colorHandles != nullptr ? static_cast<RenderSurfaceGLES*>(colorHandles[i]) : nullptr;
    RenderSurfaceGLES* depth = static_cast<RenderSurfaceGLES*>(depthHandle);

    // The count is compared first, so the loop looks only at slots both targets use. A repeated
    // request returns false, which means "nothing changed" and not necessarily a failure.
    bool same = count == m_ActiveColorCount && depth == m_ActiveDepth && face == m_ActiveFace;
    for (int i = 0; same && i < count; ++i)
        same = colors[i] == m_ActiveColors[i];
    if (same)
        return false;
    uint32_t colorTextures[kMaxColorSurfaces] = {};
    // Nothing is recorded before this succeeds, so a refused switch leaves the fields describing
    // the target that is still bound.
    if (!BindRenderTarget(count, colors, depth, face, colorTextures))
        return false;

    // The colour surface being left regenerates its mipmaps.
    const RenderSurfaceGLES* outgoing = m_ActiveColors[0];
    // Runs after the new target is bound and before m_ActiveColors is overwritten, since the
    // outgoing surface is still read from there. Only the first colour surface is considered.
    if (outgoing != nullptr && (outgoing->flags & kSurfaceCreateMipmap) && outgoing->textureID != 0 &&
        m_BaseGL.GenerateMipmap != nullptr)
    {
        const GLuint name = GLuint(GetNativeTextureNameMap().Get(int32_t(outgoing->textureID)));
        if (name != 0)
        {
            BindTextureForUpload(name);
            m_BaseGL.GenerateMipmap(GL_TEXTURE_2D);
        }
    }

    // Runs over all slots, not just count. The local arrays start out null, so going from three
    // surfaces to one clears slots 1 and 2 instead of leaving old pointers in them.
    for (int i = 0; i < kMaxColorSurfaces; ++i)
    {
        m_ActiveColors[i] = colors[i];
        m_ActiveColorTextures[i] = colorTextures[i];
    }
    m_ActiveColorCount = count;
    m_ActiveDepth = depth;
    m_ActiveFace = face;
    // Clearing the pointer makes the next SetBlendState pass ChangesBlendState even with the same
    // object and reference.
    m_CurrentBlend = nullptr;
    OnRenderTargetChanged();
    return true;
}

RenderSurfaceHandle GfxDeviceGLESBase::GetActiveRenderColorSurface(int index)
{
    // Null is returned for an index out of range as well as for an empty slot, so it does not by
    // itself mean that the screen is the target.
    return index >= 0 && index < kMaxColorSurfaces ? m_ActiveColors[index] : nullptr;
}

bool GfxDeviceGLESBase::IsActiveTargetColor() const
{
    // A null first slot counts as having colour, which covers the screen.
    return m_ActiveColors[0] == nullptr || !IsDepthRTFormat(m_ActiveColors[0]->format);
}

int GfxDeviceGLESBase::ReadBoundColorFormat() const
{
    GLint bits[4] = {};
    // These queries describe the framebuffer bound now, so the one of interest must be bound
    // before the call. The array starts at zero, so a query that GL rejects counts as a channel
    // without bits.
    m_BaseGL.GetIntegerv(GL_RED_BITS, &bits[0]);
    m_BaseGL.GetIntegerv(GL_GREEN_BITS, &bits[1]);
    m_BaseGL.GetIntegerv(GL_BLUE_BITS, &bits[2]);
    m_BaseGL.GetIntegerv(GL_ALPHA_BITS, &bits[3]);
    return RenderTextureFormatFromChannelBits(bits[0], bits[1], bits[2], bits[3]);
}
