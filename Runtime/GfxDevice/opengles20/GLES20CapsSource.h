#pragma once

// Where the OpenGL ES 2.0 capability detection reads its strings, limits and device facts. The
// context source asks the current context through the device's entry-point table and the device
// facts of the platform; tests derive from it to give other strings or limits.

#include <GLES2/gl2.h>

#include <string>

struct GLES20EntryPoints;

class GLES20CapsSource
{
public:
    virtual ~GLES20CapsSource() = default;
    // glGetString; null when the query gives nothing.
    virtual const char* GetString(GLenum name) = 0;
    // glGetIntegerv of one value; false (value untouched) when GL reports an error.
    virtual bool GetInteger(GLenum name, int& value) = 0;
    // 0 when unknown.
    virtual int GetPhysicalMemoryMB() = 0;
    // The machine identifier ("iPad2,1") and the system version text ("5.1").
    virtual std::string GetDeviceModel() = 0;
    virtual std::string GetSystemVersion() = 0;
};

class GLES20ContextCapsSource : public GLES20CapsSource
{
public:
    explicit GLES20ContextCapsSource(GLES20EntryPoints& gl) : m_GL(gl) {}
    const char* GetString(GLenum name) override;
    bool GetInteger(GLenum name, int& value) override;
    int GetPhysicalMemoryMB() override;
    std::string GetDeviceModel() override;
    std::string GetSystemVersion() override;

private:
    GLES20EntryPoints& m_GL;
};
