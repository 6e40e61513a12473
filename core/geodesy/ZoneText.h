// A read-mostly text of a coordinate system (display, datum and ellipsoid names). Every point carries
// several coordinate systems, so their texts are kept once, in a process-wide pool, and each record
// holds only a pointer: copying a DatumZone copies three pointers, and a point is some 300 bytes smaller.
// Reads behave like a const std::string; assigning a text puts it into the pool (never freed).
#pragma once
#include <string>
#include <string_view>

class ZoneText {
public:
    ZoneText() = default;
    ZoneText(const std::string& text) : m_p(Intern(text)) {}  // NOLINT: implicit, like a string
    ZoneText(const char* text) : m_p(Intern(text)) {}          // NOLINT
    ZoneText& operator=(const std::string& text) { m_p = Intern(text); return *this; }
    ZoneText& operator=(const char* text) { m_p = Intern(text); return *this; }

    const std::string& str() const { return m_p ? *m_p : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT: reads as a string
    operator std::string_view() const { return str(); }    // NOLINT

    const char* c_str() const { return str().c_str(); }
    bool empty() const { return str().empty(); }
    size_t size() const { return str().size(); }
    size_t find(std::string_view s, size_t pos = 0) const { return str().find(s, pos); }
    size_t find(char c, size_t pos = 0) const { return str().find(c, pos); }
    std::string substr(size_t pos, size_t n = std::string::npos) const { return str().substr(pos, n); }

    friend bool operator==(const ZoneText& a, const ZoneText& b) { return a.m_p == b.m_p || a.str() == b.str(); }
    friend bool operator==(const ZoneText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const ZoneText& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const ZoneText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const ZoneText& b) { return a + b.str(); }
    friend std::string operator+(const ZoneText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const char* a, const ZoneText& b) { return a + b.str(); }

private:
    static const std::string* Intern(std::string_view text);
    static const std::string& Empty();
    const std::string* m_p = nullptr;
};
