#pragma once

#include <gtest/gtest.h>

#include "Common/CountInText.h"

#include <string>

// Captures what the process prints to standard output while alive.
class ConsoleOutput
{
public:
    ConsoleOutput() { testing::internal::CaptureStdout(); }
    ~ConsoleOutput() { Text(); }
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // Stops capturing (on the first call) and answers everything printed.
    const std::string& Text()
    {
        if (!m_Done)
        {
            m_Done = true;
            m_Text = testing::internal::GetCapturedStdout();
        }
        return m_Text;
    }
    bool Contains(const std::string& text) { return Text().find(text) != std::string::npos; }
    int Count(const std::string& text) { return static_cast<int>(CountInText(Text(), text)); }

private:
    bool m_Done = false;
    std::string m_Text;
};
