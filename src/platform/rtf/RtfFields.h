#pragma once

#include "platform/rtf/FieldChain.h"

#include <QStringView>
#include <vector>

// The fields of a document being read, by the reader's index: each with its
// chain (the fields it is in, and itself), and whether it has shown a result.
class RtfFields {
public:
    static constexpr std::size_t kMaxFields = 65536;

    // A new field inside `parent` (-1 for none); -1 past the cap.
    int Begin(int parent);
    void AppendInstruction(int field, QStringView text);
    // The field and the fields it is in have shown a result.
    void MarkShown(int field);
    bool Shown(int field) const { return shown_[field]; }
    const QString& Instruction(int field) const { return chains_[field].back().instruction; }
    const std::vector<FieldChain>& Chains() const { return chains_; }

private:
    std::vector<FieldChain> chains_;
    std::vector<int> parents_;
    std::vector<bool> shown_;
};
