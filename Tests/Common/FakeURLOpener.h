#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Common/ScopedEnv.h"
#include "Common/TemporaryFolder.h"

// A desktop with a display and a fake "xdg-open" first on PATH, for one scope: each start of the
// opener leaves a file holding its argument count and then its arguments, one a line. Without an
// opener (withOpener false) PATH holds only an empty folder. The display is a name only: nothing
// connects to it.
class FakeURLOpener
{
public:
    explicit FakeURLOpener(bool withOpener = true) : m_Folder("VezerURLOpener")
    {
        const std::string calls = m_Folder.Path() + "/calls";
        std::filesystem::create_directory(calls);
        const std::string bin = m_Folder.Path() + "/bin";
        std::filesystem::create_directory(bin);
        if (withOpener)
        {
            const std::string script = bin + "/xdg-open";
            std::ofstream(script) << "#!/bin/sh\n{ printf '%s\\n' \"$#\"; printf '%s\\n' \"$@\"; } > '" << calls << "/.'$$ && /bin/mv '"
                                  << calls << "/.'$$ '" << calls << "/'$$\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        m_Path = std::make_unique<ScopedEnv>("PATH", bin.c_str());
    }

    // The starts so far, each its arguments (as many as it was given), sorted: waits up to 10 s for at least count of them,
    // then a little longer for any start beyond those.
    std::vector<std::vector<std::string>> WaitForCalls(size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Calls().size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return Calls();
    }

private:
    std::vector<std::vector<std::string>> Calls() const
    {
        std::vector<std::vector<std::string>> calls;
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.Path() + "/calls"))
        {
            if (entry.path().filename().string()[0] == '.')
                continue;
            std::ifstream in(entry.path());
            std::string count;
            std::getline(in, count);
            std::vector<std::string> arguments(size_t(std::max(0, std::atoi(count.c_str()))));
            for (std::string& argument : arguments)
                std::getline(in, argument);
            calls.push_back(arguments);
        }
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    TemporaryFolder m_Folder;
    ScopedEnv m_Display{"DISPLAY", ":97"};
    ScopedEnv m_Headless{"VEZER_HEADLESS", nullptr};
    std::unique_ptr<ScopedEnv> m_Path;
};
