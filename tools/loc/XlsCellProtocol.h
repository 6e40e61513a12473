// What the .xls reading helper (vemira-xls-reader) writes to its standard output and the application
// reads back: a stream of records, each a tag byte and its fields, numbers little-endian.
//   'N' row u32, column u16, value f64        a number cell
//   'T' row u32, column u16, length u32, UTF-8 a text cell (dates and times come as their text)
//   'E' code i32                              the reader failed (a FreeXL error code); nothing follows
//   'P'                                       the workbook is protected by a password; nothing follows
//   'Z'                                       every cell was written; nothing follows
// Rows and columns count from 0. The reading side trusts nothing: a record that is cut, unknown, too long,
// out of order (cells come row by row, left to right) or followed by anything after its end refuses the
// whole answer.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace xlsprotocol {

void AppendNumber(std::string& out, uint32_t row, uint16_t column, double value);
void AppendText(std::string& out, uint32_t row, uint16_t column, std::string_view utf8);
void AppendFailure(std::string& out, int32_t code);
void AppendPassword(std::string& out);
void AppendEnd(std::string& out);

} // namespace xlsprotocol

class XlsCellStream {
public:
    // The longest text a cell may carry (an .xls cell holds at most 32,767 characters).
    static constexpr uint32_t kMaxText = 1u << 20;

    struct Cell {
        uint32_t row = 0;
        uint16_t column = 0;
        bool text = false;
        double number = 0;
        std::string_view utf8;  // valid during the call
    };
    // Receives one cell; false stops the reading.
    using Visitor = std::function<bool(const Cell&)>;

    enum class State { Reading, Ended, Failed, Password, Broken, Stopped };

    // Reads the next piece of the answer. False when the answer is broken (State() Broken), the visitor
    // stopped, or more comes after the end.
    bool Feed(std::string_view piece, const Visitor& visit);
    State CurrentState() const { return m_state; }
    // The reader's error code after 'E'.
    int32_t FailureCode() const { return m_code; }

private:
    bool Record(size_t& at, bool& incomplete, const Visitor& visit);

    std::string m_buffer;
    State m_state = State::Reading;
    int32_t m_code = 0;
    int64_t m_lastRow = -1;
    int32_t m_lastColumn = -1;
};
