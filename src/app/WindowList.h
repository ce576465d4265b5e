#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMenu;

// The list of open document windows below a menu's own items: their
// captions, the active one checked. Picking one activates it. The list is
// rebuilt each time the menu opens.
class WindowList : public QObject {
    Q_OBJECT
public:
    WindowList(QMenu* menu, QMdiArea* area);

private:
    void Rebuild();

    QMenu* menu_;
    QMdiArea* area_;
    QList<QAction*> entries_;
};
