#pragma once

#include <QStringList>

class QDropEvent;

// Local files dragged onto a window, as a file manager offers them.
class DroppedFiles {
public:
    // Takes the drag (entering, moving or dropped) when it carries local
    // files, as a copy, and gives their paths. It is never taken as a move,
    // after which the source would delete the files. Gives nothing and
    // leaves the event alone when the drag carries no local file or its
    // source allows no copy.
    static QStringList Accept(QDropEvent& event);
};
