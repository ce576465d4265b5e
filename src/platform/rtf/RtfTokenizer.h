#pragma once

#include <QByteArrayView>
#include <optional>

// Splits RTF bytes into tokens. Never fails: malformed input ends in an End
// token at the end of the bytes. Control words are at most kMaxWordLength
// letters (longer ones come back as unknown, with an empty name), parameters
// are clamped to 32 bits and \binN to the bytes that remain.
class RtfTokenizer {
public:
    enum class Type { GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text, Binary, End };

    struct Token {
        Type type = Type::End;
        // ControlWord: the word's letters; Text and Binary: the bytes.
        QByteArrayView bytes;
        // ControlWord: the parameter when hasParameter; HexByte: the byte value;
        // ControlSymbol: the symbol character.
        int parameter = 0;
        bool hasParameter = false;
    };

    static constexpr qsizetype kMaxWordLength = 32;

    explicit RtfTokenizer(QByteArrayView input) : input_(input) {}

    Token Next();
    // The part of the input not yet tokenized.
    qsizetype Remaining() const { return input_.size() - position_; }

private:
    std::optional<Token> ReadControl();
    Token ReadControlWord();
    Token ReadText();
    int ReadParameter(bool& present);

    QByteArrayView input_;
    qsizetype position_ = 0;
};
