// The stand-in outside services as a program of their own: prints "ports <master> <facilitator>
// <proxy> <tester>" once they listen on 127.0.0.1, takes test commands one a line on its standard
// input (NetServices::Command), answers "ok" or "unknown" to each, and stops when its input closes.

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "NetServices.h"

int main()
{
    NetServices services;
    if (!services.Start())
    {
        std::fprintf(stderr, "the services could not bind 127.0.0.1\n");
        return 1;
    }
    std::printf("ports %u %u %u %u\n", unsigned(services.MasterPort()), unsigned(services.FacilitatorPort()), unsigned(services.ProxyPort()),
                unsigned(services.TesterPort()));
    std::fflush(stdout);
    std::string line;
    while (true)
    {
        pollfd input{0, POLLIN, 0};
        while (poll(&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP)) != 0)
        {
            char byte = 0;
            if (read(0, &byte, 1) != 1)
                return 0;
            if (byte != '\n')
            {
                line += byte;
                continue;
            }
            std::printf("%s\n", services.Command(line) ? "ok" : "unknown");
            std::fflush(stdout);
            line.clear();
        }
        services.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
