#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

// Pictures looked up by key, for the buttons of a toolbar.
class ImageList {
public:
    // Adds the picture at `path` (light grey transparent) under `key`.
    void Add(const QString& key, const QString& path);
    // The picture under `key`; a null icon for an unknown key.
    QIcon Image(const QString& key) const;

private:
    QHash<QString, QIcon> pictures_;
};
