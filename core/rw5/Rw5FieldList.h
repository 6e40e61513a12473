// The fields of one RW5 record, in order. A record has a handful of fields: they are held in place, with
// no allocation of their own (the import splits hundreds of thousands of records); a record of more than
// sixteen fields moves them to the heap.
#pragma once
#include <array>
#include <string_view>
#include <vector>

class Rw5FieldList {
public:
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const std::string_view& operator[](size_t i) const { return Data()[i]; }
    std::string_view& operator[](size_t i) { return Data()[i]; }
    const std::string_view* begin() const { return Data(); }
    const std::string_view* end() const { return Data() + m_size; }
    std::string_view* begin() { return Data(); }
    std::string_view* end() { return Data() + m_size; }

    void push_back(std::string_view field) {
        if (m_heap.empty() && m_size < kInPlace) {
            m_inPlace[m_size++] = field;
            return;
        }
        if (m_heap.empty()) m_heap.assign(m_inPlace.begin(), m_inPlace.begin() + m_size);
        m_heap.push_back(field);
        ++m_size;
    }
    // Keeps the first n fields (n no more than size()).
    void resize(size_t n) {
        if (n >= m_size) return;
        m_size = n;
        if (!m_heap.empty()) m_heap.resize(n);
    }

private:
    static constexpr size_t kInPlace = 16;
    const std::string_view* Data() const { return m_heap.empty() ? m_inPlace.data() : m_heap.data(); }
    std::string_view* Data() { return m_heap.empty() ? m_inPlace.data() : m_heap.data(); }

    std::array<std::string_view, kInPlace> m_inPlace{};
    std::vector<std::string_view> m_heap;
    size_t m_size = 0;
};
