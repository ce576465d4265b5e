/*
 * Checks the application's RTF against external programs: LibreOffice (soffice), unrtf and pandoc.
 * Every file goes into one temporary directory; ConvertWithLibreOffice runs soffice headless with
 * a profile in that directory and returns the path its output should have. OdtContent boils a flat
 * ODT down to lines naming the kinds of content it holds, so that what LibreOffice finds in two
 * RTF files can be compared as two strings. RtfDocumentSummary gives the text, styles or a full
 * summary of a QTextDocument, which the tests compare after loads, saves and conversions.
 */
#include "RtfDocumentSummary.h"
#include "RtfSampleDocument.h"
#include "platform/RichTextBox.h"
#include "platform/rtf/DocumentFile.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/UnkeptContent.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>

// What LibreOffice holds of a document, from the flat ODT it converts the
// document to: the content whose keeping matters, as text to compare.
class OdtContent {
public:
    // Two passes over the same XML: styles first, because ReadContent looks paragraphs and spans
    // up in the style sets filled there. An unreadable or empty file gives a marker line in place
    // of content.
    static QString Of(const QString& flatOdtPath) {
        const QByteArray xml = ReadBytes(flatOdtPath);
        if (xml.isEmpty()) return QStringLiteral("<no flat ODT>");
        OdtContent content;
        content.ReadStyles(xml);
        content.ReadContent(xml);
        return content.lines_.join(QLatin1Char('\n'));
    }

private:
    static QString Text(QXmlStreamReader& reader) {
        // Reads up to the element's own end tag, nested elements included, so the caller's loop
        // never sees what lies inside; simplified collapses runs of white space.
        return reader.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }

    // Zero lengths, in whatever unit.
    static bool IsZero(QStringView length) {
        return length.isEmpty() ||
               length.toString().remove(QRegularExpression(QStringLiteral("[a-z]+$"))).toDouble() == 0;
    }

