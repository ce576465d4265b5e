#include "platform/StatusBar.h"

#include "platform/Twips.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {

constexpr double kPanelMinimumWidth = 1440;
constexpr int kClockIntervalMs = 1000;

QLabel* newPanel(QWidget* parent) {
    auto* panel = new QLabel(parent);
    panel->setTextFormat(Qt::PlainText);
    panel->setMinimumWidth(Twips::ToPixels(kPanelMinimumWidth));
    return panel;
}

}  // namespace

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent), text_(newPanel(this)), date_(newPanel(this)), time_(newPanel(this)),
      clock_(new QTimer(this)) {
    text_->setObjectName(QStringLiteral("Status"));
    text_->setText(QStringLiteral("Status"));
    addWidget(text_, 1);
    addPermanentWidget(date_);
    addPermanentWidget(time_);
    ShowCurrentDateAndTime();
    connect(clock_, &QTimer::timeout, this, &StatusBar::ShowCurrentDateAndTime);
    clock_->start(kClockIntervalMs);
}

QString StatusBar::Text() const { return text_->text(); }

void StatusBar::SetText(const QString& text) { text_->setText(text); }

QString StatusBar::DateText() const { return date_->text(); }

QString StatusBar::TimeText() const { return time_->text(); }

// Labels are only touched when their text changes, so the bar relays itself
// out once a minute rather than every tick.
void StatusBar::ShowCurrentDateAndTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    const QString time = locale.toString(now.time(), QLocale::ShortFormat);
    if (date_->text() != date)
        date_->setText(date);
    if (time_->text() != time)
        time_->setText(time);
}
