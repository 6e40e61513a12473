// A read-mostly text of a coordinate system (display, datum and ellipsoid names). Every point carries
// several coordinate systems, so their texts are kept once, in a process-wide pool, and each record
// holds only a pointer: copying a DatumZone copies three pointers, and a point is some 300 bytes smaller.
// Reads behave like a const std::string; assigning a text puts it into the pool (never freed).
#pragma once
#include "StringReads.h"
#include <string>
#include <string_view>

class ZoneText : public StringReads<ZoneText> {
public:
    ZoneText() = default;
    ZoneText(const std::string& text) : m_p(Intern(text)) {}  // NOLINT: implicit, like a string
    ZoneText(const char* text) : m_p(Intern(text)) {}          // NOLINT
    ZoneText& operator=(const std::string& text) { m_p = Intern(text); return *this; }
    ZoneText& operator=(const char* text) { m_p = Intern(text); return *this; }

    const std::string& str() const { return m_p ? *m_p : EmptyString(); }

    friend bool operator==(const ZoneText& a, const ZoneText& b) { return a.m_p == b.m_p || a.str() == b.str(); }

private:
    static const std::string* Intern(std::string_view text);
    const std::string* m_p = nullptr;
};
