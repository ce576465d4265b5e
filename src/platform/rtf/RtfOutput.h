#pragma once

#include <QByteArray>
#include <QStringView>
#include <cstring>

// The RTF being written: 7-bit ASCII, every other character as \uN with a
// code page 1252 fallback ("?" where 1252 has none), characters beyond the
// Basic Multilingual Plane as their two UTF-16 halves.
class RtfOutput {
public:
    void Reserve(std::size_t bytes);
    RtfOutput& operator<<(const char* text) {
        Append(text, std::strlen(text));
        return *this;
    }
    RtfOutput& operator<<(char c) {
        MakeRoom(1);
        data_[size_++] = c;
        return *this;
    }
    RtfOutput& operator<<(const QByteArray& bytes) {
        Append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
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

    // What was written, without a copy; the output is empty afterwards.
    QByteArray Take();
    std::size_t Size() const { return size_; }
    // What was written from a size on.
    QByteArray Since(std::size_t size) const {
        return QByteArray(data_ + size, static_cast<qsizetype>(size_ - size));
    }

private:
    void MakeRoom(std::size_t bytes) {
        if (capacity_ - size_ < bytes) Grow(bytes);
    }
    void Grow(std::size_t bytes);
    void Append(const char* bytes, std::size_t count) {
        MakeRoom(count);
        std::memcpy(data_ + size_, bytes, count);
        size_ += count;
    }

    // Written through a pointer of its own: QByteArray's appends check for
    // sharing every time. Its size is the room there is; the first size_
    // bytes are written.
    QByteArray out_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
