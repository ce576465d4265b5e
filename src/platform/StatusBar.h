#pragma once

#include <QStatusBar>

class QLabel;

// A status bar of three panels: a text panel that takes the free width, then
// the current date and the current time, which keep themselves up to date.
// Every panel is at least 1440 twips wide.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // The first panel's text.
    QString Text() const;
    void SetText(const QString& text);

    QString DateText() const;
    QString TimeText() const;

private:
    void ShowCurrentDateAndTime();

    QLabel* text_;
    QLabel* date_;
    QLabel* time_;
};
