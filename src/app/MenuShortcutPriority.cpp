/*
 * Lets enabled menu items win their keys over the control the filter is installed on.
 */
#include "app/MenuShortcutPriority.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>

MenuShortcutPriority::MenuShortcutPriority(QList<QAction*> items, QObject* parent)
    : QObject(parent), items_(std::move(items)) {}

bool MenuShortcutPriority::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* item : items_) {
            if (item->isEnabled() && item->shortcuts().contains(pressed)) {
                // An ignored ShortcutOverride leaves the key to the shortcut system, and returning
                // true keeps the control from seeing it.
                event->ignore();
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
