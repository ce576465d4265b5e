#pragma once

// Shared set-up of the tests that drive a real main window offscreen.

#include "../platform/RecordedMessages.h"
#include "FrameTestAccess.h"

#include "app/frmMain.h"
#include "documents/frmDocument.h"
#include "platform/ChoiceDialog.h"

#include <QAction>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <limits>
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

// A menu or menu item of the window by its name ("mnuFileOpen"), as the user
// finds it on the menu bar.
template <typename Item = QAction>
Item& MenuItem(const frmMain& window, const QString& name) {
    Item* item = window.menuBar()->findChild<Item*>(name);
    if (!item) qFatal("The menu bar has no %s", qPrintable(name));
    return *item;
}

// What opening a document window says once every window number is used.
inline QString NoMoreWindowNumbers() {
    return QStringLiteral("No more document windows can be opened: all %1 window numbers have been used.")
        .arg(QLocale().toString(std::numeric_limits<qint32>::max()));
}

// The captions of the main window's documents, oldest first.
inline QStringList Captions(const frmMain& window) {
    QStringList captions;
    for (const frmDocument* document : window.Documents())
        captions.append(document->Caption());
    return captions;
}
