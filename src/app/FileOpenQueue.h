#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QTimer;

// Files waiting to be opened that came from outside the program's own
// commands (the command line, a later start of the program, a drop). They are
// opened one at a time from the event loop, and only while no dialog or
// message box is open and no other file is loading: a command waiting in a modal dialog asks for the
// active document again afterwards, and a window opened meanwhile would
// take its place.
class FileOpenQueue : public QObject {
    Q_OBJECT
public:
    // `open` opens one file; it reports its own failures.
    FileOpenQueue(std::function<void(const QString&)> open, QObject* parent);

    void Add(const QStringList& paths);

private:
    void OpenWaiting();

    std::function<void(const QString&)> open_;
    QStringList waiting_;
    QTimer* retry_;
    bool opening_ = false;
};
