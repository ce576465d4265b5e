#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

// A status bar of three panels: a text panel that takes the free width, then
// the current date and the current time, which keep themselves up to date.
// Every panel is at least 1440 twips wide. While a long operation runs, how
// far it has come shows in place of the text panel, which comes back, with
// whatever text was set meanwhile, when the operation ends.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // The first panel's text.
    QString Text() const;
    void SetText(const QString& text);

    QString DateText() const;
    QString TimeText() const;

    // Shows what the operation of `source` has come to; an empty text, or
    // `source` being destroyed, ends it. With several operations at once the
    // one reported last is shown.
    void ShowProgress(QObject* source, const QString& text);
    // The progress shown, or an empty text when no operation runs.
    QString ProgressText() const;

private:
    void ShowCurrentDateAndTime();
    void EndProgress(QObject* source);

    QLabel* text_;
    struct Operation {
        QObject* source;
        QString text;
        QMetaObject::Connection whenDestroyed;
    };
    QList<Operation> operations_;  // the one reported last at the end
    QLabel* date_;
    QLabel* time_;
};
