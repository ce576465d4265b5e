#pragma once

#include <QToolBar>

// A toolbar of picture buttons known by their keys. A click reports the
// button's key; separators report nothing.
class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    void AddButton(const QString& key, const QString& toolTip, const QIcon& picture);
    void AddSeparator();
    // The button with `key`, or nullptr.
    QAction* Button(const QString& key) const;

signals:
    void ButtonClick(const QString& key);
};
