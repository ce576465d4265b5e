#pragma once

#include <QFont>
#include <QObject>
#include <QTextObjectInterface>

// Lays out and draws one type of inline object in a document's layout.
class InlineObjectHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

protected:
    // The font of an object's text in the document, or smaller by a factor,
    // as marks raised above the line are.
    static QFont FontOf(const QTextDocument& document, const QTextFormat& format, double scale = 1);
};
