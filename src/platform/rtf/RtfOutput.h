#pragma once

#include <QByteArray>
#include <QStringView>
#include <string>

// The RTF being written: 7-bit ASCII, every other character as \uN with a
// code page 1252 fallback ("?" where 1252 has none), characters beyond the
// Basic Multilingual Plane as their two UTF-16 halves.
class RtfOutput {
public:
    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    RtfOutput& operator<<(const char* text) {
        out_ += text;
        return *this;
    }
    RtfOutput& operator<<(char c) {
        out_ += c;
        return *this;
    }
    RtfOutput& operator<<(const QByteArray& bytes) {
        out_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return *this;
    }
    // A control word and its number: Word("\\fs", 24) writes \fs24.
    void Word(const char* word, int value);
    void Number(int value);
    // Text: markup characters escaped, tabs and line breaks as their
    // control words.
    void Text(QStringView text);
    // Text where a ';' ends it (a font name) or where tabs are text (a
    // bookmark's name): only markup escaped.
    void PlainText(QStringView text, bool escapeSemicolon = false);
    void Unicode(char16_t c);
    void HexByte(int byte);
    // Bytes as hexadecimal digits, in lines of 128.
    void HexData(const QByteArray& data);

    QByteArray Take() const { return QByteArray(out_.data(), static_cast<qsizetype>(out_.size())); }
    std::size_t Size() const { return out_.size(); }
    // What was written from a size on.
    QByteArray Since(std::size_t size) const {
        return QByteArray(out_.data() + size, static_cast<qsizetype>(out_.size() - size));
    }

private:
    std::string out_;  // faster to append to than a QByteArray
};
