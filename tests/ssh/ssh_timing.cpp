// Measures the two waits a user of the tool feels: connect with login, and one command's round trip.
// Run inside the test device: ssh_timing [rounds]
#include "ssh_test_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace sshtest;

namespace {

void Print(const char* what, std::vector<long long> samples)
{
    // Sorting puts the minimum first and the maximum last. With 10 samples the median is index 5,
    // the upper of the two middle values. There must be at least one sample, which main ensures by
    // running one round or more.
    std::sort(samples.begin(), samples.end());
    std::printf("%-22s min %4lld ms  median %4lld ms  max %4lld ms  (%zu rounds)\n", what, samples.front(),
                samples[samples.size() / 2], samples.back(), samples.size());
}

} // namespace

int main(int argc, char** argv)
{
    const Device& device = TheDevice();
    // atoi gives 0 for text that is no number, and max raises that to one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<long long> logins, commands, disconnects;
    for (int round = 0; round < rounds; ++round) {
        // A new client each round, so that every login sample covers a whole connect.
        CkSsh ssh;
        Stopwatch login;
        if (!ssh.Connect_Ssh(device.mainHost.c_str(), device.port)
            || !ssh.AuthenticatePw("root", device.password.c_str())) {
            std::printf("connect or login failed\n");
            return 1;
        }
        logins.push_back(login.Ms());
        Stopwatch command;
        if (!ssh.QuickCommand("timedatectl | grep \"Time zone\" | cut -c 19-", "ansi")) {
            std::printf("command failed\n");
            return 1;
        }
        commands.push_back(command.Ms());
        Stopwatch disconnect;
        // Called here so that it can be timed, instead of leaving the disconnect to the
        // destructor.
        ssh.Disconnect();
        disconnects.push_back(disconnect.Ms());
    }
    Print("connect + login", logins);
    Print("command round trip", commands);
    Print("disconnect", disconnects);
    return 0;
}
