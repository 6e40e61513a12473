/*
 * Reads a shared-strings part into one text buffer plus a list of end offsets, and serves item
 * texts and checked indexes from them. The handler appends the characters of each <si>'s own <t>
 * and of each run's <t> to the buffer, and at each </si> records the buffer size as that item's
 * end. Item i then spans from the previous end to its own.
 */
#include "XlsxSharedStrings.h"
#include "XlsxCellName.h"
#include "XlsxPackage.h"
#include "XlsxXmlStream.h"

namespace {

class SharedStringsHandler : public XlsxXmlStream::Handler {
public:
    SharedStringsHandler(std::string& text, std::vector<size_t>& ends) : text(text), ends(ends) {}

    bool StartElement(std::string_view name, const std::vector<XlsxXmlStream::Attribute>&) override {
        ++depth;
        const std::string_view local = XlsxLocalName(name);
        // Any root other than <sst> stops the read with this handler's error, which Read puts into
        // its message.
        if (depth == 1 && local != "sst") {
            error = "bir ortak metin tablosu değil";
            return false;
        }
        if (depth == 2 && local == "si") inItem = true;
        else if (depth == 3 && inItem && local == "r") inRun = true;
        else if (local == "t" && ((depth == 3 && inItem) || (depth == 4 && inRun))) textDepth = depth;
        return true;
    }
    bool EndElement(std::string_view) override {
        // Ends are matched by depth: the open <t> first, then depth 3 ends a run and depth 2 ends
        // an item.
        if (depth == textDepth) textDepth = 0;
        else if (depth == 3) inRun = false;
        else if (depth == 2 && inItem) {
            inItem = false;
            // An empty <si> still records an end, so indexes follow the XML order and its text is
            // empty.
            ends.push_back(text.size());
        }
        --depth;
        return true;
    }
    bool Text(std::string_view piece) override {
        if (textDepth) text.append(piece);
        return true;
    }

    std::string& text;
    std::vector<size_t>& ends;
    int depth = 0;
    int textDepth = 0;  // depth of the <t> being read, 0 outside one
    bool inItem = false;
    bool inRun = false;
    std::string error;
};

}  // namespace

void XlsxSharedStrings::Clear() {
    // Swapping with empty objects releases the memory, which clear() alone would keep.
    std::string().swap(m_text);
    std::vector<size_t>().swap(m_ends);
}

bool XlsxSharedStrings::Read(ZipArchive& zip, const std::string& part, std::string& error) {
    Clear();
    SharedStringsHandler handler(m_text, m_ends);
    bool stopped = false;
    // On any failure Clear runs, so a partly read table is never left behind.
    if (!ReadXlsxXmlPart(zip, part, handler, error, &stopped) || stopped) {
        if (stopped) error = "\"" + part + "\" okunamıyor (" + handler.error + ")";
        Clear();
        return false;
    }
    return true;
}

std::string_view XlsxSharedStrings::At(size_t i) const {
    if (i >= m_ends.size()) return {};
    // With ends {3, 5}, item 0 is text[0, 3) and item 1 is text[3, 5).
    const size_t start = i ? m_ends[i - 1] : 0;
    return std::string_view(m_text).substr(start, m_ends[i] - start);
}

bool XlsxSharedStrings::Index(std::string_view value, size_t& index) const {
    unsigned long long v = 0;
    // The largest valid index is Count()-1; an empty table accepts none, which also keeps size()-1
    // from wrapping.
    if (m_ends.empty() || !ParseXlsxWholeNumber(value, m_ends.size() - 1, v)) return false;
    index = static_cast<size_t>(v);
    return true;
}
