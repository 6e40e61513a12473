#include "InputTextFile.h"
#include "TextCodec.h"
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

bool InputTextFile::Read(const std::string& path, std::string& error) {
    m_text.clear();
    m_lines.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = std::strerror(EISDIR);
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno ? errno : ENOENT);
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        error = std::strerror(errno ? errno : EIO);
        return false;
    }
    SetBytes(bytes.str());
    return true;
}

void InputTextFile::SetBytes(std::string_view bytes) {
    m_text = DecodeInputText(bytes);
    Split();
}

void InputTextFile::Split() {
    m_lines.clear();
    const std::string_view text(m_text);
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        m_lines.push_back({++number, line});
        start = end + 1;
    }
}
