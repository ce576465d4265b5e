// Writes the files the load benchmark opens into a folder, one for each shape
// of document that has made loading slow:
//
//   rtf-1mb.rtf, rtf-10mb.rtf     paragraphs of words, three in eight bold,
//                                 italic or underlined and coloured
//   text-1mb.txt, text-10mb.txt   the same kind of words as plain text
//   pars-7mb.rtf                  a million one-line paragraphs: x\par
//   groups-7mb.rtf                a million small formatted groups: {\b x}y,
//                                 a paragraph every hundred
//   lines-2mb.txt                 a million short lines of plain text
//   line-5mb.txt                  one line of 5 MB of words
//   unbroken-1mb.txt              one line of a million letters, no space
//
// and a tenth of each of the last five (pars-0.7mb.rtf, groups-0.7mb.rtf,
// lines-0.2mb.txt, line-0.5mb.txt, unbroken-0.1mb.txt), to show the growth.
//
//   load_samples FOLDER
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr std::size_t kMegabyte = std::size_t{1024} * 1024;
const char* const kWords[] = {"lorem",      "ipsum", "dolor", "sit", "amet",   "consectetur",
                              "adipiscing", "elit",  "sed",   "do",  "tempor", "incididunt"};

// A pseudo-random sequence of its own, the same on every machine.
class Sequence {
public:
    unsigned Next() { return (seed_ = seed_ * 1103515245u + 12345u) >> 16; }

private:
    unsigned seed_ = 1;
};

std::string Words(std::size_t size, bool formatted) {
    std::string text = formatted ? "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                                   "{\\colortbl;\\red200\\green0\\blue0;}\n"
                                 : "";
    Sequence sequence;
    while (text.size() < size) {
        if (formatted) text += "\\pard\\plain ";
        const unsigned words = 20 + sequence.Next() % 60;
        for (unsigned i = 0; i < words; ++i) {
            const std::string word = kWords[sequence.Next() % std::size(kWords)];
            switch (formatted ? sequence.Next() % 8 : 7) {
                case 0: text += "{\\b " + word + "}"; break;
                case 1: text += "{\\i " + word + "}"; break;
                case 2: text += "{\\ul\\cf1 " + word + "}"; break;
                default: text += word; break;
            }
            text += ' ';
        }
        text += formatted ? "\\par\n" : "\n";
    }
    return formatted ? text + "}" : text;
}

std::string Repeated(const std::string& head, const std::string& piece, std::size_t times,
                     const std::string& tail) {
    std::string text = head;
    text.reserve(head.size() + piece.size() * times + tail.size());
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text + tail;
}

std::string Groups(std::size_t paragraphs) {
    std::string paragraph;
    for (int i = 0; i < 100; ++i)
        paragraph += "{\\b x}y";
    return Repeated("{\\rtf1\\ansi ", paragraph + "\\par\n", paragraphs, "}");
}

std::string OneLine(std::size_t size) {
    std::string line;
    while (line.size() < size)
        line += kWords[line.size() % std::size(kWords)], line += ' ';
    return line;
}

bool Write(const std::string& folder, const std::string& name, const std::string& content) {
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file << content;
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const bool written =
        Write(folder, "rtf-1mb.rtf", Words(kMegabyte, true)) &&
        Write(folder, "rtf-10mb.rtf", Words(10 * kMegabyte, true)) &&
        Write(folder, "text-1mb.txt", Words(kMegabyte, false)) &&
        Write(folder, "text-10mb.txt", Words(10 * kMegabyte, false)) &&
        Write(folder, "pars-7mb.rtf", Repeated("{\\rtf1\\ansi ", "x\\par\n", 1000000, "}")) &&
        Write(folder, "groups-7mb.rtf", Groups(10000)) &&
        Write(folder, "lines-2mb.txt", Repeated("", "x\n", 1000000, "")) &&
        Write(folder, "line-5mb.txt", OneLine(5 * kMegabyte)) &&
        Write(folder, "unbroken-1mb.txt", std::string(1000000, 'x')) &&
        Write(folder, "pars-0.7mb.rtf", Repeated("{\\rtf1\\ansi ", "x\\par\n", 100000, "}")) &&
        Write(folder, "groups-0.7mb.rtf", Groups(1000)) &&
        Write(folder, "lines-0.2mb.txt", Repeated("", "x\n", 100000, "")) &&
        Write(folder, "line-0.5mb.txt", OneLine(kMegabyte / 2)) &&
        Write(folder, "unbroken-0.1mb.txt", std::string(100000, 'x'));
    return written ? 0 : 1;
}
