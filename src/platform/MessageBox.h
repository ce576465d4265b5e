#pragma once

#include <QList>
#include <QString>
#include <functional>

// Modal message boxes, captioned with the application title. Most have a
// single OK button; a question offers buttons of its own and tells which one
// the user chose. Tests install a presenter that records the request and
// answers it instead of opening a modal loop.
enum class MessageIcon { None, Information, Warning, Critical, Question };

// A button of a question. The role places it as the desktop places such
// buttons: the one that goes ahead, one that goes ahead but throws something
// away, and the one that backs out.
struct MessageButton {
    enum class Role { Accept, Destructive, Reject };
    QString text;  // may mark a mnemonic with '&': "&Save"
    Role role = Role::Accept;
};

struct MessageBoxRequest {
    QString text;
    MessageIcon icon = MessageIcon::None;
    QString caption;
    // Empty for a box with a single OK button.
    QList<MessageButton> buttons;
    int defaultButton = 0;  // chosen by Return
    int escapeButton = 0;   // chosen by Escape or by closing the box
};

class MessageBox {
public:
    // Shows the request and gives the index of the button chosen (0 for OK).
    using Presenter = std::function<int(const MessageBoxRequest&)>;

    // An information message: information icon, OK, application title.
    static void Information(const QString& text);
    // A plain message: no icon, OK, application title.
    static void Plain(const QString& text);
    // Any other box: the given icon, OK, application title.
    static void Show(const QString& text, MessageIcon icon);
    // A question: the index in `buttons` of the one the user chose.
    static int Ask(const QString& text, MessageIcon icon, const QList<MessageButton>& buttons,
                   int defaultButton, int escapeButton);

    // Replaces how boxes are shown; an empty presenter restores the real one.
    static void SetPresenter(Presenter presenter);
};
