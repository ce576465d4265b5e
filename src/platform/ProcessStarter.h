#pragma once

#include <QString>
#include <functional>

// Starts a program as a new process and returns at once, without waiting for
// it. Tests install a starter that records what would start.
class ProcessStarter {
public:
    using Starter = std::function<bool(const QString& program)>;

    // Starts the program at a registry-style path, unchanged and with no
    // arguments. False when nothing could be started from it.
    static bool Start(const QString& program);

    // Replaces how programs are started; an empty starter restores the real one.
    static void SetStarter(Starter starter);
};
