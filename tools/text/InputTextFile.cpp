/*
 * Reads a whole text input into one decoded string and a list of numbered line views into it. Read
 * empties the object first, then refuses a folder, a file it cannot open or read, and one past the
 * byte or line limit, each with a reason in error. Only then are the bytes handed to SetBytes, the
 * path in-memory bytes take too; Split must run after m_text is final, as each line points into
 * it.
 */
#include "InputTextFile.h"
#include "NumberText.h"
#include "TextCodec.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

bool InputTextFile::Read(const std::string& path, std::string& error) {
    m_text.clear();
    m_lines.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = std::strerror(EISDIR);
        return false;
    }
    // Cleared so that no earlier failure's errno is reported; ENOENT is used when the open sets
    // none.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno ? errno : ENOENT);
        return false;
    }
    const std::streamoff size = in.seekg(0, std::ios::end).tellg();
    in.seekg(0);
    if (size < 0 || !in) {
        error = std::strerror(errno ? errno : EIO);
        return false;
    }
    if (static_cast<unsigned long long>(size) > kMaxBytes) {
        error = FormatC("dosya çok büyük, en çok %d MB okunur", static_cast<int>(kMaxBytes >> 20));
        return false;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size) || in.gcount() != size) {
        error = std::strerror(errno ? errno : EIO);
        return false;
    }
    // Counted on the raw bytes as Split counts: "a\nb" is 2 lines, "a\n" is 1.
    const size_t lines = std::count(bytes.begin(), bytes.end(), '\n') + (!bytes.empty() && bytes.back() != '\n');
    if (lines > kMaxLines) {
        error = FormatC("dosyada çok fazla satır var, en çok %d satır okunur", static_cast<int>(kMaxLines));
        return false;
    }
    SetBytes(bytes);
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
