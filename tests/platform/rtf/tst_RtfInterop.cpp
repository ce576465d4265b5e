#include "RtfDocumentSummary.h"
#include "RtfSampleDocument.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/RtfReader.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

// Our RTF against other programs: LibreOffice and unrtf read what we write,
// and we read what LibreOffice and pandoc write. Each test is skipped when its
// program is not installed.
class tst_RtfInterop : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Runs a program to completion and gives its standard output; fails the
    // test when it does not succeed.
    static QByteArray Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(180'000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            qWarning() << program << arguments << process.readAllStandardError();
            return {};
        }
        return process.readAllStandardOutput();
    }

    QString LibreOffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

    // LibreOffice converting a file, with a profile of its own.
    QString ConvertWithLibreOffice(const QString& source, const QString& format,
                                   const QStringList& extra = {}) {
        QStringList arguments{
            QStringLiteral("-env:UserInstallation=file://") + Path(QStringLiteral("profile")),
            QStringLiteral("--headless")};
        arguments << extra << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir")
                  << Path(QStringLiteral("lo")) << source;
        Run(LibreOffice(), arguments);
        const QString base = QFileInfo(source).completeBaseName();
        const QString extension = format.section(u':', 0, 0);
        return Path(QStringLiteral("lo/") + base + u'.' + extension);
    }

    // The sample's text as a reader of plain text sees it: a line break is a
    // new line.
    static QString SampleText() {
        QTextDocument document;
        RtfSampleDocument::Build(document);
        return RtfDocumentSummary::Text(document).replace(QChar::LineSeparator, u'\n');
    }

    QString SavedSample() {
        QTextDocument document;
        RtfSampleDocument::Build(document);
        QString path = Path(QStringLiteral("sample.rtf"));
        DocumentFile::Save(document, path);
        return path;
    }

    // Text out of unrtf's HTML: breaks become new lines, tags go, entities are
    // decoded, and runs of white space (unrtf writes a tab as no-break spaces)
    // become one space.
    static QString TextOfUnrtfHtml(QString html) {
        html = html.section(QStringLiteral("<body>"), 1).section(QStringLiteral("</body>"), 0, 0);
        html.replace(u'\n', u' ');
        html.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
        html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        static const std::pair<const char*, char16_t> kNamed[] = {
            {"amp", u'&'},  {"lt", u'<'},     {"gt", u'>'},  {"quot", u'"'},
            {"nbsp", u' '}, {"eacute", u'é'}, {"euro", u'€'}};
        QString text;
        const QRegularExpression entity(QStringLiteral("&(#(\\d+)|\\w+);"));
        qsizetype last = 0;
        for (const QRegularExpressionMatch& match : entity.globalMatch(html)) {
            text += QStringView(html).sliced(last, match.capturedStart() - last);
            if (!match.captured(2).isEmpty()) {
                text += QChar(char16_t(match.captured(2).toUInt()));
            } else {
                for (const auto& [name, character] : kNamed)
                    if (match.captured(1) == QLatin1String(name)) text += QChar(character);
            }
            last = match.capturedEnd();
        }
        text += QStringView(html).sliced(last);
        return NormalizeSpace(text);
    }

    static QString NormalizeSpace(const QString& text) {
        QStringList lines = text.split(u'\n');
        for (QString& line : lines)
            line = line.simplified();
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines.join(u'\n');
    }

    static QString StylesOf(const QString& rtfPath) {
        QTextDocument document;
        DocumentFile::Load(document, rtfPath);
        return RtfDocumentSummary::Styles(document);
    }

    static inline const QString kSourceStyles = QString::fromUtf8(
        "[]Plain [b]bold[] [i]italic[] [u]under[] café € Дом 日本 😀\n[]Second [b i]both[] end");

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void libreOfficeReadsOurText() {
        if (LibreOffice().isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
        const QString text = ConvertWithLibreOffice(SavedSample(), QStringLiteral("txt:Text (encoded):UTF8"));
        QString converted = QString::fromUtf8(ReadBytes(text));
        converted.remove(QChar::ByteOrderMark).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(converted, SampleText() + u'\n');
    }

    void unrtfReadsOurText() {
        if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
            QSKIP("unrtf is not installed");
        const QByteArray html = Run(QStringLiteral("unrtf"), {QStringLiteral("--html"), SavedSample()});
        QCOMPARE(TextOfUnrtfHtml(QString::fromUtf8(html)), NormalizeSpace(SampleText()));
    }

    // Our document through LibreOffice's RTF import and export comes back
    // with its text and its bold, italic, underline and strike-out runs.
    void readsOurDocumentAsLibreOfficeWritesIt() {
        if (LibreOffice().isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
        QTextDocument sample;
        RtfSampleDocument::Build(sample);
        const QString rtf = ConvertWithLibreOffice(SavedSample(), QStringLiteral("rtf"));
        QCOMPARE(StylesOf(rtf), RtfDocumentSummary::Styles(sample));
    }

    void readsLibreOfficeRtf() {
        if (LibreOffice().isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
        const QString rtf =
            ConvertWithLibreOffice(QFINDTESTDATA("fixtures/interop.html"), QStringLiteral("rtf"),
                                   {QStringLiteral("--infilter=HTML (StarWriter)")});
        QCOMPARE(StylesOf(rtf), kSourceStyles);
    }

    void readsPandocRtf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
            QSKIP("pandoc is not installed");
        const QString rtf = Path(QStringLiteral("pandoc.rtf"));
        Run(QStringLiteral("pandoc"),
            {QStringLiteral("--from=html"), QStringLiteral("--to=rtf"), QStringLiteral("--standalone"),
             QStringLiteral("--metadata=pagetitle:interop"), QStringLiteral("--output=") + rtf,
             QFINDTESTDATA("fixtures/interop.html")});
        QCOMPARE(StylesOf(rtf), kSourceStyles);
    }
};

QTEST_MAIN(tst_RtfInterop)
#include "tst_RtfInterop.moc"
