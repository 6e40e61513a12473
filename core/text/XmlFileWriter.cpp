/*
 * Writes an XML file element by element, straight to the path, with CR LF line ends and one tab of
 * indentation per open element. Output gathers in a buffer that goes to the file at 64 KiB and on
 * Close, and attributes queued with AddAttribute go into the next start tag. Open and write
 * failures are only recorded: while no file is open, writes are dropped, and Close reports the
 * failures.
 */
#include "XmlFileWriter.h"
#include "FileIo.h"
#include "TextCodec.h"

namespace {

// Characters XML 1.0 can hold (the line ends are handled before this test).
bool IsXmlChar(char32_t cp) {
    if (cp < 0x20) return cp == '\t';
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    return cp != 0xFFFE && cp != 0xFFFF;
}

std::string EscapeText(std::string_view text, bool ascii) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // CR LF, a lone CR and a lone LF all come out as CR LF: "a\rb\nc" becomes "a\r\nb\r\nc".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') { ++i; continue; } // part of CR LF
        if (c == '\n' || c == '\r') { out += "\r\n"; ++i; continue; }
        switch (c) {
        case '&': out += "&amp;"; ++i; continue;
        case '<': out += "&lt;"; ++i; continue;
        case '>': out += "&gt;"; ++i; continue;
        case '"': out += "&quot;"; ++i; continue;
        default: break;
        }
        char32_t cp = 0;
        size_t len = NextUtf8CodePoint(text, i, cp);
        std::string utf8;
        if (len == 0) {
            // Not UTF-8: one code page 1254 character.
            utf8 = DecodeCp1254(text.substr(i, 1));
            // Reads back the code point of the decoded byte: a lone 0xFD becomes U+0131, written
            // as "&#305;" in ASCII mode.
            NextUtf8CodePoint(utf8, 0, cp);
            len = 1;
        } else {
            utf8 = std::string(text.substr(i, len));
        }
        i += len;
        // Characters that XML cannot hold are dropped rather than escaped.
        if (!IsXmlChar(cp)) continue;
        if (ascii && cp >= 0x80) out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        else out += utf8;
    }
    return out;
}

} // namespace

XmlFileWriter::XmlFileWriter(const std::string& path) {
    Open(path);
    Write("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
}

// The declaration is written only when declarationFlag is 1, and every non-ASCII character becomes
// a character reference.
XmlFileWriter::XmlFileWriter(int declarationFlag, const std::string& path) : m_bAscii(true) {
    Open(path);
    if (declarationFlag == 1) Write("<?xml version=\"1.0\" encoding=\"us-ascii\" ?>");
}

XmlFileWriter::~XmlFileWriter() {
    Close();
}

void XmlFileWriter::Open(const std::string& path) {
    m_strPath = path;
    m_file = FopenRetrying(path.c_str(), "wb");
    m_bOpenFailed = m_file == nullptr;
}

void XmlFileWriter::Write(std::string_view bytes) {
    if (!m_file || bytes.empty()) return;
    m_buffer.append(bytes);
    if (m_buffer.size() >= (size_t(1) << 16)) Flush();
}

void XmlFileWriter::Flush() {
    // The buffer is dropped even when the write fails; the failure is kept for Close to report.
    if (m_file && !m_buffer.empty() && !WriteFully(m_file, m_buffer.data(), m_buffer.size())) m_bWriteFailed = true;
    m_buffer.clear();
}

void XmlFileWriter::WriteLineStart() {
    Write("\r\n");
    if (m_nDepth > 0) Write(std::string(static_cast<size_t>(m_nDepth), '\t'));
}

void XmlFileWriter::WritePendingAttributes() {
    // Queued last, written first.
    for (size_t k = m_pendingAttributes.size(); k >= 2; k -= 2) {
        const std::string& name = m_pendingAttributes[k - 2];
        const std::string& value = m_pendingAttributes[k - 1];
        Write(" " + name + "=\"" + Escape(value) + "\"");
    }
    m_pendingAttributes.clear();
}

std::string XmlFileWriter::Escape(std::string_view text) const {
    return EscapeText(text, m_bAscii);
}

std::string XmlFileWriter::EscapeUtf8(std::string_view text) {
    return EscapeText(text, false);
}

std::string XmlFileWriter::EscapeAscii(std::string_view text) {
    return EscapeText(text, true);
}

void XmlFileWriter::AddAttribute(const std::string& name, const std::string& value) {
    m_pendingAttributes.push_back(name);
    m_pendingAttributes.push_back(value);
}

void XmlFileWriter::OpenElement(const std::string& tag) {
    WriteLineStart();
    Write("<" + tag);
    WritePendingAttributes();
    Write(">");
    m_openTags.push_back(tag);
    // The depth rises after the start tag, so child elements are indented one tab deeper.
    ++m_nDepth;
}

void XmlFileWriter::WriteElement(const std::string& tag, const std::string& value) {
    WriteLineStart();
    Write("<" + tag);
    WritePendingAttributes();
    Write(">" + Escape(value) + "</" + tag + ">");
}

void XmlFileWriter::CloseElement() {
    if (m_openTags.empty()) return;
    // The depth drops before the line start, so the end tag lines up with its start tag.
    --m_nDepth;
    WriteLineStart();
    Write("</" + m_openTags.back() + ">");
    m_openTags.pop_back();
}

void XmlFileWriter::CloseAllElements() {
    while (!m_openTags.empty()) CloseElement();
}

bool XmlFileWriter::Close() {
    if (m_file) {
        Flush();
        // m_file is cleared afterwards, so a second Close, as from the destructor, only returns
        // the status.
        if (!CloseFile(m_file)) m_bWriteFailed = true;
        m_file = nullptr;
    }
    m_pendingAttributes.clear();
    return !m_bOpenFailed && !m_bWriteFailed;
}
