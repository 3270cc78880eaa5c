#pragma once

// The immediate mode both OpenGL ES devices share, on the GL base: the vertices of a batch
// collected in the flavour's vertex record; a batch is drawn (ImmediateEnd, the flavour's) and
// started again before it passes the flavour's split size with its last primitive whole. Main
// thread, with the device's context current.

#include "Runtime/GfxDevice/GLESCommon/GfxDeviceGLESBase.h"
#include "Runtime/GfxDevice/GLESCommon/ImmediateVertexBatch.h"

// Vertex: the flavour's record (ImmediateVertexBatch).
template<class Vertex>
class GfxDeviceGLESImmediate : public GfxDeviceGLESBase
{
public:
    // splitAbove: a batch of more vertices than this is drawn before the next vertex, at the end
    // of its last triangle (triangles) or quad (the other primitives).
    GfxDeviceGLESImmediate(GLESCommonEntryPoints& gl, const GLESStateTables& tables, GfxPresentTarget* target,
                           size_t splitAbove)
        : GfxDeviceGLESBase(gl, tables, target), m_ImmediateSplitAbove(splitAbove)
    {
    }

    void ImmediateBegin(ImmediatePrimitive primitive) override { m_Immediate.Begin(primitive); }
    void ImmediateVertex(float x, float y, float z) override
    {
        if (m_Immediate.SplitsBefore(m_ImmediateSplitAbove))
        {
            const ImmediatePrimitive primitive = m_Immediate.GetPrimitive();
            ImmediateEnd();
            ImmediateBegin(primitive);
        }
        m_Immediate.AddVertex(x, y, z);
    }
    void ImmediateNormal(float x, float y, float z) override { m_Immediate.SetNormal(x, y, z); }
    // Each component as a byte: below 0 gives 0, above 1 gives 255, else value x 255 truncated.
    void ImmediateColor(float r, float g, float b, float a) override { m_Immediate.SetColor(r, g, b, a); }
    // Units 0 to GetImmediateTexCoordUnits() - 1.
    void ImmediateTexCoordAll(float x, float y, float z) override
    {
        const int units = GetImmediateTexCoordUnits();
        for (int unit = 0; unit < units; ++unit)
            ImmediateTexCoord(unit, x, y, z);
    }
    // Units 0-7, as many coordinates as the record holds; another unit is refused with the error
    // "Invalid unit for texcoord".
    void ImmediateTexCoord(int unit, float x, float y, float z) override
    {
        if (!m_Immediate.SetTexCoord(unit, x, y, z))
            ReportInvalidImmediateTexCoordUnit();
    }

protected:
    // The units ImmediateTexCoordAll sets (8 unless the flavour reads fewer from its capabilities).
    virtual int GetImmediateTexCoordUnits() const { return 8; }

    ImmediateVertexBatch<Vertex> m_Immediate;

private:
    size_t m_ImmediateSplitAbove;
};
