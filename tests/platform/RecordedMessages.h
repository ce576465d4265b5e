#pragma once

#include "platform/MessageBox.h"

#include <deque>

// Records every message box instead of opening a modal loop, and answers
// questions from a script: each answer is the text of a button, without its
// '&'. A question with no answer left is answered as Escape answers it.
class RecordedMessages {
public:
    RecordedMessages() {
        MessageBox::SetPresenter([this](const MessageBoxRequest& request) { return Answer(request); });
    }
    ~RecordedMessages() { MessageBox::SetPresenter({}); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    QList<MessageBoxRequest> requests;
    std::deque<QString> answers;

private:
    int Answer(const MessageBoxRequest& request) {
        requests.append(request);
        if (request.buttons.isEmpty()) return 0;
        if (answers.empty()) return request.escapeButton;
        const QString answer = answers.front();
        answers.pop_front();
        for (qsizetype i = 0; i < request.buttons.size(); ++i) {
            if (QString(request.buttons[i].text).remove(u'&') == answer) return static_cast<int>(i);
        }
        qWarning("The question has no button '%s'", qPrintable(answer));
        return request.escapeButton;
    }
};
