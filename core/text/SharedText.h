// A read-only text that many records hold alike, such as the path and names of a job that every one of its
// points carries: copies share one string (a copy costs a reference count, not an allocation) and
// assigning a text makes a fresh one, so it reads and assigns like a std::string value.
#pragma once
#include "StringReads.h"
#include <memory>
#include <string>

class SharedText : public StringReads<SharedText> {
public:
    SharedText() = default;
    SharedText(std::string text) { *this = std::move(text); }  // NOLINT: implicit, like a string
    SharedText(const char* text) { *this = std::string(text); }  // NOLINT
    SharedText& operator=(std::string text) {
        m_p = text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text));
        return *this;
    }
    SharedText& operator=(const char* text) { return *this = std::string(text); }

    const std::string& str() const { return m_p ? *m_p : EmptyString(); }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.m_p == b.m_p || a.str() == b.str(); }

private:
    std::shared_ptr<const std::string> m_p;
};
