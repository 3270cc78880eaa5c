#pragma once

// Entry functions of the fuzz targets of a web request's raw response, as a loopback server sends
// it, and of the bytes of a script assembly. Each takes any bytes and must neither crash, hang nor
// read or write outside its buffers. The libFuzzer mains in this folder call them, and the Classes
// tests run the response target over its corpus (the assembly target starts the scripting
// runtime, which a test binary has started already).

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Classes/iPhoneWWW.h"
#include "Fuzz/DataFolderFuzzTarget.h"
#include "Platform/PlatformRunLoop.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace LoaderFuzz
{
// A folder of this process's own, removed when it ends.
inline const std::string& ScratchFolder()
{
    // Kept for the life of the process: the removal at exit runs after static destructors.
    static const std::string* folder = [] {
        char pattern[] = "/tmp/vezer-fuzz-loader-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        std::atexit([] { DeleteTree(ScratchFolder()); });
        return new std::string(pattern);
    }();
    return *folder;
}
} // namespace LoaderFuzz

// The bytes are the whole response a loopback server sends to one request (status line, header
// lines, body) before it closes the connection; the download runs on the main loop until it ends.
inline int FuzzWebRequestResponse(const uint8_t* data, size_t size)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        if (listener >= 0)
            close(listener);
        return 0;
    }
    const std::vector<uint8_t> response(data, data + size);
    std::thread server([listener, &response] {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0)
            return;
        // The request, up to its blank line, then the response.
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos)
        {
            const ssize_t got = recv(connection, buffer, sizeof(buffer), 0);
            if (got <= 0)
                break;
            request.append(buffer, size_t(got));
        }
        size_t sent = 0;
        while (sent < response.size())
        {
            const ssize_t put = send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                break;
            sent += size_t(put);
        }
        close(connection);
    });
    {
        const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/fuzz";
        WWW* www = new iPhoneWWW(url.c_str(), nullptr, 0, WWW::Headers(), false, 0, 0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!www->IsDone() && std::chrono::steady_clock::now() < end)
            PlatformRunLoop::Main().RunInMode(kRunLoopDefaultMode, 0.001, false);
        (void)www->GetResponseHeaders();
        if (www->GetSize() > 0 && www->GetData() == nullptr)
            __builtin_trap();
        www->Release();
    }
    shutdown(listener, SHUT_RDWR);
    close(listener);
    server.join();
    return 0;
}

// Any bytes as a script assembly of the data folder, loaded as the script assembly manager loads
// its assemblies at start-up (after the engine's own) and its classes entered in the tables. Each input is a file of its own name: the runtime keeps
// every image it opened.
inline int FuzzScriptAssembly(const uint8_t* data, size_t size)
{
    DataFolderFuzz::Runtime& runtime = DataFolderFuzz::GetRuntime();
    if (!runtime.scripting)
        return 0;
    // The engine's classes are entered by the player's start: one run of the demo's folder.
    static const bool s_Started = DataFolderFuzz::RunFolder(DataFolderFuzz::DemoFolder()).started;
    (void)s_Started;
    static int s_Count = 0;
    const std::string name = "Fuzz" + std::to_string(++s_Count) + ".dll";
    const std::string folder = LoaderFuzz::ScratchFolder();
    // The engine's assembly beside it, loaded first as in the player.
    static const bool s_Linked = [&] {
        MakeDirectories(JoinPath(folder, "Managed"));
        const std::string engine = std::string(VEZER_BUILD_DIR) + "/Data/Managed/VezerEngine.dll";
        return symlink(engine.c_str(), JoinPath(JoinPath(folder, "Managed"), "VezerEngine.dll").c_str()) == 0;
    }();
    (void)s_Linked;
    const std::string file = JoinPath(JoinPath(folder, "Managed"), name);
    WriteBytesToFile(data, size, file);
    const std::string previous = GetCurrentDirectory();
    SetCurrentDirectory(folder);
    auto* manager = static_cast<MonoManager*>(CreateObjectOfClass(MonoManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
    if (manager != nullptr)
    {
        manager->SetAssemblyNames({"VezerEngine.dll", "", name});
        manager->ReloadAssembly(MonoManager::AssemblyMask{true, false, true});
        DestroyObjectNow(manager);
    }
    SetCurrentDirectory(previous);
    std::remove(file.c_str());
    return 0;
}
