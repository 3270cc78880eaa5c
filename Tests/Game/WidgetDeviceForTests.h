#pragma once

// The OpenGL ES 2.0 device on a headless surface as the current device while it lives (shaders
// then parse with their properties, and frames can be drawn, counted and read back), and a shader
// map of its own holding the toolkit's shaders as the game's data has them and the tables' clip
// and pre-pass shaders, which AddShaders makes once the script host is up and RemoveShaders
// releases before it goes.

#include <memory>
#include <vector>

class GfxDeviceGLES20;
class Object;
class ScriptMapper;
class Shader;
struct WidgetTestDevice;

class WidgetDeviceForTests
{
public:
    WidgetDeviceForTests();
    ~WidgetDeviceForTests();
    WidgetDeviceForTests(const WidgetDeviceForTests&) = delete;
    WidgetDeviceForTests& operator=(const WidgetDeviceForTests&) = delete;

    // False when no display is available (the fixture's test then fails).
    bool IsReady() const { return m_Ready; }
    GfxDeviceGLES20& Device();

    // True when every shader file was read.
    bool AddShaders();
    void RemoveShaders();

private:
    std::unique_ptr<WidgetTestDevice> m_Device;
    bool m_Ready = false;
    ScriptMapper* m_Mapper = nullptr;
    Object* m_SavedMapper = nullptr;
    std::vector<Shader*> m_Shaders;
};
