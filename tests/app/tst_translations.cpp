// Every text the user reads goes through a translation. A translation made
// from the template in the repository, one that marks each text as
// [[text]], shows in the menus, the toolbar, the status bar, the document
// captions, the About box, the dialogs' titles, the messages and the command
// line; names (the program's, the publisher's) stay as they are. The program
// finds the translation for the user's locale beside itself or in the
// installed folder, and Qt's own texts follow only alongside its own.

#include "../documents/FileSession.h"
#include "FrameFixture.h"

#include "about/frmAbout.h"
#include "app/CommandLine.h"
#include "app/Translations.h"
#include "platform/RegistryFile.h"

#include <QClipboard>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

namespace {

QString marked(const QString& text) { return QStringLiteral("[[%1]]").arg(text); }

bool isMarked(const QString& text) {
    return text.startsWith(QLatin1String("[[")) && text.endsWith(QLatin1String("]]"));
}

struct Message {
    QString context;
    QString source;
    QString comment;  // tells apart texts alike in one context
};

// The messages of a translation file; none when it cannot be read.
QList<Message> messagesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.append({context, {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            messages.last().comment = xml.readElementText();
        }
    }
    return xml.hasError() ? QList<Message>() : messages;
}

// Compiles a translation into `language` that marks each of the messages
// into `qm`; false when lrelease fails.
bool compileMarked(const QList<Message>& messages, const QString& language, const QString& qm) {
    const QString ts = qm.chopped(3) + QStringLiteral(".ts");
    QFile file(ts);
    if (!file.open(QIODevice::WriteOnly)) return false;
    QXmlStreamWriter xml(&file);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), language);
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("en"));
    for (const Message& message : messages) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), message.context);
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), message.source);
        if (!message.comment.isEmpty()) xml.writeTextElement(QStringLiteral("comment"), message.comment);
        xml.writeTextElement(QStringLiteral("translation"), marked(message.source));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    file.close();
    return QProcess::execute(QStringLiteral(TRAWLEX_LRELEASE),
                             {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm}) == 0;
}

// A text of Qt's own that the program shows: the command line's refusal of
// an unknown option.
const Message kQtText{QStringLiteral("QCommandLineParser"), QStringLiteral("Unknown option '%1'."), {}};

QString qtText() { return QCoreApplication::translate("QCommandLineParser", "Unknown option '%1'."); }

