// Workbooks as a client prints them: LibreOffice (headless, with a profile folder of the test's own so
// that parallel runs never share one) turns them into PDF, and poppler's pdftotext gives the words of
// every printed page. A text cut at a column or page edge loses its clipped letters there, so a word that
// is found whole was printed whole.
#pragma once
#include "CommandOutput.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace printed {

// The words of one printed page, in reading order.
using PageWords = std::vector<std::string>;

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Converts the workbooks to PDF files beside them (same name, ".pdf") in one LibreOffice run; the profile
// lives in `profile`. False, with the reason as a test failure, when a PDF is missing afterwards.
inline bool ConvertToPdf(const std::vector<std::string>& workbooks, const std::filesystem::path& profile) {
    if (workbooks.empty()) return true;
    const std::filesystem::path outdir = std::filesystem::path(workbooks.front()).parent_path();
    std::string command = "soffice -env:UserInstallation=file://" + profile.string() +
                          " --headless --norestore --convert-to pdf --outdir " + Quoted(outdir.string());
    for (const std::string& w : workbooks) command += " " + Quoted(w);
    std::string out;
    const int rc = testsupport::RunCommand(command + " 2>&1", out);
    bool all = true;
    for (const std::string& w : workbooks) {
        const std::filesystem::path pdf = std::filesystem::path(w).replace_extension(".pdf");
        if (!std::filesystem::exists(pdf)) {
            ADD_FAILURE() << "LibreOffice made no " << pdf << " (exit " << rc << ", soffice from scripts/setup): " << out;
            all = false;
        }
    }
    return all;
}

// The words of each page of a PDF file.
inline std::vector<PageWords> ReadPages(const std::string& pdf) {
    std::string text;
    EXPECT_EQ(testsupport::RunCommand("pdftotext -enc UTF-8 " + Quoted(pdf) + " -", text), 0) << pdf;
    std::vector<PageWords> pages;
    std::istringstream in(text);
    for (std::string page; std::getline(in, page, '\f');) {
        PageWords words;
        std::istringstream w(page);
        for (std::string word; w >> word;) words.push_back(word);
        pages.push_back(std::move(words));
    }
    while (!pages.empty() && pages.back().empty()) pages.pop_back();  // the text after the last page break
    return pages;
}

// The number of pages as pdfinfo counts them.
inline int PageCount(const std::string& pdf) {
    std::string info;
    testsupport::RunCommand("pdfinfo " + Quoted(pdf), info);
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

inline std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The words of the texts that the page lacks, counting each word as often as the texts hold it (six
// titles ending in "(m)" need six whole "(m)" on the page). Empty when every text is printed whole.
inline std::vector<std::string> MissingWords(const PageWords& page, const std::vector<std::string>& texts) {
    std::map<std::string, int> have, need;
    for (const std::string& w : page) ++have[w];
    for (const std::string& t : texts)
        for (const std::string& w : Split(t)) ++need[w];
    std::vector<std::string> missing;
    for (const auto& [word, n] : need)
        if (have[word] < n) missing.push_back(word + " (" + std::to_string(have[word]) + " of " + std::to_string(n) + ")");
    return missing;
}

// True when the text's words stand one after another on the page.
inline bool HasPhrase(const PageWords& page, const std::string& text) {
    const std::vector<std::string> words = Split(text);
    return std::search(page.begin(), page.end(), words.begin(), words.end()) != page.end();
}

inline int Count(const PageWords& page, const std::string& word) {
    return static_cast<int>(std::count(page.begin(), page.end(), word));
}

}  // namespace printed
