/*
 * Implements the streaming reader: Feed appends each piece to m_buffer, drops a UTF-8 byte order
 * mark once, and lets Parse walk the buffer, emitting text runs and handing each markup token to
 * Markup and then Tag. Bytes of a token that is not complete stay in the buffer and are scanned
 * again when the next piece arrives. Unescape resolves entities for both text and attribute
 * values. The first fault is recorded by Fail, and a handler that returns false sets m_stopped;
 * either makes every later Feed and Finish return false.
 */
#include "XlsxXmlStream.h"
#include "TextCodec.h"
#include <charconv>

namespace {

// Cap on attributes per start tag; the 513th attribute fails the tag.
constexpr size_t kMaxAttributes = 512;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Only bytes below 0x20 count, so the UTF-8 bytes of non-ASCII text (0x80 and up) pass.
bool IsBadControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// The code points XML 1.0 allows; surrogates D800–DFFF, FFFE, FFFF and values above 10FFFF are
// refused, so "&#xD800;" fails.
bool IsXmlChar(unsigned long cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
           (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Any byte that is not space, a markup delimiter or a control byte; the UTF-8 bytes of non-ASCII
// names pass unchecked.
bool IsNameChar(char c) {
    return !IsSpace(c) && c != '<' && c != '>' && c != '/' && c != '=' && c != '"' && c != '\'' && c != '&' &&
           static_cast<unsigned char>(c) >= 0x20;
}

bool StartsWith(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

}  // namespace

XlsxXmlStream::XlsxXmlStream(Handler& handler, size_t maxTag, size_t maxDepth)
    : m_handler(handler), m_maxTag(maxTag), m_maxDepth(maxDepth) {}

// Keeps the first reason only, and always returns false so callers can write return Fail(...).
bool XlsxXmlStream::Fail(std::string reason) {
    if (m_error.empty()) m_error = std::move(reason);
    return false;
}

bool XlsxXmlStream::Feed(std::string_view piece) {
    if (m_stopped || !m_error.empty()) return false;
    m_buffer.append(piece);
    if (!m_started) {
        // With fewer than three bytes that could still start a byte order mark (a lone "\xEF", or
        // nothing yet), waits for more before deciding; m_started stays false.
        if (m_buffer.size() < 3 && std::string_view("\xEF\xBB\xBF").substr(0, m_buffer.size()) == m_buffer) return true;
        if (StartsWith(m_buffer, "\xFF\xFE") || StartsWith(m_buffer, "\xFE\xFF"))
            return Fail("UTF-16 ile yazılmış XML okunmuyor");
        if (StartsWith(m_buffer, "\xEF\xBB\xBF")) m_buffer.erase(0, 3);
        m_started = true;
    }
    size_t at = 0;
    // Parse advances at past every complete token, so the erase leaves only an unfinished tail in
    // the buffer.
    const bool ok = Parse(at);
    m_buffer.erase(0, at);
    // Whatever remains is one unfinished token; bounding it by m_maxTag bounds the memory the
    // reader holds.
    if (ok && m_buffer.size() > m_maxTag) return Fail("çok uzun bir XML etiketi");
    return ok;
}

bool XlsxXmlStream::Finish() {
    if (m_stopped || !m_error.empty()) return false;
    // Leftover non-space bytes are an unfinished tag or entity.
    for (char c : m_buffer)
        if (!IsSpace(c)) return Fail("XML belgesi yarıda kesilmiş");
    if (!m_rootSeen) return Fail("XML belgesi boş");
    if (!m_open.empty()) return Fail("XML belgesi yarıda kesilmiş (\"" + m_open.back() + "\" kapanmamış)");
    return true;
}

bool XlsxXmlStream::Parse(size_t& at) {
    const std::string_view buf(m_buffer);
    while (at < buf.size()) {
        if (buf[at] != '<') {
            const size_t lt = buf.find('<', at);
            size_t end = lt == std::string_view::npos ? buf.size() : lt;
            // With no '<' in the buffer the text up to its end is emitted now, so one run can
            // reach the handler in several calls.
            if (lt == std::string_view::npos) {
                // An entity cut by the end of the piece waits for the rest.
                const size_t amp = buf.rfind('&');
                // A trailing '&' with no ';' after it is held back: for "a &am" only "a " is
                // emitted and "&am" waits. More than 12 bytes without ';' cannot be an entity.
                if (amp != std::string_view::npos && amp >= at && buf.find(';', amp) == std::string_view::npos) {
                    if (buf.size() - amp > 12) return Fail("geçersiz karakter başvurusu");
                    end = amp;
                }
                if (end == at) return true;
            }
            if (!EmitText(buf.substr(at, end - at))) return false;
            at = end;
            continue;
        }
        bool incomplete = false;
        const size_t start = at;
        if (!Markup(at, incomplete)) return false;
        // The markup is cut off, so at goes back to its '<' and the whole token is scanned again
        // on the next Feed.
        if (incomplete) {
            at = start;
            return true;
        }
    }
    return true;
}

bool XlsxXmlStream::Markup(size_t& at, bool& incomplete) {
    const std::string_view buf(m_buffer);
    const std::string_view rest = buf.substr(at);
    // Searches for close from `from` bytes past the '<'; it returns npos both when close is absent
    // (incomplete) and when the token is too long (Fail), and callers tell these apart by m_error.
    auto skipTo = [&](std::string_view close, size_t from) {
        const size_t end = buf.find(close, at + from);
        if (end == std::string_view::npos) {
            incomplete = true;
            return std::string_view::npos;
        }
        if (end - at > m_maxTag) {
            Fail("çok uzun bir XML etiketi");
            return std::string_view::npos;
        }
        return end;
    };
    // Two bytes are needed to tell '?', '!' and an ordinary tag apart.
    if (rest.size() < 2) {
        incomplete = true;
        return true;
    }
    if (rest[1] == '?') {
        const size_t end = skipTo("?>", 2);
        if (end != std::string_view::npos) at = end + 2;
        return m_error.empty();
    }
    if (rest[1] == '!') {
        // Nine bytes is the length of "<![CDATA[", the longest of the three prefixes told apart
        // here.
        if (rest.size() < 9) {
            incomplete = true;
            return true;
        }
        if (StartsWith(rest, "<!--")) {
            const size_t end = skipTo("-->", 4);
            if (end != std::string_view::npos) at = end + 3;
            return m_error.empty();
        }
        if (StartsWith(rest, "<![CDATA[")) {
            const size_t end = skipTo("]]>", 9);
            if (end == std::string_view::npos) return m_error.empty();
            if (m_open.empty()) return Fail("kök öğenin dışında metin");
            // CDATA text is passed on without entity resolution; only control bytes are checked.
            // An empty section is not reported.
            const std::string_view text = buf.substr(at + 9, end - at - 9);
            for (char c : text)
                if (IsBadControl(static_cast<unsigned char>(c))) return Fail("XML'de geçersiz bir denetim karakteri");
            at = end + 3;
            if (!text.empty() && !m_handler.Text(text)) {
                m_stopped = true;
                return false;
            }
            return true;
        }
        return Fail("belge türü bildirimi (DOCTYPE) okunmuyor");
    }
    // Finds the closing '>' outside quotes, so <c a="x>y"> ends at the last '>'.
    char quote = 0;
    size_t i = at + 1;
    for (; i < buf.size(); ++i) {
        const char c = buf[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (i >= buf.size()) {
        incomplete = true;
        return true;
    }
    if (i - at > m_maxTag) return Fail("çok uzun bir XML etiketi");
    const std::string_view tag = buf.substr(at + 1, i - at - 1);
    at = i + 1;
    return Tag(tag);
}

bool XlsxXmlStream::Tag(std::string_view tag) {
    // End tag: trailing spaces are allowed ("</row >"), and the name must match the innermost open
    // element.
    if (!tag.empty() && tag.front() == '/') {
        std::string_view name = tag.substr(1);
        while (!name.empty() && IsSpace(name.back())) name.remove_suffix(1);
        if (m_open.empty() || name != m_open.back())
            return Fail("kapanış etiketi \"" + std::string(name) + "\" açık öğeye uymuyor");
        m_open.pop_back();
        // Closing the last open element marks the root closed, so any later start tag fails as a
        // second root.
        if (m_open.empty()) m_rootClosed = true;
        if (!m_handler.EndElement(name)) {
            m_stopped = true;
            return false;
        }
        return true;
    }
    // For <c r="A1"/> the slash is removed; the element is reported as a start and then an end,
    // and is never pushed.
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.remove_suffix(1);
    size_t i = 0;
    while (i < tag.size() && IsNameChar(tag[i])) ++i;
    const std::string_view name = tag.substr(0, i);
    if (name.empty()) return Fail("adsız bir XML etiketi");
    if (m_rootClosed) return Fail("ikinci bir kök öğe");
    if (m_open.size() >= m_maxDepth) return Fail("XML öğeleri çok derin iç içe");

    // The attribute names are views into the tag, and therefore into m_buffer, which stays intact
    // until Feed erases the consumed bytes after the handler returns.
    std::vector<std::string_view>& names = m_names;
    names.clear();
    size_t count = 0;
    for (;;) {
        const size_t before = i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size()) break;
        // Each attribute must follow whitespace: <c a="1"b="2"> fails here because i did not move.
        if (i == before) return Fail("\"" + std::string(name) + "\" etiketi bozuk");
        const size_t nameStart = i;
        while (i < tag.size() && IsNameChar(tag[i])) ++i;
        const std::string_view attribute = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (attribute.empty() || i >= tag.size() || tag[i] != '=')
            return Fail("\"" + std::string(name) + "\" etiketinin nitelikleri bozuk");
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return Fail("\"" + std::string(name) + "\" etiketinin nitelikleri bozuk");
        const char quote = tag[i++];
        const size_t close = tag.find(quote, i);
        if (close == std::string_view::npos) return Fail("\"" + std::string(name) + "\" etiketinin nitelikleri bozuk");
        if (count >= kMaxAttributes) return Fail("\"" + std::string(name) + "\" etiketinde çok fazla nitelik");
        for (const std::string_view& earlier : names)
            if (earlier == attribute) return Fail("\"" + std::string(attribute) + "\" niteliği iki kez yazılmış");
        // m_values only grows, so its strings keep their capacity from tag to tag.
        if (m_values.size() <= count) m_values.resize(count + 1);
        if (!Unescape(tag.substr(i, close - i), m_values[count])) return false;
        names.push_back(attribute);
        ++count;
        i = close + 1;
    }
    // Attributes are paired only after every value is unescaped, because resizing m_values can
    // move earlier strings and leave views to them dangling.
    m_attributes.clear();
    for (size_t k = 0; k < count; ++k) m_attributes.push_back({names[k], m_values[k]});
    m_rootSeen = true;
    // The element is pushed before StartElement, so its name is open during the handler call.
    if (!selfClosing) m_open.emplace_back(name);
    if (!m_handler.StartElement(name, m_attributes)) {
        m_stopped = true;
        return false;
    }
    if (selfClosing) {
        if (m_open.empty()) m_rootClosed = true;
        if (!m_handler.EndElement(name)) {
            m_stopped = true;
            return false;
        }
    }
    return true;
}

bool XlsxXmlStream::EmitText(std::string_view raw) {
    // Before or after the root, only whitespace is allowed.
    if (m_open.empty()) {
        for (char c : raw)
            if (!IsSpace(c)) return Fail("kök öğenin dışında metin");
        return true;
    }
    if (!Unescape(raw, m_text)) return false;
    if (!m_handler.Text(m_text)) {
        m_stopped = true;
        return false;
    }
    return true;
}

// Copies the runs between '&'s after checking them for control bytes; each entity must end with
// ';' within 12 bytes.
bool XlsxXmlStream::Unescape(std::string_view raw, std::string& out) {
    out.clear();
    size_t i = 0;
    while (i < raw.size()) {
        const size_t amp = raw.find('&', i);
        const size_t end = amp == std::string_view::npos ? raw.size() : amp;
        for (size_t k = i; k < end; ++k)
            if (IsBadControl(static_cast<unsigned char>(raw[k]))) return Fail("XML'de geçersiz bir denetim karakteri");
        out.append(raw.substr(i, end - i));
        if (amp == std::string_view::npos) break;
        const size_t semi = raw.find(';', amp);
        if (semi == std::string_view::npos || semi - amp > 12) return Fail("geçersiz karakter başvurusu");
        const std::string_view entity = raw.substr(amp + 1, semi - amp - 1);
        if (entity == "lt") out += '<';
        else if (entity == "gt") out += '>';
        else if (entity == "amp") out += '&';
        else if (entity == "quot") out += '"';
        else if (entity == "apos") out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            // Only a lowercase 'x' marks hex: "&#x41;" gives 0x41 ('A'), while "&#X41;" fails
            // because "X41" is not decimal.
            const bool hex = entity[1] == 'x';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            // The end-pointer test refuses trailing bytes ("&#12a;"); an empty "&#x;" fails, as
            // does a value too large for unsigned long.
            if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || !IsXmlChar(cp))
                return Fail("geçersiz karakter başvurusu \"&" + std::string(entity) + ";\"");
            AppendUtf8(out, static_cast<char32_t>(cp));
        } else {
            return Fail("bilinmeyen varlık \"&" + std::string(entity) + ";\"");
        }
        i = semi + 1;
    }
    return true;
}
