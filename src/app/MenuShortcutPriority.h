#pragma once

#include <QList>
#include <QObject>

class QAction;

// Qt's text edit claims Ctrl+C, Ctrl+X and Ctrl+V for itself before any
// shortcut is tried. Installed on a control, this filter turns down every
// such claim for a key that one of the given menu items uses, so the menu
// command runs instead.
class MenuShortcutPriority : public QObject {
    Q_OBJECT
public:
    MenuShortcutPriority(QList<QAction*> items, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> items_;
};