    // Styles that hide text, break pages, indent paragraphs or lay out pages.
    void ReadStyles(const QByteArray& xml) {
        QXmlStreamReader reader(xml);
        // Name of the latest style:style start element; property elements that follow are filed
        // under it.
        QString style;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement()) continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            const QStringView name = reader.qualifiedName();
            if (name == u"style:style") style = attributes.value(QLatin1String("style:name")).toString();
            if (name == u"style:text-properties" &&
                attributes.value(QLatin1String("text:display")) == u"none")
                hiddenStyles_.insert(style);
            if (name == u"style:paragraph-properties") {
                if (attributes.value(QLatin1String("fo:break-before")) == u"page") breakStyles_.insert(style);
                const QStringView left = attributes.value(QLatin1String("fo:margin-left"));
                const QStringView first = attributes.value(QLatin1String("fo:text-indent"));
                if (!IsZero(left) || !IsZero(first))
                    indents_.insert(style, left.toString() + QLatin1Char('/') + first.toString());
            }
            if (name == u"style:page-layout-properties")
                orientations_.insert(attributes.value(QLatin1String("style:print-orientation")).toString());
        }
    }

    void ReadContent(const QByteArray& xml) {
        QXmlStreamReader reader(xml);
        int listItems = 0;  // open around the element read
        while (!reader.atEnd()) {
            reader.readNext();
            // Checked before the start-element filter below, since end elements would otherwise be
            // skipped by it.
            if (reader.isEndElement() && reader.qualifiedName() == u"text:list-item") --listItems;
            if (!reader.isStartElement()) continue;
            const QXmlStreamAttributes attributes = reader.attributes();
            const QStringView name = reader.qualifiedName();
            if (name == u"style:header" || name == u"style:footer") {
                // Text consumes the whole header or footer, so its paragraphs add no lines of
                // their own.
                lines_ << name.toString() + QLatin1Char(' ') + Text(reader);
            } else if (name == u"draw:image") {
                lines_ << QStringLiteral("picture");
            } else if (name == u"table:table-cell") {
                lines_ << QStringLiteral("cell ") + Text(reader);
            } else if (name == u"text:list-item") {
                lines_ << QStringLiteral("list item");
                ++listItems;
            } else if (name == u"text:note") {
                // The note class, such as footnote or endnote, then the note's text.
                lines_ << attributes.value(QLatin1String("text:note-class")).toString() + QLatin1Char(' ') +
                              Text(reader);
            } else if (name == u"text:a") {
                lines_ << QStringLiteral("link ") + attributes.value(QLatin1String("xlink:href")).toString();
            } else if (name == u"office:annotation") {
                lines_ << QStringLiteral("comment ") + Text(reader);
            } else if (name == u"text:bookmark" || name == u"text:bookmark-start") {
                lines_ << QStringLiteral("bookmark ") +
                              attributes.value(QLatin1String("text:name")).toString();
            } else if (name == u"text:span" &&
                       hiddenStyles_.contains(
                           attributes.value(QLatin1String("text:style-name")).toString())) {
                lines_ << QStringLiteral("hidden ") + Text(reader);
            } else if (name == u"text:p" || name == u"text:h") {
                const QString style = attributes.value(QLatin1String("text:style-name")).toString();
                // A page break is listed before any indent line of the same paragraph.
                if (breakStyles_.contains(style)) lines_ << QStringLiteral("page break");
                // A list item's indents may be its own or its list's.
                if (indents_.contains(style) && listItems == 0)
                    lines_ << QStringLiteral("indented ") + indents_.value(style);
            }
        }
        // A set has no stable order; sorting makes, for example, portrait and landscape always
        // read "landscape,portrait".
        QStringList orientations(orientations_.cbegin(), orientations_.cend());
        orientations.sort();
        lines_ << QStringLiteral("orientations ") + orientations.join(QLatin1Char(','));
    }

    // Names of styles whose text properties set text:display to none.
    QSet<QString> hiddenStyles_;
    // Names of paragraph styles that break the page before them.
    QSet<QString> breakStyles_;
    // Paragraph style name to its "left/first" indents, only for styles with a nonzero indent.
    QHash<QString, QString> indents_;
    // Print orientations of all page layouts.
    QSet<QString> orientations_;
    // One line per piece of content found, in document order; Of joins them with new lines.
    QStringList lines_;
};

// Our RTF against other programs: LibreOffice and unrtf read what we write,
// and we read what LibreOffice and pandoc write. Each test is skipped when its
// program is not installed.
class tst_RtfInterop : public QObject {
    Q_OBJECT

private:
    // Removed with the test object; every slot writes its files, the LibreOffice profile and the
    // converted output here.
    QTemporaryDir dir_;

    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Runs a program to completion and gives its standard output; fails the
    // test when it does not succeed.
    static QByteArray Run(const QString& program, const QStringList& arguments) {
        // Waits up to 180 seconds. On timeout, crash or a nonzero exit it logs standard error and
        // gives empty bytes, so the failure shows in the caller's later comparison.
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(180'000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            qWarning() << program << arguments << process.readAllStandardError();
            return {};
        }
        return process.readAllStandardOutput();
    }

    // Empty when soffice is not on the search path; each LibreOffice slot skips on that.
    QString LibreOffice() { return QStandardPaths::findExecutable(QStringLiteral("soffice")); }

