/*
 * Encodes and decodes the cell stream between the .xls helper and the application. The xlsprotocol
 * functions append records to a string. XlsCellStream takes the answer in pieces of any size,
 * keeps a cut record buffered until the next piece completes it, and hands each cell to the
 * visitor. Once a final record is seen, later bytes break the answer.
 */
#include "XlsCellProtocol.h"
#include <cstring>

namespace {

void Put(std::string& out, uint64_t v, int bytes) {
    // Little-endian: Put(out, 0x0102, 2) appends 0x02 then 0x01.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint64_t Get(std::string_view in, size_t at, int bytes) {
    uint64_t v = 0;
    // Each byte goes through unsigned char first; otherwise a signed char above 0x7F would spread
    // its sign into the high bits.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

} // namespace

namespace xlsprotocol {

void AppendNumber(std::string& out, uint32_t row, uint16_t column, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    out += 'N';
    Put(out, row, 4);
    Put(out, column, 2);
    Put(out, bits, 8);
}

void AppendText(std::string& out, uint32_t row, uint16_t column, std::string_view utf8) {
    out += 'T';
    Put(out, row, 4);
    Put(out, column, 2);
    Put(out, utf8.size(), 4);
    out.append(utf8);
}

void AppendFailure(std::string& out, int32_t code) {
    out += 'E';
    Put(out, static_cast<uint32_t>(code), 4);
}

void AppendPassword(std::string& out) { out += 'P'; }

void AppendEnd(std::string& out) { out += 'Z'; }

} // namespace xlsprotocol

bool XlsCellStream::Feed(std::string_view piece, const Visitor& visit) {
    if (m_state != State::Reading) {
        // Once the state has left Reading, any further data breaks the answer unless the visitor
        // had stopped it; an empty piece changes nothing.
        if (!piece.empty() && m_state != State::Stopped) m_state = State::Broken;
        return false;
    }
    m_buffer.append(piece);
    size_t at = 0;
    bool ok = true;
    while (ok && at < m_buffer.size()) {
        bool incomplete = false;
        ok = Record(at, incomplete, visit);
        // The cut record stays buffered for the next Feed.
        if (incomplete) break;
        // A final record (Z, E or P) must be the last byte received, so anything after it in the
        // same buffer breaks the answer.
        if (ok && m_state != State::Reading && at < m_buffer.size()) {
            m_state = State::Broken;
            ok = false;
        }
    }
    m_buffer.erase(0, at);
    return ok;
}

bool XlsCellStream::Record(size_t& at, bool& incomplete, const Visitor& visit) {
    const std::string_view b(m_buffer);
    const size_t left = b.size() - at;
    const auto need = [&](size_t n) {
        if (left >= n) return true;
        incomplete = true;
        return false;
    };
    switch (b[at]) {
    case 'N':
    case 'T': {
        const bool text = b[at] == 'T';
        // 11 bytes cover the tag, row, column and text length; a number record is complete at 15.
        if (!need(text ? 11 : 15)) return true;
        Cell cell;
        cell.row = static_cast<uint32_t>(Get(b, at + 1, 4));
        cell.column = static_cast<uint16_t>(Get(b, at + 5, 2));
        cell.text = text;
        size_t size = 15;
        if (text) {
            const uint32_t length = static_cast<uint32_t>(Get(b, at + 7, 4));
            // Checked before waiting for the text, so a huge stated length cannot make the buffer
            // grow toward it.
            if (length > kMaxText) {
                m_state = State::Broken;
                return false;
            }
            size = 11 + length;
            if (!need(size)) return true;
            cell.utf8 = b.substr(at + 11, length);
        } else {
            const uint64_t bits = Get(b, at + 7, 8);
            std::memcpy(&cell.number, &bits, sizeof bits);
        }
        // Cells must strictly rise in (row, column) order, so a repeated cell or one to the left
        // in its row breaks the answer. The signed casts let the starting values of -1 accept row
        // 0, column 0.
        if (static_cast<int64_t>(cell.row) < m_lastRow ||
            (static_cast<int64_t>(cell.row) == m_lastRow && static_cast<int32_t>(cell.column) <= m_lastColumn)) {
            m_state = State::Broken;
            return false;
        }
        m_lastRow = cell.row;
        m_lastColumn = cell.column;
        at += size;
        if (!visit(cell)) {
            m_state = State::Stopped;
            return false;
        }
        return true;
    }
    case 'E':
        if (!need(5)) return true;
        m_code = static_cast<int32_t>(static_cast<uint32_t>(Get(b, at + 1, 4)));
        m_state = State::Failed;
        at += 5;
        return true;
    case 'P':
        m_state = State::Password;
        at += 1;
        return true;
    case 'Z':
        m_state = State::Ended;
        at += 1;
        return true;
    default:
        m_state = State::Broken;
        return false;
    }
}
