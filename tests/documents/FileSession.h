#pragma once

// A real main window offscreen whose common dialog answers from a script and
// whose message boxes are recorded, with a scratch folder for files.

#include "../app/FrameFixture.h"
#include "../platform/ScriptedAnswerer.h"

#include "documents/frmDocument.h"
#include "platform/RichTextBox.h"
#include "platform/rtf/RtfReader.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QMdiArea>
#include <QTextCursor>
#include <QTextDocument>

struct FileSession {
    RecordedMessages messages;
    std::unique_ptr<frmMain> window = ShowMainWindow();
    ScriptedAnswerer& user = ScriptedAnswerer::InstallOn(window->dlgCommonDialog());
    QTemporaryDir dir;

    // `text` with "%dir%" standing for the scratch folder.
    QString Path(QString text) const { return text.replace(QLatin1String("%dir%"), dir.path()); }

    RichTextBox* ActiveText() const {
        frmDocument* document = window->ActiveForm();
        return document ? document->rtfText() : nullptr;
    }

    QString ActiveCaption() const {
        frmDocument* document = window->ActiveForm();
        return document ? document->Caption() : QString();
    }

    qsizetype WindowCount() const { return FrameTestAccess::MdiArea(*window).subWindowList().size(); }

    void CloseAllDocuments() const {
        FrameTestAccess::MdiArea(*window).closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs a File menu command by its caption, as the user picks it.
    void Choose(const QString& command) const {
        const QHash<QString, QString> items{
            {QStringLiteral("Open"), QStringLiteral("mnuFileOpen")},
            {QStringLiteral("Save"), QStringLiteral("mnuFileSave")},
            {QStringLiteral("Save As"), QStringLiteral("mnuFileSaveAs")},
            {QStringLiteral("Page Setup"), QStringLiteral("mnuFilePageSetup")},
            {QStringLiteral("Close"), QStringLiteral("mnuFileClose")},
            {QStringLiteral("Exit"), QStringLiteral("mnuFileExit")},
        };
        QVERIFY2(items.contains(command), qPrintable(command));
        MenuItem(*window, items[command]).trigger();
    }

    QStringList ShownTitles() const {
        QStringList titles;
        for (const ScriptedAnswerer::Show& show : user.shows)
            titles << show.title;
        return titles;
    }
};

// The plain text of an RTF file; empty when the file is not RTF.
inline QString RtfPlainText(const QString& path) {
    const QByteArray bytes = ReadBytes(path);
    if (!RtfReader::IsRtf(bytes)) return QString();
    QTextDocument document;
    QTextCursor cursor(&document);
    RtfReader::Insert(cursor, bytes);
    return document.toPlainText();
}
