// A small forward-only writer of indented XML text into one file.
//
// The caller opens and closes elements in order, writes one-line elements with a text value and queues
// attributes for the next element. The layout is fixed and both the KML export and the LOC files rely
// on it:
// - every element starts on a line of its own: the line break (CR LF) comes before an element, never
//   after one, so the file ends right after the last ">" and a file without declaration starts with CR LF;
// - one tab per open element in front of each line;
// - attributes come out in reverse order of queuing (queued a, b, c are written c, b, a), each preceded
//   by one blank, with no blank before ">";
// - an element opened and closed with nothing between is written as two tag lines, never as "/>".
//
// Text handling: tag and attribute names are written as given (they are the callers' fixed ASCII
// names). Attribute and element values are UTF-8 inside the program; & < > and " are escaped as
// "&amp;", "&lt;", "&gt;" and "&quot;", and the values are written
// - by the UTF-8 writer (first constructor) as UTF-8;
// - by the us-ascii writer (second constructor) with every non-ASCII character as a numeric character
//   reference ("&#287;" for "ğ").
// A byte sequence that is not well-formed UTF-8 is taken as one code page 1254 character per byte.
// Control characters that XML 1.0 cannot hold (below 0x20 except tab, LF and CR) are left out. A line
// break inside a value (LF or CR LF) is written as CR LF.
//
// Failures: when the file cannot be created, IsOpen() is false, every later call writes nothing, and
// Close() returns false. A failing write is remembered and Close() returns false as well, so the caller
// can tell the user. The writer never prints anything itself.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class XmlFileWriter {
public:
    // Creates or truncates the file and writes "<?xml version="1.0" encoding="UTF-8" ?>" (no line end).
    explicit XmlFileWriter(const std::string& path);
    // The us-ascii writer: writes "<?xml version="1.0" encoding="us-ascii" ?>" when the flag is 1 and
    // nothing before the first element otherwise.
    XmlFileWriter(int declarationFlag, const std::string& path);
    ~XmlFileWriter();

    XmlFileWriter(const XmlFileWriter&) = delete;
    XmlFileWriter& operator=(const XmlFileWriter&) = delete;

    // Queues one attribute for the next OpenElement or WriteElement; writes nothing.
    void AddAttribute(const std::string& name, const std::string& value);
    // New line, depth tabs, "<tag" + pending attributes + ">"; the depth grows by 1.
    void OpenElement(const std::string& tag);
    // New line, depth tabs, "<tag" + pending attributes + ">value</tag>"; the depth is unchanged.
    void WriteElement(const std::string& tag, const std::string& value);
    // Lowers the depth, new line, depth tabs, "</tag>" for the innermost open element. Nothing when
    // no element is open.
    void CloseElement();
    // CloseElement until no element is open.
    void CloseAllElements();
    // Closes the file (open elements stay unclosed). True when the file was opened and every write
    // and the close succeeded. The destructor closes a file that is still open.
    bool Close();

    bool IsOpen() const { return m_file != nullptr; }
    const std::string& Path() const { return m_strPath; }
    int Depth() const { return m_nDepth; }

    // The text of a value as this writer puts it into the file (escaped and encoded).
    static std::string EscapeUtf8(std::string_view text);
    static std::string EscapeAscii(std::string_view text);

private:
    void Open(const std::string& path);
    void Write(std::string_view bytes);
    void WriteLineStart();
    void WritePendingAttributes();
    std::string Escape(std::string_view text) const;

    void Flush();

    std::FILE* m_file = nullptr;
    std::string m_buffer;  // collected for one write of many elements
    int m_nDepth = 0;
    std::string m_strPath;
    std::vector<std::string> m_pendingAttributes;  // name, value, name, value, ...
    std::vector<std::string> m_openTags;           // innermost last
    bool m_bAscii = false;
    bool m_bOpenFailed = false;
    bool m_bWriteFailed = false;
};
