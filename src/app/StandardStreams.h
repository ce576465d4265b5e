#pragma once

// Standard input, output and error of the process.
class StandardStreams {
public:
    // A standard stream the program was started without keeps its
    // descriptor: /dev/null, opened the other way round, holds the place, so
    // that no file opened later (Qt's own included) takes it, and reading or
    // writing the stream fails as on a closed one. Call it before anything
    // opens a file.
    static void HoldClosed();
};
