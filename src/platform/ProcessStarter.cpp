/*
 * Starts a program through the installed starter if there is one; otherwise it runs the program
 * detached through QProcess after converting its registry path.
 */
#include "platform/ProcessStarter.h"

#include "platform/NativePath.h"

#include <QProcess>

namespace {

ProcessStarter::Starter& starter() {
    static ProcessStarter::Starter instance;
    return instance;
}

}  // namespace

bool ProcessStarter::Start(const QString& program) {
    if (starter()) return starter()(program);
    return !program.isEmpty() && QProcess::startDetached(NativePath(program), {});
}

void ProcessStarter::SetStarter(Starter s) { starter() = std::move(s); }
