#pragma once

// What the explorer's benchmarks share: medians of repeated runs, and the
// command-line tools they compare with.

#include "bench/median.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <functional>
#include <vector>

extern char** environ;

namespace bench {

constexpr int Runs = 9;

// The median time of `work` in milliseconds; `prepare` runs before each run, untimed.
inline double medianMilliseconds(const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return Median(std::move(times));
}

// Runs a program with its output thrown away and waits for it.
inline void run(const std::vector<QByteArray>& command)
{
    std::vector<char*> arguments;
    for (const QByteArray& argument : command) arguments.push_back(const_cast<char*>(argument.constData()));
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ) == 0) waitpid(child, nullptr, 0);
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace bench
