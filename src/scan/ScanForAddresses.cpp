#include "scan/ScanForAddresses.h"

#include "platform/MessageBox.h"

// Not built yet: says so, naming its handler.
void ScanForAddresses(Workspace&) { MessageBox::Plain(QStringLiteral("Add 'mnuFileScan_Click' code.")); }
