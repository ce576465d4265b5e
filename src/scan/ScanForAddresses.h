#pragma once

class Workspace;

// File > Scan For Addresses: lists the e-mail addresses of the active document
// in a new window "RESULTS.txt", reporting each stage in the status text.
void ScanForAddresses(Workspace& workspace);
