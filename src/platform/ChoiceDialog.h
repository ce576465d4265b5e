#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// A modal choice among a few options, listed with the first one selected;
// Return takes the selected one, Escape cancels. Tests install a presenter
// that records the request and answers it instead of opening a modal loop.
struct ChoiceRequest {
    QString title;
    QString prompt;
    QStringList options;
};

class ChoiceDialog {
public:
    // Shows the request and gives the index of the option chosen, or -1.
    using Presenter = std::function<int(const ChoiceRequest&)>;

    // The index of the option the user chose, or -1 for a cancel.
    static int Choose(const ChoiceRequest& request);

    // Replaces how choices are shown; an empty presenter restores the real one.
    static void SetPresenter(Presenter presenter);
};
