#pragma once

#include <string>
#include <vector>

#include "Runtime/Utilities/LogAssert.h"

// Records every message logged while alive, with its mode and the object it is about, through the
// log's preprocess hook (so nothing is changed on its way to the console). One at a time, for
// messages logged on the main thread.
class LoggedLines
{
public:
    struct Line
    {
        std::string message;
        int mode;
        int instanceID;
    };

    LoggedLines()
    {
        Lines().clear();
        SetLogPreprocessHook(&Record);
    }
    ~LoggedLines() { SetLogPreprocessHook(nullptr); }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    const std::vector<Line>& All() const { return Lines(); }
    // The lines whose message holds the text.
    std::vector<Line> Matching(const std::string& text) const
    {
        std::vector<Line> found;
        for (const Line& line : Lines())
            if (line.message.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

private:
    static std::vector<Line>& Lines()
    {
        static std::vector<Line> lines;
        return lines;
    }
    static void Record(std::string& message, std::string&, std::string&, int, std::string&, int&, int mode, int instanceID)
    {
        Lines().push_back({message, mode, instanceID});
    }
};