    // LibreOffice converting a file, with a profile of its own.
    QString ConvertWithLibreOffice(const QString& source, const QString& format,
                                   const QStringList& extra = {}) {
        // Points LibreOffice at a user profile inside the temporary directory rather than a
        // profile outside it.
        QStringList arguments{
            QStringLiteral("-env:UserInstallation=file://") + Path(QStringLiteral("profile")),
            QStringLiteral("--headless")};
        arguments << extra << QStringLiteral("--convert-to") << format << QStringLiteral("--outdir")
                  << Path(QStringLiteral("lo")) << source;
        Run(LibreOffice(), arguments);
        const QString base = QFileInfo(source).completeBaseName();
        // Only the format's part before the first colon: "txt:Text (encoded):UTF8" gives "txt", so
        // sample.rtf converts to lo/sample.txt. The path is derived, not checked to exist.
        const QString extension = format.section(u':', 0, 0);
        return Path(QStringLiteral("lo/") + base + u'.' + extension);
    }

    // The sample's text as a reader of plain text sees it: a line break is a
    // new line.
    static QString SampleText() {
        QTextDocument document;
        RtfSampleDocument::Build(document);
        // U+2028, the line separator inside a paragraph, becomes a new line.
        return RtfDocumentSummary::Text(document).replace(QChar::LineSeparator, u'\n');
    }

    QString SavedSample() {
        QTextDocument document;
        RtfSampleDocument::Build(document);
        QString path = Path(QStringLiteral("sample.rtf"));
        // Each call builds the sample again and overwrites sample.rtf.
        DocumentFile::Save(document, path);
        return path;
    }

    // Text out of unrtf's HTML: breaks become new lines, tags go, entities are
    // decoded, and runs of white space (unrtf writes a tab as no-break spaces)
    // become one space.
    static QString TextOfUnrtfHtml(QString html) {
        // Source new lines become spaces before <br> becomes a new line, so only breaks end lines.
        html = html.section(QStringLiteral("<body>"), 1).section(QStringLiteral("</body>"), 0, 0);
        html.replace(u'\n', u' ');
        html.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
        html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        // Named entities not listed here are dropped.
        static const std::pair<const char*, char16_t> kNamed[] = {
            {"amp", u'&'},  {"lt", u'<'},     {"gt", u'>'},  {"quot", u'"'},
            {"nbsp", u' '}, {"eacute", u'é'}, {"euro", u'€'}};
        QString text;
        // Captures a decimal code, as in "&#233;" giving é, or a name, as in "&amp;" giving &.
        const QRegularExpression entity(QStringLiteral("&(#(\\d+)|\\w+);"));
        qsizetype last = 0;
        for (const QRegularExpressionMatch& match : entity.globalMatch(html)) {
            // Copies the text between the previous entity and this one.
            text += QStringView(html).sliced(last, match.capturedStart() - last);
            if (!match.captured(2).isEmpty()) {
                text += QChar(char16_t(match.captured(2).toUInt()));
            } else {
                for (const auto& [name, character] : kNamed)
                    if (match.captured(1) == QLatin1String(name)) text += QChar(character);
            }
            last = match.capturedEnd();
        }
        // Whatever follows the last entity.
        text += QStringView(html).sliced(last);
        return NormalizeSpace(text);
    }

    // Simplifies each line and drops trailing empty lines; empty lines inside the text stay.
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

