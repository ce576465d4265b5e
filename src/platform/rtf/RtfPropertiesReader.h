#pragma once

#include "platform/rtf/DocumentProperties.h"

#include <QString>

// Gathers a document's own properties as the reader meets them: the pages
// of its first section (later sections' go with their breaks), its
// information entries, and what it held that is not kept.
class RtfPropertiesReader {
public:
    static constexpr int kMaxInfoEntries = 64;

    DocumentProperties& Properties() { return properties_; }
    // The section whose page words and headers are being read.
    PageSetup& Section();
    // A section break: the next section starts with the pages of this one.
    void BreakSection();
    const PageSetup& NextSection() const { return next_; }
    bool InFirstSection() const { return sections_ == 1; }

    void BeginInfo(DocumentProperties::Info::Kind kind, const QString& name);
    // \yr to \sec (0 to 5) of the time being read.
    void SetInfoTime(int part, int value);
    void EndInfo(const QString& text);
    void AddInfoNumber(const QString& name, int number);

private:
    void AddInfo(const DocumentProperties::Info& entry);

    DocumentProperties properties_;
    int sections_ = 1;
    PageSetup next_;
    DocumentProperties::Info info_;
};
