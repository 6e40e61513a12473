#include "Rw5JobScan.h"
#include "BufferLine.h"
#include "Rw5Fields.h"
#include "Rw5Keywords.h"
#include "Rw5LineReader.h"

namespace {

constexpr std::string_view kMakerWords[] = {"Vemira", "VEMIRA", "ZR100", "ZR200"};
constexpr std::string_view kRtkMethod = "--RTK Method:";
constexpr std::string_view kDepthSounder = "--Depth Sounder:";
constexpr size_t kNone = std::string_view::npos;

bool StartsWith(std::string_view text, std::string_view word) { return text.substr(0, word.size()) == word; }

// The first place of the word in the text from `from` on, or kNone.
size_t Find(std::string_view text, std::string_view word, size_t from = 0) {
    if (word != kDepthSounder) return text.find(word, from);
    // Every line of every file is searched for this one, so it is looked for by its 'p', a letter the
    // records of a job file seldom hold: most lines are passed over by one memchr.
    constexpr size_t p = kDepthSounder.find('p');
    for (size_t at = from + p; (at = text.find('p', at)) != kNone; ++at)
        if (text.compare(at - p, kDepthSounder.size(), kDepthSounder) == 0) return at - p;
    return kNone;
}

// What the pieces read so far have shown.
struct Findings {
    Rw5JobScan scan;
    bool network = false;  // a method record named a network link

    // What a piece that starts a record adds: a point, or the two points of a network job. Most pieces
    // are told apart by their first character.
    void Starts(std::string_view piece) {
        static_assert(Rw5PointRecords[0][0] != kRtkMethod[0] && Rw5PointRecords[1][0] != kRtkMethod[0]);
        if (piece.empty()) return;
        if (piece[0] != kRtkMethod[0]) {
            for (const std::string_view record : Rw5PointRecords)
                if (piece[0] == record[0] && StartsWith(piece, record)) ++scan.points;
        } else if (!network && StartsWith(piece, kRtkMethod) &&
                   MethodLinkOf(piece.substr(kRtkMethod.size())) == Rw5MethodLink::Network) {
            network = true;
            scan.points += 2;
        }
    }
    // The depth sounder named after the first keyword of the piece.
    void DepthSounder(std::string_view piece) {
        scan.depth = true;
        scan.sounder = std::string(TrimRw5(piece.substr(Find(piece, kDepthSounder) + kDepthSounder.size())));
    }
    // The words a piece holds anywhere; `holds` tells whether a word is there.
    template <class Holds>
    void Words(Holds holds) {
        if (!scan.maker)
            for (std::string_view w : kMakerWords)
                if (holds(w)) {
                    scan.maker = true;
                    break;
                }
        if (!scan.rtk && holds(kRtkMethod)) scan.rtk = true;
    }
    void Piece(std::string_view piece) {
        Starts(piece);
        Words([piece](std::string_view word) { return Find(piece, word) != kNone; });
        if (Find(piece, kDepthSounder) != kNone) DepthSounder(piece);
    }
    // A long ASCII text, in pieces of kBufferLinePiece bytes: its words are searched in the whole text at
    // once (a card's tail of zero bytes is gigabytes of pieces), a place counting only where one piece
    // holds the word whole.
    void AsciiText(std::string_view text) {
        constexpr size_t n = kBufferLinePiece;
        for (size_t at = 0; at < text.size(); at += n) Starts(text.substr(at, n));
        auto next = [text](std::string_view word, size_t from) {
            size_t at = Find(text, word, from);
            while (at != kNone && at % n + word.size() > n) at = Find(text, word, at + 1);
            return at;
        };
        Words([&next](std::string_view word) { return next(word, 0) != kNone; });
        size_t last = kNone;
        for (size_t at = next(kDepthSounder, 0); at != kNone; at = next(kDepthSounder, at + 1)) last = at;
        if (last != kNone) DepthSounder(text.substr(last / n * n, n));
    }
};

} // namespace

Rw5JobScan ScanRw5Job(Rw5LineReader& file) {
    Findings found;
    file.Rewind();
    try {
        for (std::string_view text; file.NextLine(text);) {
            if (text.size() > kBufferLinePiece && IsAsciiText(text))
                found.AsciiText(text);
            else
                ForEachLinePiece(text, [&found](std::string_view piece) { found.Piece(piece); });
        }
    } catch (const Rw5ReadError&) {
    }
    return found.scan;
}
