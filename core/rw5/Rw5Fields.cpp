#include "Rw5Fields.h"

namespace {
bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
} // namespace

std::string_view TrimRw5(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsTrimmed(s[b])) ++b;
    while (e > b && IsTrimmed(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string_view StripTerminator(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && (s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(0, e);
}

std::vector<std::string_view> SplitRw5Fields(std::string_view text, char separator) {
    text = StripTerminator(text);
    std::vector<std::string_view> fields;
    fields.reserve(8);  // a record has few fields: one allocation for almost every one
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(separator, start);
        if (comma == std::string_view::npos) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

size_t CountFilledFields(const std::vector<std::string_view>& fields) {
    size_t n = 0;
    for (std::string_view f : fields)
        if (!f.empty()) ++n;
    return n;
}

bool FindTaggedField(const std::vector<std::string_view>& fields, size_t from, std::string_view tag,
                     std::string_view& value) {
    for (size_t i = from; i < fields.size(); ++i) {
        std::string_view f = fields[i];
        while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
        if (f.substr(0, tag.size()) == tag) {
            value = f.substr(tag.size());
            return true;
        }
    }
    return false;
}
