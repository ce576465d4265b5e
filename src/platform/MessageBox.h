#pragma once

#include <QString>
#include <functional>

// Modal message boxes. Every box of this program has a single OK button and
// the application title as caption; only the text and the icon vary.
// Tests install a presenter that records the request instead of opening a
// modal loop.
enum class MessageIcon { None, Information, Warning, Critical };

struct MessageBoxRequest {
    QString text;
    MessageIcon icon = MessageIcon::None;
    QString caption;
};

class MessageBox {
public:
    using Presenter = std::function<void(const MessageBoxRequest&)>;

    // An information message: information icon, OK, application title.
    static void Information(const QString& text);
    // A plain message: no icon, OK, application title.
    static void Plain(const QString& text);
    // Any other box: the given icon, OK, application title.
    static void Show(const QString& text, MessageIcon icon);

    // Replaces how boxes are shown; an empty presenter restores the real one.
    static void SetPresenter(Presenter presenter);
};
