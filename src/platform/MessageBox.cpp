/*
 * Every box goes through present, which hands the request to the installed presenter if there is
 * one and otherwise runs a modal QMessageBox over the active window. Information, Plain and Show
 * build a request with no buttons, which gives a single OK button; Ask passes its buttons and
 * indices through unchanged. The presenter is one function-local static shared by all calls, and
 * SetPresenter replaces it.
 */
#include "platform/MessageBox.h"

#include "AppInfo.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Built on first use and empty until SetPresenter installs a function.
MessageBox::Presenter& presenter() {
    static MessageBox::Presenter instance;
    return instance;
}

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole toQt(MessageButton::Role role) {
    switch (role) {
        case MessageButton::Role::Accept: return QMessageBox::AcceptRole;
        case MessageButton::Role::Destructive: return QMessageBox::DestructiveRole;
        case MessageButton::Role::Reject: return QMessageBox::RejectRole;
    }
    // Reached only for a value outside the enum; such a button then takes the accepting role.
    return QMessageBox::AcceptRole;
}

int showModal(const MessageBoxRequest& request) {
    QMessageBox box(toQt(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // With no buttons the box offers Qt's OK and answers 0, whatever indices the request holds.
    if (request.buttons.isEmpty()) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return 0;
    }
    QList<QPushButton*> buttons;
    for (const MessageButton& button : request.buttons)
        buttons.append(box.addButton(button.text, toQt(button.role)));
    // QList::value gives a null pointer for an index out of range, such as 5 with three buttons,
    // instead of failing.
    box.setDefaultButton(buttons.value(request.defaultButton));
    box.setEscapeButton(buttons.value(request.escapeButton));
    box.exec();
    // The clicked button is found by its position among those added; when none of them was
    // clicked, indexOf gives -1 and the escape index is the answer, so closing the box counts as
    // Escape.
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return chosen >= 0 ? static_cast<int>(chosen) : request.escapeButton;
}

int present(const MessageBoxRequest& request) {
    // An empty std::function tests false, so clearing the presenter falls back to the modal box.
    return presenter() ? presenter()(request) : showModal(request);
}

}  // namespace

void MessageBox::Information(const QString& text) { Show(text, MessageIcon::Information); }

void MessageBox::Plain(const QString& text) { Show(text, MessageIcon::None); }

void MessageBox::Show(const QString& text, MessageIcon icon) {
    // Both indices are 0, the index of the OK button that an empty list yields.
    present({text, icon, QString::fromUtf8(AppInfo::Title), {}, 0, 0});
}

int MessageBox::Ask(const QString& text, MessageIcon icon, const QList<MessageButton>& buttons,
                    int defaultButton, int escapeButton) {
    return present({text, icon, QString::fromUtf8(AppInfo::Title), buttons, defaultButton, escapeButton});
}

void MessageBox::SetPresenter(Presenter p) { presenter() = std::move(p); }
