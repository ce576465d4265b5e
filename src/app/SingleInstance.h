#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One running program per user and display. A program started while another
// runs hands its files to that one over a local socket and ends; the first
// one listens for the later ones. Only the user's own programs are heard: the
// socket lives in the user's private runtime folder, and a connection from
// any other user is dropped unread.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket for this user and display: in the user's runtime folder,
    // named after the program and the display. Empty when there is no
    // private runtime folder, and then every start runs on its own.
    static QString ServerPath();

    explicit SingleInstance(const QString& serverPath, QObject* parent = nullptr);

    // Gives the files (absolute paths; none just raises the window) to the
    // program listening at the path, and returns true once it has taken
    // them. Otherwise returns false; when no program listens there, this one
    // starts to, first removing a socket left by one that crashed.
    bool HandOverOrListen(const QStringList& paths);
    bool IsListening() const;

signals:
    // A later start asked for these files.
    void FilesRequested(const QStringList& paths);

private:
    enum class HandOver { Taken, NobodyListens, NotTaken };
    HandOver HandOverTo(const QStringList& paths);
    void Serve(QLocalSocket* connection);

    QString serverPath_;
    QLocalServer* server_;
};
