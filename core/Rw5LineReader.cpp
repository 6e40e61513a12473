/*
 * Loads a whole file into memory, turns CR LF into LF, keeps it as UTF-8 or decodes it from code
 * page 1254, then hands it out line by line. NextLine returns views into the held text, each
 * ending with its LF, so a view stays valid only until OpenText replaces that text.
 */
#include "Rw5LineReader.h"
#include "TextCodec.h"
#include <fstream>
#include <iterator>

namespace {

// CR LF to LF in place.
void NormaliseLineEnds(std::string& s) {
    size_t out = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Only the CR of a CR LF pair is dropped and a lone CR stays, so "a\r\nb\r" becomes
        // "a\nb\r".
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        s[out++] = s[i];
    }
    s.resize(out);
}

} // namespace

bool Rw5LineReader::Open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 when the size cannot be found.
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(bytes.data(), size)) return false;
    NormaliseLineEnds(bytes);
    // Plain ASCII and well-formed UTF-8 are kept as they are (no second copy of a large file).
    if (IsValidUtf8(bytes))
        OpenText(std::move(bytes));
    else
        OpenText(DecodeCp1254(bytes));
    return true;
}

void Rw5LineReader::OpenText(std::string text) {
    m_text = std::move(text);
    m_pos = 0;
    m_nLine = 0;
}

bool Rw5LineReader::NextLine(std::string_view& line) {
    if (m_pos >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_pos);
    // A last line without LF runs to the end of the text.
    end = end == std::string::npos ? m_text.size() : end + 1;
    line = std::string_view(m_text).substr(m_pos, end - m_pos);
    m_pos = end;
    ++m_nLine;
    return true;
}
