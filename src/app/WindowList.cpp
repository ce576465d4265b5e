/*
 * Keeps a menu's window entries in step with the MDI area. On every aboutToShow the entries added
 * last time (a separator and one action per window) are deleted, and new ones are built from the
 * area's windows in creation order.
 */
#include "app/WindowList.h"

#include "documents/frmDocument.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

WindowList::WindowList(QMenu* menu, QMdiArea* area) : QObject(menu), menu_(menu), area_(area) {
    connect(menu_, &QMenu::aboutToShow, this, &WindowList::Rebuild);
}

void WindowList::Rebuild() {
    // Only the actions this object added are deleted; the menu's own items stay.
    qDeleteAll(entries_);
    entries_.clear();

    const QList<QMdiSubWindow*> windows = area_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    entries_.append(menu_->addSeparator());
    for (QMdiSubWindow* window : windows) {
        const auto* document = qobject_cast<const frmDocument*>(window);
        // A caption is a name, not a menu caption: an "&" in it is shown as is.
        QString caption = document ? document->Caption() : window->windowTitle();
        QAction* entry = menu_->addAction(caption.replace(u'&', QStringLiteral("&&")));
        entry->setCheckable(true);
        entry->setChecked(window == area_->currentSubWindow());
        // The QPointer turns an entry whose window closed after the menu was built into a no-op,
        // instead of one that uses a dangling pointer.
        connect(entry, &QAction::triggered, this, [area = area_, target = QPointer(window)] {
            if (target) area->setActiveSubWindow(target);
        });
        entries_.append(entry);
    }
}
