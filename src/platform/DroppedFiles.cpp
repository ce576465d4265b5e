/*
 * Keeps only the local file paths among a drag's URLs, and accepts the drag as a copy only when at
 * least one remains.
 */
#include "platform/DroppedFiles.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

QStringList DroppedFiles::Accept(QDropEvent& event) {
    if (!event.mimeData()->hasUrls() || !(event.possibleActions() & Qt::CopyAction)) return {};
    QStringList paths;
    for (const QUrl& url : event.mimeData()->urls()) {
        if (url.isLocalFile()) paths.append(url.toLocalFile());
    }
    // A drag carrying only non-local URLs, such as web links, is left untouched.
    if (paths.isEmpty()) return {};
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return paths;
}
