#include "platform/StatusBar.h"

#include "platform/Twips.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {

constexpr double kPanelMinimumWidth = 1440;
// Space between a panel's text and its edges, so the status text does not
// touch the window's border.
constexpr double kPanelPadding = 60;
constexpr int kClockIntervalMs = 1000;

// Screen readers announce a panel by its name and read its text as the
// description, so "Date" comes with the date it shows.
QLabel* newPanel(QWidget* parent, const QString& name) {
    auto* panel = new QLabel(parent);
    panel->setAccessibleName(name);
    panel->setTextFormat(Qt::PlainText);
    const int padding = Twips::ToPixels(kPanelPadding);
    panel->setContentsMargins(padding, 0, padding, 0);
    panel->setMinimumWidth(Twips::ToPixels(kPanelMinimumWidth));
    return panel;
}

void showText(QLabel* panel, const QString& text) {
    panel->setText(text);
    panel->setAccessibleDescription(text);
}

}  // namespace

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      text_(newPanel(this, tr("Status"))),
      date_(newPanel(this, tr("Date"))),
      time_(newPanel(this, tr("Time"))) {
    text_->setObjectName(QStringLiteral("Status"));
    showText(text_, tr("Status"));
    addWidget(text_, 1);
    addPermanentWidget(date_);
    addPermanentWidget(time_);
    ShowCurrentDateAndTime();
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &StatusBar::ShowCurrentDateAndTime);
    clock->start(kClockIntervalMs);
}

QString StatusBar::Text() const { return text_->text(); }

void StatusBar::SetText(const QString& text) { showText(text_, text); }

QString StatusBar::DateText() const { return date_->text(); }

QString StatusBar::TimeText() const { return time_->text(); }

// Labels are only touched when their text changes, so the bar relays itself
// out once a minute rather than every tick.
void StatusBar::ShowCurrentDateAndTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    const QString time = locale.toString(now.time(), QLocale::ShortFormat);
    if (date_->text() != date) showText(date_, date);
    if (time_->text() != time) showText(time_, time);
}
