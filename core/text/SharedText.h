// A read-only text that many records hold alike, such as the path and names of a job that every one of its
// points carries: copies share one string (a copy costs a reference count, not an allocation) and
// assigning a text makes a fresh one, so it reads and assigns like a std::string value.
#pragma once
#include <memory>
#include <string>
#include <string_view>

class SharedText {
public:
    SharedText() = default;
    SharedText(std::string text) { *this = std::move(text); }  // NOLINT: implicit, like a string
    SharedText(const char* text) { *this = std::string(text); }  // NOLINT
    SharedText& operator=(std::string text) {
        m_p = text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text));
        return *this;
    }
    SharedText& operator=(const char* text) { return *this = std::string(text); }

    const std::string& str() const { return m_p ? *m_p : Empty(); }
    operator const std::string&() const { return str(); }  // NOLINT: reads as a string
    operator std::string_view() const { return str(); }    // NOLINT

    const char* c_str() const { return str().c_str(); }
    bool empty() const { return !m_p; }
    size_t size() const { return str().size(); }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.m_p == b.m_p || a.str() == b.str(); }
    friend bool operator==(const SharedText& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const SharedText& a, const char* b) { return a.str() == b; }
    friend std::string operator+(const SharedText& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const SharedText& b) { return a + b.str(); }
    friend std::string operator+(const SharedText& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const char* a, const SharedText& b) { return a + b.str(); }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> m_p;
};
