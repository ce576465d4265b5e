#include "platform/MessageBox.h"

#include "AppInfo.h"

#include <QApplication>
#include <QMessageBox>

namespace {

MessageBox::Presenter& presenter() {
    static MessageBox::Presenter instance;
    return instance;
}

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

void showModal(const MessageBoxRequest& request) {
    QMessageBox box(toQt(request.icon), request.caption, request.text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace

void MessageBox::Information(const QString& text) { Show(text, MessageIcon::Information); }

void MessageBox::Plain(const QString& text) { Show(text, MessageIcon::None); }

void MessageBox::Show(const QString& text, MessageIcon icon) {
    const MessageBoxRequest request{text, icon, QString::fromUtf8(AppInfo::Title)};
    if (presenter())
        presenter()(request);
    else
        showModal(request);
}

void MessageBox::SetPresenter(Presenter p) { presenter() = std::move(p); }
