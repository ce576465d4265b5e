#pragma once

// Drags data onto a widget and drops it there, as a drag from another program
// does: the widget sees the drag enter, move and drop, and tells whether it
// took each.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

struct DropOutcome {
    bool entered = false;
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;  // the drop's, as the source learns it
};

// `modifiers` choose the proposed action as a desktop does: Shift for a move.
inline DropOutcome DropOnWidget(QWidget* target, const QMimeData& data, Qt::DropActions possible,
                                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint centre = target->rect().center();
    DropOutcome outcome;
    QDragEnterEvent enter(centre, possible, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &enter);
    outcome.entered = enter.isAccepted();
    if (!outcome.entered) return outcome;
    QDragMoveEvent move(centre, possible, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(centre, possible, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &drop);
    outcome.dropped = drop.isAccepted();
    outcome.action = drop.dropAction();
    return outcome;
}

// What a file manager offers for files: their URLs and the same as text.
inline void SetFiles(QMimeData& data, const QStringList& paths) {
    QList<QUrl> urls;
    QStringList lines;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
        lines.append(urls.last().toString());
    }
    data.setUrls(urls);
    data.setText(lines.join(u'\n'));
}
