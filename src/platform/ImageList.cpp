/*
 * Stores icons by key in a hash; adding an existing key replaces its picture.
 */
#include "platform/ImageList.h"

#include "platform/Picture.h"

void ImageList::Add(const QString& key, const QString& path) { pictures_.insert(key, Picture::Icon(path)); }

QIcon ImageList::Image(const QString& key) const { return pictures_.value(key); }