    // The styles expected from fixtures/interop.html; the LibreOffice and pandoc tests share it,
    // so both converters must lead to the same result.
    static inline const QString kSourceStyles = QString::fromUtf8(
        "[]Plain [b]bold[] [i]italic[] [u]under[] café € Дом 日本 😀\n[]Second [b i]both[] end");

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void libreOfficeReadsOurText() {
        if (LibreOffice().isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
        const QString text = ConvertWithLibreOffice(SavedSample(), QStringLiteral("txt:Text (encoded):UTF8"));
        QString converted = QString::fromUtf8(ReadBytes(text));
        // LibreOffice's text output may start with a byte-order mark and use CRLF; both are
        // removed before comparing, and it ends with one new line.
        converted.remove(QChar::ByteOrderMark).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(converted, SampleText() + u'\n');
    }

    void unrtfReadsOurText() {
        if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
            QSKIP("unrtf is not installed");
        const QByteArray html = Run(QStringLiteral("unrtf"), {QStringLiteral("--html"), SavedSample()});
        // Both sides go through NormalizeSpace, since unrtf's spacing differs from the sample's.
        QCOMPARE(TextOfUnrtfHtml(QString::fromUtf8(html)), NormalizeSpace(SampleText()));
    }

    // Our document through LibreOffice's RTF import and export comes back
    // with its text and its bold, italic, underline and strike-out runs.
    void readsOurDocumentAsLibreOfficeWritesIt() {
        if (LibreOffice().isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
        QTextDocument sample;
        RtfSampleDocument::Build(sample);
        // The sample goes through LibreOffice's RTF import and export and its styles must match
        // the document it was built as.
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

    // A document with all kinds of content that LibreOffice makes from a
    // flat ODT: opened and saved by us, LibreOffice finds in our file what it
    // found in its own, and nothing was said to be lost.
    void libreOfficeFindsEverythingInWhatWeSave() {
        if (LibreOffice().isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
        const QString original =
            ConvertWithLibreOffice(QFINDTESTDATA("fixtures/everything.fodt"), QStringLiteral("rtf"));
        QTextDocument document;
        DocumentFile::Load(document, original);
        // Loading must report no content kind that would be lost on saving.
        QCOMPARE(UnkeptContent::Of(document), QList<UnkeptContent::Kind>());
        const QString ours = Path(QStringLiteral("ours.rtf"));
        DocumentFile::Save(document, ours);

        const QString expected = OdtContent::Of(ConvertWithLibreOffice(original, QStringLiteral("fodt")));
        // Checks the fixture itself: if LibreOffice found none of these, the final comparison
        // could pass while comparing next to nothing.
        for (const char* content :
             {"picture", "cell A1", "cell B2", "list item", "footnote", "endnote",
              "link https://example.com/", "comment", "bookmark mark", "style:header Header text",
              "style:footer Footer text", "hidden hidden words", "indented", "page break", "landscape"})
            QVERIFY2(expected.contains(QLatin1String(content)), qPrintable(expected));
        QCOMPARE(OdtContent::Of(ConvertWithLibreOffice(ours, QStringLiteral("fodt"))), expected);
    }

    // pandoc's RTF of a document with a picture, a table, lists, a note, a
    // link and sub- and superscript: all kept, and LibreOffice finds in our
    // file what it finds in pandoc's.
    void keepsEverythingPandocWrites() {
        if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
            QSKIP("pandoc is not installed");
        // 40 by 20 pixels; the markdown sizes it 1in by 0.5in, which in twips is the 1440x720 goal
        // expected below.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(Path(QStringLiteral("red.png"))));
        const QString markdown = Path(QStringLiteral("source.md"));
        QVERIFY(
            WriteBytes(markdown,
                       "Text with a note[^1], a [link](https://example.com/page), H~2~O and x^2^.\n\n"
                       "![A picture](red.png){width=1in height=0.5in}\n\n"
                       "| Name | Value |\n|------|-------|\n| one  | 1     |\n\n"
                       "- bullet\n    - nested\n\n1. first\n2. second\n\n> Quoted.\n\n[^1]: The note.\n"));
        const QString rtf = Path(QStringLiteral("pandoc-everything.rtf"));
        QProcess pandoc;
        // Lets pandoc find red.png by the relative path in the markdown.
        pandoc.setWorkingDirectory(dir_.path());
        pandoc.start(QStringLiteral("pandoc"),
                     {QStringLiteral("--standalone"), QStringLiteral("--output=") + rtf, markdown});
        QVERIFY(pandoc.waitForFinished(60000) && pandoc.exitCode() == 0);

        QTextDocument document;
        DocumentFile::Load(document, rtf);
        QCOMPARE(UnkeptContent::Of(document), QList<UnkeptContent::Kind>());
        const QString summary = RtfDocumentSummary::Of(document);
        // Markers in RtfDocumentSummary's output for the note, the link, the sub- and superscript
        // runs, the picture and the table.
        for (const char* content : {"{footnote:", "href=https://example.com/page", "[Helvetica sub]2",
                                    "[Helvetica super]2", "{picture kind0 40x20 goal1440x720", "table 2x2"})
            QVERIFY2(summary.contains(QLatin1String(content)), qPrintable(summary));
        const QString ours = Path(QStringLiteral("ours-from-pandoc.rtf"));
        DocumentFile::Save(document, ours);
        QTextDocument again;
        DocumentFile::Load(again, ours);
        // A save and load of our own file must keep everything the pandoc file gave.
        QCOMPARE(RtfDocumentSummary::Of(again), summary);
        // Without LibreOffice the test ends here and still passes.
        if (LibreOffice().isEmpty()) return;
        QCOMPARE(OdtContent::Of(ConvertWithLibreOffice(ours, QStringLiteral("fodt"))),
                 OdtContent::Of(ConvertWithLibreOffice(rtf, QStringLiteral("fodt"))));
    }

    void readsPandocRtf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty())
            QSKIP("pandoc is not installed");
        const QString rtf = Path(QStringLiteral("pandoc.rtf"));
        // pandoc writes the file itself; Run's standard output is not needed.
        Run(QStringLiteral("pandoc"),
            {QStringLiteral("--from=html"), QStringLiteral("--to=rtf"), QStringLiteral("--standalone"),
             QStringLiteral("--metadata=pagetitle:interop"), QStringLiteral("--output=") + rtf,
             QFINDTESTDATA("fixtures/interop.html")});
        QCOMPARE(StylesOf(rtf), kSourceStyles);
    }

    // A paragraph of 150,000 characters from LibreOffice opens in the control
    // in pieces and saves as the one centred paragraph it was: LibreOffice
    // reads our save back with the paragraph on one line.
    void longParagraphFromLibreOfficeSavesAsOneParagraph() {
        if (LibreOffice().isEmpty()) QSKIP("LibreOffice (soffice) is not installed");
        // 30,000 × "word " plus "end" is 150,003 characters.
        const QString line = QStringLiteral("word ").repeated(30000) + QStringLiteral("end");
        const QString html = Path(QStringLiteral("long.html"));
        QVERIFY(WriteBytes(html, (QStringLiteral("<html><body><p align=\"center\">") + line +
                                  QStringLiteral("</p><p>after</p></body></html>"))
                                     .toUtf8()));
        const QString rtf = ConvertWithLibreOffice(html, QStringLiteral("rtf"),
                                                   {QStringLiteral("--infilter=HTML (StarWriter)")});
        RichTextBox box;
        QVERIFY(box.LoadFile(rtf));
        // More than three blocks shows the one paragraph was loaded as several pieces.
        QCOMPARE_GT(box.document()->blockCount(), 3);
        const QString saved = Path(QStringLiteral("long-saved.rtf"));
        box.SaveFile(saved);

        QTextDocument readBack;
        DocumentFile::Load(readBack, saved);
        const QTextBlock paragraph = readBack.firstBlock();
        QCOMPARE(paragraph.text(), line);
        // Only the horizontal bits of the alignment are compared.
        QCOMPARE(paragraph.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(paragraph.next().text(), QStringLiteral("after"));
        const QStringList lines = QString::fromUtf8(ReadBytes(ConvertWithLibreOffice(
                                                        saved, QStringLiteral("txt:Text (encoded):UTF8"))))
                                      .remove(QChar::ByteOrderMark)
                                      .split(QRegularExpression(QStringLiteral("\r?\n")));
        // The long paragraph must come back as one line, followed by "after".
        QCOMPARE(lines.mid(0, 2), (QStringList{line, QStringLiteral("after")}));
    }
};

QTEST_MAIN(tst_RtfInterop)
#include "tst_RtfInterop.moc"
