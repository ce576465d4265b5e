#pragma once

#include "platform/rtf/PageSetup.h"
#include "platform/rtf/RtfKeyword.h"
#include "platform/rtf/RtfTokenizer.h"

// The pages of a document or section as RTF's page and section words set
// them.
class RtfPageWords {
public:
    static void Apply(PageSetup& page, const RtfKeyword& keyword, const RtfTokenizer::Token& token);
};
