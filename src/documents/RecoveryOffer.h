#pragma once

#include <QCoreApplication>

class RecoverySession;
class Workspace;

// At start-up: when programs ended without removing their recovery copies,
// offers to restore them. Restore puts each into a new document window named
// as the file it came from and marked changed, so that this program keeps a
// copy of it from then on; Discard removes them; Not Now leaves them for the
// next start. Without such copies nothing is asked.
class RecoveryOffer {
    Q_DECLARE_TR_FUNCTIONS(RecoveryOffer)

public:
    static void Offer(Workspace& workspace, RecoverySession& session);
};
