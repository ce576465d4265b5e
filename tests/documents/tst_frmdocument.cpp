// The document window: its one control kept 100 twips inside the inner area
// and wrapping 400 twips short of its own width.

#include "documents/frmDocument.h"
#include "platform/MessageBox.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"

#include <QMdiArea>
#include <QTest>

#include <cmath>

namespace {

// Controls sit on whole pixels, so a bound in twips is exact to within one
// pixel once the twips of the inner area have been rounded too.
bool nearTwips(double actual, double expected) { return std::abs(actual - expected) <= Twips::PerPixel(); }

struct TwipsRect {
    double left, top, width, height;
};

TwipsRect boundsOf(const RichTextBox& control) {
    const QRect pixels = control.geometry();
    return {Twips::FromPixels(pixels.x()), Twips::FromPixels(pixels.y()), Twips::FromPixels(pixels.width()),
            Twips::FromPixels(pixels.height())};
}

void setInnerSize(frmDocument& document, double width, double height) {
    const QSize inner(Twips::ToPixels(width), Twips::ToPixels(height));
    document.resize(document.size() + inner - document.widget()->size());
    QCOMPARE(document.widget()->size(), inner);
}

void verifyControl(const frmDocument& document, TwipsRect expected, double margin) {
    const TwipsRect bounds = boundsOf(*document.rtfText());
    QVERIFY2(nearTwips(bounds.left, expected.left), qPrintable(QString::number(bounds.left)));
    QVERIFY2(nearTwips(bounds.top, expected.top), qPrintable(QString::number(bounds.top)));
    QVERIFY2(nearTwips(bounds.width, expected.width), qPrintable(QString::number(bounds.width)));
    QVERIFY2(nearTwips(bounds.height, expected.height), qPrintable(QString::number(bounds.height)));
    QVERIFY2(nearTwips(document.rtfText()->RightMargin(), margin),
             qPrintable(QString::number(document.rtfText()->RightMargin())));
    QCOMPARE(document.rtfText()->lineWrapMode(), QTextEdit::FixedPixelWidth);
}

}  // namespace

class FrmDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        shown_.clear();
        MessageBox::SetPresenter([this](const MessageBoxRequest& request) {
            shown_.append(request.text);
            return 0;
        });
        area_ = std::make_unique<QMdiArea>();
        area_->resize(900, 700);
        area_->show();
        QVERIFY(QTest::qWaitForWindowExposed(area_.get()));
    }

    void cleanup() {
        area_.reset();
        MessageBox::SetPresenter({});
        QVERIFY(shown_.isEmpty());
    }

    // Every row resizes a window of 5000 x 4000 twips inside to the row's
    // inner size. A step that cannot be done is left out without a word and
    // the other still runs.
    void resizeRuleKeepsABorderAndWrapsShortOfTheWidth_data() {
        QTest::addColumn<double>("innerWidth");
        QTest::addColumn<double>("innerHeight");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("margin");
        QTest::newRow("5000 x 4000") << 5000.0 << 4000.0 << 4800.0 << 3800.0 << 4400.0;
        QTest::newRow("initial 4680 x 3195") << 4680.0 << 3195.0 << 4480.0 << 2995.0 << 4080.0;
        QTest::newRow("wide and low") << 12000.0 << 600.0 << 11800.0 << 400.0 << 11400.0;
        QTest::newRow("control just wide enough to wrap") << 600.0 << 3000.0 << 400.0 << 2800.0 << 0.0;
        // Too small for the control: it keeps its bounds, and the margin is
        // taken from them again.
        QTest::newRow("narrower than the border") << 150.0 << 3000.0 << 4800.0 << 3800.0 << 4400.0;
        QTest::newRow("lower than the border") << 3000.0 << 90.0 << 4800.0 << 3800.0 << 4400.0;
        // Room for the control but not for the margin: the old margin stays.
        QTest::newRow("narrower than the margin inset") << 450.0 << 3000.0 << 250.0 << 2800.0 << 4400.0;
    }

    void resizeRuleKeepsABorderAndWrapsShortOfTheWidth() {
        QFETCH(double, innerWidth);
        QFETCH(double, innerHeight);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, margin);
        frmDocument* document = OpenDocument();
        setInnerSize(*document, 5000, 4000);
        setInnerSize(*document, innerWidth, innerHeight);
        QVERIFY(nearTwips(document->ScaleWidth(), innerWidth));
        QVERIFY(nearTwips(document->ScaleHeight(), innerHeight));
        verifyControl(*document, {100, 100, width, height}, margin);
    }

    void theMarginStepRunsAfterAFailedMove() {
        frmDocument* document = OpenDocument();
        setInnerSize(*document, 5000, 4000);
        document->rtfText()->SetRightMargin(1000);
        setInnerSize(*document, 150, 3000);
        verifyControl(*document, {100, 100, 4800, 3800}, 4400);
    }

    void minimizeAndRestoreBringBackTheBorder() {
        frmDocument* document = OpenDocument();
        setInnerSize(*document, 5000, 4000);
        document->showMinimized();
        QVERIFY(document->isMinimized());
        document->showNormal();
        QTRY_COMPARE(document->widget()->size(), QSize(Twips::ToPixels(5000), Twips::ToPixels(4000)));
        verifyControl(*document, {100, 100, 4800, 3800}, 4400);
    }

    void loadAppliesTheRuleBeforeTheWindowIsShown() {
        const frmDocument document;
        const double innerWidth = document.ScaleWidth();
        QVERIFY(innerWidth > 400);
        QCOMPARE(document.rtfText()->parentWidget(), document.widget());
        verifyControl(document, {100, 100, innerWidth - 200, document.ScaleHeight() - 200}, innerWidth - 600);
    }

    void opensWithItsInitialInnerArea() {
        frmDocument* document = OpenDocument();
        QCOMPARE(document->widget()->size(), QSize(Twips::ToPixels(4680), Twips::ToPixels(3195)));
    }

    // The title is the caption, with the place where the mark of unsaved
    // changes goes; a "[*]" of the caption's own is no such place.
    void captionIsTheWindowTitleAndTheControlIsTheActiveOne() {
        frmDocument document;
        document.SetCaption(QStringLiteral("RESULTS.txt"));
        QCOMPARE(document.Caption(), QStringLiteral("RESULTS.txt"));
        QCOMPARE(document.windowTitle(), QStringLiteral("RESULTS.txt[*]"));
        document.SetCaption(QStringLiteral("odd [*] name"));
        QCOMPARE(document.Caption(), QStringLiteral("odd [*] name"));
        QCOMPARE(document.windowTitle(), QStringLiteral("odd [*][*] name[*]"));
        QCOMPARE(document.ActiveControl(), document.rtfText());
        QCOMPARE(document.rtfText()->objectName(), QStringLiteral("rtfText"));
    }

    void activatingTheWindowFocusesItsControl() {
        auto* first = new frmDocument;
        auto* second = new frmDocument;
        area_->addSubWindow(first)->show();
        area_->addSubWindow(second)->show();
        area_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(area_.get()));
        area_->setActiveSubWindow(first);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(first->rtfText()));
        area_->setActiveSubWindow(second);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(second->rtfText()));
    }

private:
    // A shown document window that may be made as small as a test needs.
    frmDocument* OpenDocument() {
        auto* document = new frmDocument;
        area_->addSubWindow(document);
        document->show();
        document->setMinimumSize(1, 1);
        document->widget()->setMinimumSize(1, 1);
        return document;
    }

    std::unique_ptr<QMdiArea> area_;
    QStringList shown_;
};

QTEST_MAIN(FrmDocumentTest)
#include "tst_frmdocument.moc"
