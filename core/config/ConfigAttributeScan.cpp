/*
 * Walks the text once while counting lines, passing over comments, CDATA, processing instructions,
 * declarations and end tags. In each start tag it counts the quoted values, and it stops at the
 * first tag that has more than kMaxConfigAttributes of them.
 */
#include "ConfigAttributeScan.h"
#include <algorithm>

namespace {

// Moves at past the next terminator (or to the end), counting the line ends passed.
void SkipPast(std::string_view text, size_t& at, std::string_view terminator, int& line) {
    // With no terminator the rest of the text is passed over, which ends the scan.
    size_t end = text.find(terminator, at);
    end = end == std::string_view::npos ? text.size() : end + terminator.size();
    line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at),
                                        text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    at = end;
}

bool StartsAt(std::string_view text, size_t at, std::string_view word) { return text.substr(at, word.size()) == word; }

} // namespace

std::optional<CrowdedElement> FindCrowdedElement(std::string_view text) {
    int line = 1;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find_first_of("<\n", at);
        if (open == std::string_view::npos) break;
        at = open;
        if (text[at] == '\n') {
            ++line;
            ++at;
            continue;
        }
        // Comments and CDATA are tested before the plain "<!" case, since a '>' inside them would
        // otherwise end the skip too early.
        if (StartsAt(text, at, "<!--")) {
            SkipPast(text, at, "-->", line);
            continue;
        }
        if (StartsAt(text, at, "<![CDATA[")) {
            SkipPast(text, at, "]]>", line);
            continue;
        }
        if (StartsAt(text, at, "<?")) {
            SkipPast(text, at, "?>", line);
            continue;
        }
        if (StartsAt(text, at, "<!") || StartsAt(text, at, "</")) {
            SkipPast(text, at, ">", line);
            continue;
        }
        // A start tag: its name, then one quoted value per attribute up to the '>' outside quotes.
        CrowdedElement tag;
        tag.line = line;
        size_t i = at + 1;
        while (i < text.size() && std::string_view(" \t\r\n/>").find(text[i]) == std::string_view::npos) ++i;
        tag.name = std::string(text.substr(at + 1, std::min<size_t>(i - at - 1, 40)));
        // A '<' also ends the tag, so a tag that lacks its '>' leaves the next tag to be scanned
        // on its own.
        while (i < text.size() && text[i] != '>' && text[i] != '<') {
            const char c = text[i];
            if (c == '"' || c == '\'') {
                // Each quoted value counts once, so <P a="1" b='x>y'> gives 2 and the quoted '>'
                // does not end the tag. An unclosed quote runs to the end of the text.
                ++tag.attributes;
                at = i + 1;
                SkipPast(text, at, std::string_view(&c, 1), line);
                i = at;
                continue;
            }
            if (c == '\n') ++line;
            ++i;
        }
        if (tag.attributes > kMaxConfigAttributes) return tag;
        // Moves past the '>', or stays on the '<' that begins the next tag.
        at = i < text.size() && text[i] == '>' ? i + 1 : i;
    }
    return std::nullopt;
}
