/*
 * Keeps, for each field index, its chain: the parent's chain copied, plus a reference with a new
 * id for the field itself. Parents and shown flags are kept in parallel vectors by the same index.
 */
#include "platform/rtf/RtfFields.h"

namespace {

constexpr qsizetype kMaxInstruction = 4096;

}  // namespace

int RtfFields::Begin(int parent) {
    if (chains_.size() >= kMaxFields) return -1;
    FieldChain chain = parent >= 0 ? chains_[parent] : FieldChain();
    chain.append(FieldRef{Fields::NewId(), QString()});
    chains_.push_back(chain);
    parents_.push_back(parent);
    shown_.push_back(false);
    return static_cast<int>(chains_.size()) - 1;
}

void RtfFields::AppendInstruction(int field, QStringView text) {
    QString& instruction = chains_[field].back().instruction;
    if (instruction.size() < kMaxInstruction) instruction += text;
}

void RtfFields::MarkShown(int field) {
    // The walk stops at the first field already shown, because marking that field marked its
    // ancestors too.
    while (field >= 0 && !shown_[field]) {
        shown_[field] = true;
        field = parents_[field];
    }
}
