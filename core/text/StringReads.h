// The reading side of a text that a record holds by pointer (ZoneText, SharedText): given the derived
// class's str(), it reads like a const std::string: converts to one, compares with texts and joins them.
#pragma once
#include <string>
#include <string_view>

template <class Text>
class StringReads {
public:
    operator const std::string&() const { return Str(); }  // NOLINT: reads as a string
    operator std::string_view() const { return Str(); }    // NOLINT

    const char* c_str() const { return Str().c_str(); }
    bool empty() const { return Str().empty(); }
    size_t size() const { return Str().size(); }
    size_t find(std::string_view s, size_t pos = 0) const { return Str().find(s, pos); }
    size_t find(char c, size_t pos = 0) const { return Str().find(c, pos); }
    std::string substr(size_t pos, size_t n = std::string::npos) const { return Str().substr(pos, n); }

    friend bool operator==(const Text& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const Text& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const Text& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const Text& b) { return a + b.str(); }
    friend std::string operator+(const Text& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const char* a, const Text& b) { return a + b.str(); }

protected:
    static const std::string& EmptyString() {
        static const std::string empty;
        return empty;
    }

private:
    const std::string& Str() const { return static_cast<const Text&>(*this).str(); }
};
