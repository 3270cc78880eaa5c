#pragma once

// The loopback web server of the web-request tests (Tests/Common/loopback_server.py): plain http
// on two ports (two origins), https on two ports (two origins) with a certificate made for this
// run by `openssl req` and a
// conforming WebSocket peer (echo, fragments, ping, close), all on 127.0.0.1. Start it once per test suite; it stops when the object goes (its standard input
// closes). CAFile() is the certificate, to trust it as an authority. Files put into Folder() are
// served under /files/, /truncated/ and /stalled/; remove them before the server goes.

#include <gtest/gtest.h>

#include "Common/ChildProcessEnd.h"

#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class LoopbackServer
{
public:
    LoopbackServer()
    {
        char pattern[] = "/tmp/vezer-loopback-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        m_Folder = pattern;
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                                    "subjectAltName=IP:127.0.0.1 -keyout '" +
                                    m_Folder + "/key.pem' -out '" + m_Folder + "/cert.pem' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return;
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            return;
        m_Pid = fork();
        if (m_Pid == 0)
        {
            dup2(toChild[0], 0);
            dup2(fromChild[1], 1);
            close(toChild[1]);
            close(fromChild[0]);
            const std::string script = std::string(VEZER_SOURCE_DIR) + "/Tests/Common/loopback_server.py";
            const std::string cert = m_Folder + "/cert.pem", key = m_Folder + "/key.pem";
            // The system's interpreter, which has the packages of Tools/setup.sh; else any on the path.
            execl("/usr/bin/python3", "python3", script.c_str(), cert.c_str(), key.c_str(), static_cast<char*>(nullptr));
            execlp("python3", "python3", script.c_str(), cert.c_str(), key.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        m_Input = toChild[1];
        FILE* output = fdopen(fromChild[0], "r");
        if (output == nullptr)
            return;
        if (std::fscanf(output, "ports %d %d %d %d %d", &m_HttpPort, &m_HttpsPort, &m_OtherPort, &m_WebSocketPort, &m_OtherHttpsPort) != 5)
            m_HttpPort = m_HttpsPort = m_OtherPort = m_WebSocketPort = m_OtherHttpsPort = 0;
        std::fclose(output);
    }

    ~LoopbackServer()
    {
        EndChildProcess(m_Pid, m_Input, 2000);
        if (!m_Folder.empty())
        {
            std::remove((m_Folder + "/key.pem").c_str());
            std::remove((m_Folder + "/cert.pem").c_str());
            rmdir(m_Folder.c_str());
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool IsRunning() const { return m_HttpPort > 0; }
    std::string Http(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_HttpPort) + path; }
    std::string Https(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_HttpsPort) + path; }
    std::string Other(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_OtherPort) + path; }
    // The second https origin.
    std::string OtherHttps(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_OtherHttpsPort) + path; }
    // The WebSocket peer's address ("ws://127.0.0.1:<port>" + path).
    std::string WebSocket(const std::string& path) const { return "ws://127.0.0.1:" + std::to_string(m_WebSocketPort) + path; }
    int HttpPort() const { return m_HttpPort; }
    int HttpsPort() const { return m_HttpsPort; }
    int OtherPort() const { return m_OtherPort; }
    std::string CAFile() const { return m_Folder + "/cert.pem"; }
    std::string Folder() const { return m_Folder; }

private:
    std::string m_Folder;
    pid_t m_Pid = -1;
    int m_Input = -1;
    int m_HttpPort = 0, m_HttpsPort = 0, m_OtherPort = 0, m_WebSocketPort = 0, m_OtherHttpsPort = 0;
};

// A fixture base whose test suite shares one server: started before the suite's first test,
// stopped after its last.
template<class Base>
class WithLoopbackServer : public Base
{
protected:
    static void SetUpTestSuite() { s_Server = new LoopbackServer(); }
    static void TearDownTestSuite()
    {
        delete s_Server;
        s_Server = nullptr;
    }

    static inline LoopbackServer* s_Server = nullptr;
};
