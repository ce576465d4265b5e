// Single-precision numbers as the decimal text the settings keep.

#include "platform/SingleText.h"

#include <QTest>

#include <limits>

class SingleTextTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a float with the text Format must give: the shortest decimal that reads back
    // as that float. 6495.3f widened to double would print more digits, so this row shows the
    // digits are chosen at single precision. 16777216 is 2^24, and it comes out whole, with no
    // exponent.
    void formatsTheShortestDecimalText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1000.0f << "1000";
        QTest::newRow("negative") << -120.0f << "-120";
        QTest::newRow("fraction") << 1234.5f << "1234.5";
        QTest::newRow("tenth") << 0.1f << "0.1";
        QTest::newRow("zero") << 0.0f << "0";
        QTest::newRow("not a double's digits") << 6495.3f << "6495.3";
        QTest::newRow("large") << 16777216.0f << "16777216";
    }

    void formatsTheShortestDecimalText() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(SingleText::Format(value), text);
    }

    // The values span tiny, huge, negative and repeating fractions. Parse returns an optional, so
    // a match needs both a value and the identical float.
    void formattedTextReadsBackAsTheSameNumber() {
        for (float value : {0.1f, 1.0f / 3, -2.5e-7f, 123456.79f, 3.4e38f, -1e-38f, 15.0f * 433})
            QCOMPARE(SingleText::Parse(SingleText::Format(value)), std::optional<float>(value));
    }

    // Blanks around the number and exponent notation are accepted, and the result must equal the
    // float exactly.
    void parsesWholeNumberTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value");
        QTest::newRow("whole") << "1000" << 1000.0f;
        QTest::newRow("blanks around") << "  6500 " << 6500.0f;
        QTest::newRow("negative") << "-120" << -120.0f;
        QTest::newRow("fraction") << "1234.5" << 1234.5f;
        QTest::newRow("exponent") << "1e3" << 1000.0f;
    }

    void parsesWholeNumberTexts() {
        QFETCH(QString, text);
        QFETCH(float, value);
        QCOMPARE(SingleText::Parse(text), std::optional<float>(value));
    }

    // Parse refuses anything but one finite number in Latin digits with a dot. "1e39" fits a
    // double but passes float's maximum of about 3.4e38, so it still counts as no single.
    void refusesTextThatIsNoFiniteSingle_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "   ";
        QTest::newRow("word") << "abc";
        QTest::newRow("trailing junk") << "12abc";
        QTest::newRow("decimal comma") << "1,5";
        QTest::newRow("two numbers") << "1 2";
        QTest::newRow("infinity") << "inf";
        QTest::newRow("minus infinity") << "-inf";
        QTest::newRow("not a number") << "nan";
        QTest::newRow("beyond single precision") << "1e39";
        QTest::newRow("non-Latin digits") << QString::fromUtf8("\u0661\u0662");
    }

    void refusesTextThatIsNoFiniteSingle() {
        QFETCH(QString, text);
        // Refusal is an empty optional, not an exception.
        QCOMPARE(SingleText::Parse(text), std::nullopt);
    }
};

QTEST_MAIN(SingleTextTest)
#include "tst_singletext.moc"
