/*
 * Builds a fixed toolbar of 16-pixel icon buttons, each QAction carrying its key in its data;
 * AddButton wires the click to ButtonClick(key), and Button finds an action again by comparing
 * that data.
 */
#include "platform/Toolbar.h"

#include <QAction>

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(16, 16));
}

void Toolbar::AddButton(const QString& key, const QString& toolTip, const QIcon& picture) {
    QAction* button = addAction(picture, toolTip);
    button->setData(key);
    button->setToolTip(toolTip);
    // A button shows only its picture, so screen readers name it by its tip.
    widgetForAction(button)->setAccessibleName(toolTip);
    connect(button, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
}

void Toolbar::AddSeparator() { addSeparator(); }

// Separators are skipped; with duplicate keys the button added first is returned.
QAction* Toolbar::Button(const QString& key) const {
    for (QAction* action : actions()) {
        if (!action->isSeparator() && action->data().toString() == key) return action;
    }
    return nullptr;
}
