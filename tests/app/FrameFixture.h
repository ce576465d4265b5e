#pragma once

// Shared set-up of the tests that drive a real main window offscreen.

#include "app/frmMain.h"
#include "documents/frmDocument.h"
#include "platform/ChoiceDialog.h"
#include "platform/MessageBox.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

// A settings store and a state folder of the test program's own, so that test
// programs running side by side never see each other's placement or recovery
// copies, nor the user's. Qt settles where the store lives at its first use:
// build this before anything reads a setting or makes a main window, for
// example as a member of the test object.
class IsolatedSettingsStore {
public:
    IsolatedSettingsStore() {
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
        qputenv("XDG_STATE_HOME", dir_.filePath(QStringLiteral("state")).toLocal8Bit());
    }

    void Clear() { store().clear(); }
    // The file the store keeps its settings in.
    QString FilePath() const { return dir_.filePath(QStringLiteral("Trawlex/Trawlex.conf")); }
    // The text stored under "Settings", or "<missing>".
    QString Value(const QString& key) {
        return store().value(QStringLiteral("Settings/") + key, QStringLiteral("<missing>")).toString();
    }
    void Set(const QString& key, const QString& text) {
        store().setValue(QStringLiteral("Settings/") + key, text);
    }

private:
    static QSettings store() {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Trawlex"),
                         QStringLiteral("Trawlex"));
    }

    QTemporaryDir dir_;
};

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

// Records every choice dialog instead of opening a modal loop, and answers
// from a script: each answer is the text of an option. A choice with no
// answer left, or none that fits, is cancelled.
class RecordedChoices {
public:
    RecordedChoices() {
        ChoiceDialog::SetPresenter([this](const ChoiceRequest& request) {
            requests.append(request);
            if (answers.empty()) return -1;
            const QString answer = answers.front();
            answers.pop_front();
            return static_cast<int>(request.options.indexOf(answer));
        });
    }
    ~RecordedChoices() { ChoiceDialog::SetPresenter({}); }
    RecordedChoices(const RecordedChoices&) = delete;
    RecordedChoices& operator=(const RecordedChoices&) = delete;

    QList<ChoiceRequest> requests;
    std::deque<QString> answers;
};

// A main window loaded and shown as at start-up, active and ready for keys.
inline std::unique_ptr<frmMain> ShowMainWindow() {
    auto window = std::make_unique<frmMain>();
    window->Show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qWarning("The main window did not become active");
    return window;
}

// The captions of the main window's documents, oldest first.
inline QStringList Captions(const frmMain& window) {
    QStringList captions;
    for (const frmDocument* document : window.Documents())
        captions.append(document->Caption());
    return captions;
}
