#pragma once

#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

// The program's two ways with a step that fails: leave it out without a word
// and go on, or tell the user in a message box. Either way the program
// carries on. A failure is a std::exception, or anything derived from one.
class Failure {
    Q_DECLARE_TR_FUNCTIONS(Failure)

public:
    // The sentence a known failure tells the user.
    class Sentence {
    public:
        virtual ~Sentence() = default;
        const QString& Text() const { return text_; }

    protected:
        explicit Sentence(QString text) : text_(std::move(text)) {}

    private:
        QString text_;
    };

    // A failure whose cause the program knows: the standard exception Base,
    // with a whole sentence in the user's language that says what went
    // wrong. what() gives the same sentence in UTF-8.
    template <typename Base>
    class Known : public Base, public Sentence {
    public:
        explicit Known(const QString& sentence) : Base(sentence.toStdString()), Sentence(sentence) {}
    };

    // What a report says about a failure.
    using Explanation = std::function<QString(const std::exception&)>;

    // Runs the step; a failure ends the step and is dropped. False when the
    // step failed.
    static bool Ignore(const std::function<void()>& step);
    // Runs the step; a failure ends the step and is shown in a message box
    // with the sentence `explain` gives and the icon. False when the step
    // failed.
    static bool Report(const std::function<void()>& step, const Explanation& explain = Describe,
                       MessageIcon icon = MessageIcon::Critical);

    // The whole sentence for a failure: a known failure's own, the file and
    // the reason for a file that could not be used, and for anything else a
    // sentence around the failure's own text.
    static QString Describe(const std::exception& error);
    // Why it failed, for a sentence that names what failed itself: the
    // reason of a file that could not be used, otherwise Describe's sentence.
    static QString Reason(const std::exception& error);
};
