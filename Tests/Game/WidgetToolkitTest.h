#pragma once

// The fixture of the widget toolkit's tests: the game's script host with the toolkit's run-time
// scripts and the tables' test scripts, a shader map of its own holding the clip and pre-pass
// shaders the tables make by name, and the OpenGL ES 2.0 device on a headless surface as the
// current device (shaders then parse with their properties, and frames can be drawn and counted).
#include "GameScriptTest.h"

#include <memory>
#include <string>

class WidgetDeviceForTests;

class WidgetToolkitTest : public GameScriptTest
{
protected:
    WidgetToolkitTest();
    ~WidgetToolkitTest() override;
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<WidgetDeviceForTests> m_Device;

    std::string At(const char* description, const char* stage) { return RunQuietly(description, {stage}); }
    // The draw calls the device counts while the table call runs (its answer in answer; the
    // triangles drawn in triangles when asked).
    int DrawCallsDuring(const char* description, std::string& answer, int* triangles = nullptr);
};
