#pragma once

// Scenarios that start the shell run in a fresh copy of the test binary (the shell's and the
// engine's state is process-wide): the test makes a folder, the copy finds it through the
// environment, runs the shell in it and writes what it observes into a file that the test then
// compares; the copy's standard output (the console) goes to another file.

#include "Classes/VezerAppController.h"
#include "Platform/PlatformRunLoop.h"

#include <gtest/gtest.h>

#include <string>

// The scenario's folder ("" outside a scenario's test).
std::string ScenarioFolder();
std::string ObservationsPath();
std::string ConsolePath();
// One line of observations.
void Note(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The file's text ("" when it cannot be read).
std::string ReadText(const std::string& path);
// Flushes and ends the scenario's process with status 0.
[[noreturn]] void EndScenario();

// The build's demo data folder (its levels, settings and script assemblies).
std::string DemoDataFolder();
bool HasDemoData();
// Builds a data folder from a data description with the build's data builder and links the build's
// script assemblies into it as "Managed"; false when the builder fails.
bool BuildDataFolderWithScripts(const std::string& description, const std::string& dataFolder);
// The same from a description file (its relative files found beside it); the builder's output goes
// to <dataFolder>.log.
bool BuildDataFolderFromFileWithScripts(const std::string& descriptionPath, const std::string& dataFolder);
// The same with the test assembly VezerTests.dll beside the build's assemblies in "Managed" (a
// folder of links), for levels whose scripts are test classes.
bool BuildDataFolderWithTestScripts(const std::string& description, const std::string& dataFolder);

// The shell of a scenario: a headless 64 x 96 pixel screen at scale 2, the bundle
// <folder>/bundle, the per-user data in <folder>/xdg, the main run loop on a manual clock, the
// console in console.txt. The bundle's "Data" is an empty folder, the build's demo data, or the
// one the test has made in <folder>/bundle/Data.
class ShellRun
{
public:
    enum Data
    {
        kNoData,
        kDemoData,
        kPreparedData,
    };
    explicit ShellRun(Data data);

    VezerAppController& Controller() { return m_Controller; }
    PlatformRunLoop& Loop() { return PlatformRunLoop::Main(); }

    // Launch as the platform application does: launching, then active.
    void Launch();
    // The engine start scheduled by the launch.
    void RunStart() { Loop().RunUntil(m_Clock.Now()); }
    // Runs the loop until the display link has called back once more.
    void Tick();

    int Presented() const;
    int Frames() const;

private:
    ManualClock m_Clock;
    VezerAppController m_Controller;
};

// Makes the scenario's folder for each test (the fresh copy reuses it) and removes it after.
class ShellScenarioTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Observations() const { return ReadText(ObservationsPath()); }
    std::string Console() const { return ReadText(ConsolePath()); }

    bool m_MadeFolder = false;
};

// A scenario over a level description of the data builder (a path in the source tree), built with
// the demo's script assemblies into the scenario's data folder; skipped without them.
class BuiltLevelScenarioTest : public ShellScenarioTest
{
protected:
    explicit BuiltLevelScenarioTest(const char* description) : m_Description(description) {}
    void SetUp() override;

    const char* m_Description;
};
