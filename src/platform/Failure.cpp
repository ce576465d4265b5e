/*
 * Runs steps inside a catch of std::exception, either dropping the failure or showing the sentence
 * an Explanation builds from it. Failures are turned into user sentences by checking their dynamic
 * type.
 */
#include "platform/Failure.h"

#include "platform/FileError.h"

#include <new>

bool Failure::Ignore(const std::function<void()>& step) {
    // Only std::exception and types derived from it are caught; anything else thrown passes out of
    // Ignore.
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Failure::Report(const std::function<void()>& step, const Explanation& explain, MessageIcon icon) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        MessageBox::Show(explain(error), icon);
        return false;
    }
}

QString Failure::Describe(const std::exception& error) {
    // The order matters: a Known failure that also derives from a type checked later still gives
    // its own sentence first.
    if (const auto* known = dynamic_cast<const Sentence*>(&error)) return known->Text();
    if (const auto* file = dynamic_cast<const FileError*>(&error))
        return tr("Could not use \"%1\": %2").arg(file->path(), file->reason());
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return tr("There is not enough memory to finish the command.");
    return tr("The command could not be finished: %1").arg(QString::fromUtf8(error.what()));
}

QString Failure::Reason(const std::exception& error) {
    // Only a FileError gives its bare reason; any other failure gets Describe's whole sentence.
    if (const auto* file = dynamic_cast<const FileError*>(&error)) return file->reason();
    return Describe(error);
}
