// An XML reader for the parts of a workbook that takes the document in pieces, as they are inflated, and
// reports start tags, end tags and character data to a handler as soon as each is complete. It holds no
// more than the unfinished tag and the open elements' names, so a sheet of a million rows is read in a
// few kilobytes.
//
// It reads well-formed XML 1.0 in UTF-8 as spreadsheet programs write it: elements, attributes in single
// or double quotes, the five named entities and numeric character references, CDATA sections; comments
// and processing instructions (the XML declaration among them) are passed over. A document type
// declaration is refused (a workbook part has none, and it could declare entities), and so is a document
// in UTF-16, a tag longer than the limit, nesting deeper than the limit, a second root element, a
// mismatched end tag, a control character other than tab, LF and CR, and a document that ends early.
//
//   class Counter : public XlsxXmlStream::Handler { ... };
//   Counter counter;
//   XlsxXmlStream xml(counter);
//   for (each piece) if (!xml.Feed(piece)) break;    // false: a fault (Error()) or the handler stopped
//   if (!xml.Stopped() && xml.Error().empty() && !xml.Finish()) ...
#pragma once
#include <string>
#include <string_view>
#include <vector>

class XlsxXmlStream {
public:
    struct Attribute {
        std::string_view name;   // as written, e.g. "r:id"
        std::string_view value;  // entities resolved
    };
    // The views handed to a handler are valid during the call only.
    class Handler {
    public:
        virtual ~Handler() = default;
        // Each returns false to stop the reading (the reader then reports Stopped()).
        virtual bool StartElement(std::string_view name, const std::vector<Attribute>& attributes) = 0;
        virtual bool EndElement(std::string_view name) = 0;
        // Character data, entities resolved; one run of text may come in several calls.
        virtual bool Text(std::string_view text) = 0;
    };

    static constexpr size_t kDefaultMaxTag = size_t(1) << 20;
    static constexpr size_t kDefaultMaxDepth = 256;

    explicit XlsxXmlStream(Handler& handler, size_t maxTag = kDefaultMaxTag, size_t maxDepth = kDefaultMaxDepth);

    // Reads the next piece of the document. False when the document is malformed (Error() says why) or
    // the handler stopped; later calls then do nothing.
    bool Feed(std::string_view piece);
    // Ends the document: false unless the root element was read and closed.
    bool Finish();

    const std::string& Error() const { return m_error; }
    bool Stopped() const { return m_stopped; }

private:
    bool Fail(std::string reason);
    // Reads what the buffer holds from `at`; leaves at the start of an incomplete token.
    bool Parse(size_t& at);
    bool Markup(size_t& at, bool& incomplete);
    bool Tag(std::string_view tag);
    bool EmitText(std::string_view raw);
    bool Unescape(std::string_view raw, std::string& out);

    Handler& m_handler;
    size_t m_maxTag;
    size_t m_maxDepth;
    std::string m_buffer;          // bytes not read yet
    std::vector<std::string> m_open;  // names of the open elements
    std::vector<Attribute> m_attributes;
    std::string m_text;            // scratch for unescaped text
    std::vector<std::string> m_values;  // scratch for unescaped attribute values
    std::vector<std::string_view> m_names;  // scratch for attribute names
    bool m_started = false;        // the first bytes (byte order mark) were looked at
    bool m_rootSeen = false;
    bool m_rootClosed = false;
    bool m_stopped = false;
    std::string m_error;
};
