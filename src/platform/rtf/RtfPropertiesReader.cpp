/*
 * Tracks which section's page setup the page words go into and gathers information entries,
 * keeping at most kMaxInfoEntries of them.
 */
#include "platform/rtf/RtfPropertiesReader.h"

PageSetup& RtfPropertiesReader::Section() {
    // From the second section on, words go to next_, so the document's own page setup keeps only
    // the first section's.
    if (sections_ > 1) return next_;
    if (!properties_.page) properties_.page.emplace();
    return *properties_.page;
}

void RtfPropertiesReader::BreakSection() {
    // Copying Section() into next_ makes each new section start from the previous one's setup. At
    // the first break, that is the document's setup.
    next_ = Section();
    ++sections_;
}

void RtfPropertiesReader::BeginInfo(DocumentProperties::Info::Kind kind, const QString& name) {
    info_ = DocumentProperties::Info();
    info_.kind = kind;
    info_.name = name;
}

void RtfPropertiesReader::SetInfoTime(int part, int value) {
    // Parts outside the time array are ignored.
    if (part >= 0 && part < static_cast<int>(info_.time.size())) info_.time[part] = value;
}

void RtfPropertiesReader::EndInfo(const QString& text) {
    info_.text = text;
    AddInfo(info_);
}

void RtfPropertiesReader::AddInfoNumber(const QString& name, int number) {
    DocumentProperties::Info entry;
    entry.kind = DocumentProperties::Info::Kind::Number;
    entry.name = name;
    entry.number = number;
    AddInfo(entry);
}

void RtfPropertiesReader::AddInfo(const DocumentProperties::Info& entry) {
    // Entries past the cap are dropped without notice.
    if (properties_.info.size() < kMaxInfoEntries) properties_.info.append(entry);
}