QList<QTranslator*> installedTranslations() {
    return qApp->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // The program's translation and Qt's, marked, in Esperanto; Qt's also in
    // French, where the program has none.
    void initTestCase() {
        const QList<Message> messages = messagesOf(QStringLiteral(TRAWLEX_TRANSLATION_TEMPLATE));
        QVERIFY(messages.size() > 100);
        QVERIFY(compileMarked(messages, QStringLiteral("eo"), translations_.filePath("trawlex_eo.qm")));
        QVERIFY(compileMarked({kQtText}, QStringLiteral("eo"), translations_.filePath("qtbase_eo.qm")));
        QVERIFY(compileMarked({kQtText}, QStringLiteral("fr"), translations_.filePath("qtbase_fr.qm")));
    }

    void init() { store_.Clear(); }

    void cleanup() {
        for (QTranslator* translator : installedTranslations()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void menusToolbarAndStatusBarAreTranslated() {
        installMarked();
        const auto window = ShowMainWindow();
        QStringList untranslated;
        const auto check = [&](const QString& text) {
            if (!isMarked(text)) untranslated.append(text);
        };
        // The menu bar's own actions, such as its overflow button's, show no text.
        for (const QAction* item : window->menuBar()->findChildren<QAction*>()) {
            if (!item->isSeparator() && !item->text().isEmpty()) check(item->text());
        }
        const auto* toolbar = window->findChild<QToolBar*>();
        for (QAction* button : toolbar->actions()) {
            if (button->isSeparator()) continue;
            check(button->toolTip());
            check(toolbar->widgetForAction(button)->accessibleName());
        }
        for (const QLabel* panel : window->findChild<QStatusBar*>()->findChildren<QLabel*>())
            check(panel->accessibleName());
        check(window->StatusText());
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(" | "))));
        QCOMPARE(window->windowTitle(), QStringLiteral("Trawlex"));
    }

    // The untitled window is named in the translation and still known as
    // untitled: Save asks for a name instead of writing a file of that name.
    void untitledDocumentsAreNamedInTheTranslation() {
        installMarked();
        FileSession session;
        QCOMPARE(session.ActiveCaption(), marked(QStringLiteral("Document")) + QStringLiteral(" 1"));
        QVERIFY(session.window->ActiveForm()->IsUntitled());
        session.Choose(QStringLiteral("Save"));
        QCOMPARE(session.ShownTitles(), QStringList{marked(QStringLiteral("Save"))});
        QCOMPARE(QDir(session.dir.path()).entryList(QDir::Files), QStringList());
    }

    void aboutBoxIsTranslatedButItsNamesAreNot() {
        installMarked();
        const RecordedMessages messages;
        RegistryFile registry{QByteArray()};
        frmAbout box(registry);
        QCOMPARE(box.windowTitle(), marked(QStringLiteral("About Trawlex")));
        const auto text = [&box](const char* name) {
            return box.findChild<QLabel*>(QLatin1String(name))->text();
        };
        QCOMPARE(text("lblVersion"), marked(QStringLiteral("Version 1.0.2")));
        QCOMPARE(text("lblDescription"), marked(QStringLiteral("Trawlex e-mail address scanner")));
        QCOMPARE(text("lblDisclaimer"), marked(QStringLiteral("Warning: ...")));
        QCOMPARE(text("lblTitle"), QStringLiteral("Trawlex"));
        QCOMPARE(text("lblCompany"), QStringLiteral("Trawlex Project"));
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(), marked(QStringLiteral("OK")));
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->text(),
                 marked(QStringLiteral("&System Info...")));

        box.cmdSysInfo_Click();
        QCOMPARE(messages.requests.size(), 1);
        QCOMPARE(messages.requests[0].text,
                 marked(QStringLiteral("System Information Is Unavailable At This Time")));
    }

    // What the commands show: the dialogs' titles, their questions and
    // messages, and a failure's sentence.
    void commandsSpeakTheTranslation() {
        installMarked();
        FileSession session;
        const RecordedChoices choices;
        QStringList shown;

        session.Choose(QStringLiteral("Open"));
        session.Choose(QStringLiteral("Save As"));
        session.Choose(QStringLiteral("Page Setup"));
        session.window->mnuFilePrint_Click();
        shown << session.ShownTitles();

        session.window->ActiveForm()->rtfText()->SetText(QString());
        session.window->mnuFileScan_Click();
        QApplication::clipboard()->setText(QStringLiteral("{\\rtf1 pasted}"));
        session.window->mnuEditPasteSpecial_Click();
        shown << choices.requests.value(0).title << choices.requests.value(0).options;
        FrameTestAccess::PresetDocumentCount(*session.window, std::numeric_limits<qint32>::max());
        MenuItem(*session.window, "mnuFileNew").trigger();
        QTest::keyClicks(session.ActiveText(), QStringLiteral("typed"));
        session.Choose(QStringLiteral("Close"));
        for (const MessageBoxRequest& request : session.messages.requests) {
            shown << request.text;
            for (const MessageButton& button : request.buttons)
                shown << button.text;
        }

        const QString caption = session.ActiveCaption();
        QCOMPARE(shown,
                 (QStringList{
                     marked("Open"),
                     marked("Save As"),
                     marked("Page Setup"),
                     marked("Print"),
                     marked("Paste Special"),
                     marked("Formatted Text (RTF)"),
                     marked("Unformatted Text"),
                     marked("Please open a text file before scanning."),
                     marked(QStringLiteral("No more document windows can be opened: all %1 window numbers "
                                           "have been used.")
                                .arg(QLocale().toString(std::numeric_limits<qint32>::max()))),
                     marked(QStringLiteral("Save changes to %1?").arg(caption)),
                     marked("&Save"),
                     marked("Do&n't Save"),
                     marked("Cancel"),
                 }));
    }

    void commandLineIsTranslatedWithQtsOwnTexts() {
        installMarked();
        const QString here = QDir::currentPath();
        const QString help = CommandLine::Parse({"trawlex", "--help"}, here).text;
        QVERIFY2(help.startsWith(marked(QStringLiteral("Usage: trawlex [--new-instance] [FILE...]\n"
                                                       "       trawlex --scan [--count] [--lf] FILE...\n"))),
                 qPrintable(help));
        QVERIFY2(help.contains(marked(QStringLiteral("Show this help and exit."))), qPrintable(help));
        QCOMPARE(CommandLine::Parse({"trawlex", "--bogus"}, here).text,
                 QStringLiteral("trawlex: ") + marked(QStringLiteral("Unknown option 'bogus'.")) + u'\n' +
                     marked(QStringLiteral("Try 'trawlex --help' for more information.\n")));
    }

    // Beside the program first, then the installed folder of its prefix.
    void translationIsLookedForBesideTheProgramThenInTheInstalledFolder() {
        const QString program = QCoreApplication::applicationDirPath();
        QCOMPARE(Translations::Folders(),
                 (QStringList{program, QDir::cleanPath(program + "/../share/trawlex/translations")}));

        const QTemporaryDir empty;
        Translations::Install(QLocale(QLocale::Esperanto), {empty.path(), translations_.path()},
                              translations_.path());
        QCOMPARE(installedTranslations().size(), 2);
        QCOMPARE(frmMain::tr("&File"), marked(QStringLiteral("&File")));
        QCOMPARE(qtText(), marked(kQtText.source));
    }

    // Qt's texts alone would make the program speak two languages.
    void withoutTheProgramsTranslationNothingIsTranslated() {
        Translations::Install(QLocale(QLocale::French), {translations_.path()}, translations_.path());
        QCOMPARE(installedTranslations().size(), 0);
        QCOMPARE(qtText(), kQtText.source);
        QCOMPARE(frmMain::tr("&File"), QStringLiteral("&File"));
    }

private:
    void installMarked() {
        Translations::Install(QLocale(QLocale::Esperanto), {translations_.path()}, translations_.path());
    }

    IsolatedSettingsStore store_;
    QTemporaryDir translations_;
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
