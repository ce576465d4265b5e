// The two ways with a failing step: ignored without a word, or reported in a
// message box as a whole sentence; and the sentences failures are told with.

#include "RecordedMessages.h"

#include "platform/Failure.h"
#include "platform/FileError.h"

#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

namespace {

using Thrower = std::function<void()>;

// Throws a standard error with no sentence of its own, so that Ignore has a failure to swallow
// partway through its callable.
void fail() { throw std::runtime_error("lost"); }

// What the policies make of the failure the thrower throws.
QString told(const Thrower& thrower, QString (*tell)(const std::exception&)) {
    // Hands whatever std::exception the thrower raises to the policy under test; a thrower that
    // returns normally gives a marker string, so the comparison fails visibly.
    try {
        thrower();
    } catch (const std::exception& error) {
        return tell(error);
    }
    return QStringLiteral("<nothing thrown>");
}

}  // namespace

// Registering the std::function type lets the QTest data columns and QFETCH carry one thrower per
// row.
Q_DECLARE_METATYPE(Thrower)

class FailureTest : public QObject {
    Q_OBJECT

private slots:
    // The sentence each kind of failure is told with; the reason is what a
    // sentence that names the failing thing itself adds.
    void sentences_data() {
        QTest::addColumn<Thrower>("thrower");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("reason");
        const QString known = QStringLiteral("No more windows can be opened: all 12 numbers are used.");
        // A Known failure carries its whole sentence, so both Describe and Reason return it
        // unchanged.
        QTest::newRow("known") << Thrower([known] { throw Failure::Known<std::overflow_error>(known); })
                               << known << known;
        // Describe wraps the path and the reason into one sentence, while Reason gives only the
        // reason, which callers can place in a sentence of their own.
        QTest::newRow("file") << Thrower([] { throw FileError("/tmp/a.rtf", "Permission denied"); })
                              << QStringLiteral("Could not use \"/tmp/a.rtf\": Permission denied")
                              << QStringLiteral("Permission denied");
        const QString memory = QStringLiteral("There is not enough memory to finish the command.");
        // bad_alloc is told with a fixed memory sentence by both functions.
        QTest::newRow("memory") << Thrower([] { throw std::bad_alloc(); }) << memory << memory;
        // Other exceptions get a fixed prefix; the row shows that the bytes of what() are read as
        // UTF-8, so the umlaut survives.
        const QString other = QStringLiteral("The command could not be finished: Überlauf");
        QTest::newRow("other, its text in UTF-8")
            << Thrower([] { throw std::runtime_error("Überlauf"); }) << other << other;
    }

    void sentences() {
        QFETCH(Thrower, thrower);
        QFETCH(QString, sentence);
        QFETCH(QString, reason);
        // Each row runs its thrower twice, once per function, so a thrower must throw the same way
        // each time.
        QCOMPARE(told(thrower, Failure::Describe), sentence);
        QCOMPARE(told(thrower, Failure::Reason), reason);
    }

    // A known failure is still the standard exception it is built on, and
    // what() says its sentence too.
    void knownFailureKeepsItsStandardType() {
        const QString sentence = QStringLiteral("Die Datei \"ä.rtf\" fehlt.");
        try {
            // Catching by the standard type must still work, and what() must return the sentence
            // as UTF-8.
            throw Failure::Known<std::out_of_range>(sentence);
        } catch (const std::out_of_range& error) {
            QCOMPARE(QString::fromUtf8(error.what()), sentence);
            return;
        }
        // Reached only when nothing was thrown, since an exception of another type would leave the
        // function.
        QFAIL("not caught as std::out_of_range");
    }

    void ignoreDropsTheFailureAndSaysSo() {
        const RecordedMessages messages;
        QStringList ran;
        // Ignore returns false when the callable throws and stops it at the throw, so "after"
        // never runs, as the list checked below shows.
        QVERIFY(!Failure::Ignore([&] {
            ran << "before";
            fail();
            ran << "after";
        }));
        QVERIFY(Failure::Ignore([&] { ran << "whole"; }));
        QCOMPARE(ran, (QStringList{"before", "whole"}));
        // No message request was recorded during either call, so Ignore shows nothing.
        QCOMPARE(messages.requests.size(), 0);
    }

    void reportShowsTheSentenceAsACriticalMessage() {
        const RecordedMessages messages;
        // A step that succeeds returns true and shows no message.
        QVERIFY(Failure::Report([] {}));
        QCOMPARE(messages.requests.size(), 0);

        QVERIFY(!Failure::Report([] {
            throw Failure::Known<std::runtime_error>(QStringLiteral("The store cannot be written."));
        }));
        QCOMPARE(messages.requests.size(), 1);
        QCOMPARE(messages.requests[0].text, QStringLiteral("The store cannot be written."));
        QCOMPARE(messages.requests[0].icon, MessageIcon::Critical);
        // The message uses the program's caption and adds no custom buttons.
        QCOMPARE(messages.requests[0].caption, QStringLiteral("Trawlex"));
        QVERIFY(messages.requests[0].buttons.isEmpty());
    }

    void reportTakesTheCallersSentenceAndIcon() {
        const RecordedMessages messages;
        // The caller's describer replaces the default sentence; Failure::Reason extracts only
        // "Disk full" from the FileError, which gives the text checked below.
        const auto explain = [](const std::exception& error) {
            return QStringLiteral("Could not save \"b.rtf\": %1").arg(Failure::Reason(error));
        };
        // Passing MessageIcon::None shows that the caller's icon replaces the default Critical.
        QVERIFY(!Failure::Report([] { throw FileError("b.rtf", "Disk full"); }, explain, MessageIcon::None));
        QCOMPARE(messages.requests.size(), 1);
        QCOMPARE(messages.requests[0].text, QStringLiteral("Could not save \"b.rtf\": Disk full"));
        QCOMPARE(messages.requests[0].icon, MessageIcon::None);
    }
};

QTEST_MAIN(FailureTest)
#include "tst_failure.moc"
