// The shared-strings table of a workbook (the part the workbook's relationships name "sharedStrings"):
// the text of every <si> item in order, read as a stream. A cell of type "s" holds an index into it.
// The texts are kept back to back in one buffer, so the table takes little more than its characters.
#pragma once
#include "ZipArchive.h"
#include <string>
#include <string_view>
#include <vector>

class XlsxSharedStrings {
public:
    // Reads the part of the package open in zip (its bytes count against the archive's inflate limit).
    // False with the reason when it cannot be inflated or is no shared-strings table; the table is then
    // empty.
    bool Read(ZipArchive& zip, const std::string& part, std::string& error);
    void Clear();
    size_t Count() const { return m_ends.size(); }
    // The text of item i (UTF-8): its <t>, or the <t> of each rich-text run <r>; phonetic runs (<rPh>)
    // are not part of the value. Empty for an index outside the table.
    std::string_view At(size_t i) const;
    // Reads a cell's value as an index: a whole number below Count(). False for anything else.
    bool Index(std::string_view value, size_t& index) const;

private:
    std::string m_text;
    std::vector<size_t> m_ends;
};
